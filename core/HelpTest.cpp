/*
 * Checks where the help file is looked for and which HTML Help module gets loaded. Each test
 * points the global LyricsInfo at an object of its own and clears it again before that object is
 * destroyed.
 */
#include "core/Help.h"

#include <windows.h>

#include <cctype>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "tools/testsupport/TempFolder.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

TEST(Help, FileIsInThePluginFolder) {
  auto info = std::make_unique<TLyricsInfo>();
  LyricsInfo = info.get();
  // The folder part of ModuleFile is what HelpFileName builds on.
  info->ModuleFile = "C:\\Plug\\\xB8\xE8\\OrumaLyrics.dll";
  EXPECT_EQ(HelpFileName(), "C:\\Plug\\\xB8\xE8\\Help.chm");
  LyricsInfo = nullptr;
  EXPECT_EQ(HelpFileName(), "");
  ShowHelp();  // no state object: nothing to open
}

TEST(Help, ShowsThroughTheSystemsHtmlHelpEvenWithoutAHelpFile) {
  TTempFolder folder;
  auto info = std::make_unique<TLyricsInfo>();
  LyricsInfo = info.get();
  info->ModuleFile = folder / "OrumaLyrics.dll";
  ShowHelp();  // Help.chm is missing: HTML Help reports it, nothing breaks
  LyricsInfo = nullptr;
  // GetModuleHandleA loads nothing, so a result proves that ShowHelp loaded the control.
  HMODULE hhctrl = GetModuleHandleA("hhctrl.ocx");
  ASSERT_NE(hhctrl, nullptr);
  char loaded[MAX_PATH] = "", system[MAX_PATH] = "";
  GetModuleFileNameA(hhctrl, loaded, MAX_PATH);
  GetSystemDirectoryA(system, MAX_PATH);
  // Compared in lower case, because Windows paths may differ in letter case and still name the
  // same file.
  EXPECT_EQ(Lower(loaded), Lower(std::string(system) + "\\hhctrl.ocx"));
}
