// Shut-down that arrives while the tick's offset question is on screen: the
// loader's DoQuit runs inside the question's modal loop. The window goes at
// once (and with it the question), the form object when the tick has returned,
// and nothing runs on freed memory.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "forms/MessageBox.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LyricsMain.h"

namespace {

int questions = 0;
HWND questionOwner = nullptr;
bool formLivedOnAfterQuit = false;

// Runs inside the question's modal loop, as a player's own message would.
void CALLBACK QuitNow(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  HostDoQuit();
  // The tick is still on the stack: its form must outlive this call.
  formLivedOnAfterQuit = frmOrumaLyrics != nullptr;
}

// Counts the question, arms the shut-down, then shows the real box.
int AskAndQuit(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  ++questions;
  questionOwner = owner;
  SetTimer(nullptr, 0, 300, QuitNow);
  return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

}  // namespace

TEST(QuitDuringTick, FreesTheWindowOnlyAfterTheTickHasReturned) {
  TTempFolder folder;
  TFakePlayerOptions options;
  options.Kind = 2;
  options.VersionText = "10";
  TFakePlayer player(options);
  const std::string module = folder / "plugin\\OrumaLyrics.dll";
  HostGetMainControl(nullptr, (folder / "plugin\\").c_str(), module.c_str(), "10", 2);
  HWND lyrics = HostDoInit();
  ASSERT_NE(lyrics, nullptr);

  const std::string lrc = "[offset:0]\r\n[00:01.00]one\r\n";
  folder.Write("music\\A - B.lrc", lrc);
  folder.Write("music\\A - B.mp3", std::string(64, '\0'));
  folder.Write("music\\C - D.mp3", std::string(64, '\0'));
  HostDoExecute(ExecCmdFileName, 0, (folder / "music\\A - B.mp3").c_str());
  PumpUntil([&] { return LyricsInfo->LyricsFile == folder / "music\\A - B.lrc"; });
  ASSERT_EQ(LyricsInfo->LyricsFile, folder / "music\\A - B.lrc");

  SetMessageBoxFunction(&AskAndQuit);
  LyricsInfo->TimeOffset = 500;
  HostDoExecute(ExecCmdFileName, 0, (folder / "music\\C - D.mp3").c_str());
  PumpUntil([] { return questions == 1 && frmOrumaLyrics == nullptr; });
  SetMessageBoxFunction(nullptr);

  EXPECT_EQ(questions, 1);
  EXPECT_EQ(questionOwner, lyrics);
  EXPECT_TRUE(LyricsInfo->Quitting);
  EXPECT_FALSE(IsWindow(lyrics));
  EXPECT_TRUE(formLivedOnAfterQuit);
  EXPECT_EQ(frmOrumaLyrics, nullptr) << "freed once the tick returned";
  EXPECT_EQ(folder.Read("music\\A - B.lrc"), lrc) << "no answer was given: nothing is written";
}
