// The longest hold of the player's message loop, measured from the host side
// (tools/testplayer/LoopHoldMeter.h: a second thread of the host posts a time
// stamp to a window of the user-interface thread every 20 ms). Each row runs one piece of our work on the user-interface thread
// (start-up, a docking rescan, a track change, a dialog opened or used) and
// gives the longest hold seen while it ran, with the sizes it ran on.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/HostInterface.h"
#include "core/LyricsInfo.h"
#include "core/PlayerWindows.h"
#include "dialogs/DialogOpeners.h"
#include "window/LyricsMain.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/HungWindow.h"
#include "tools/testplayer/LoopHoldMeter.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"
#include "window/TrackChange.h"

namespace {

double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// budget: the longest hold allowed for the row (0: none, a figure to compare).
void Row(const char* what, const std::string& sizes, double ms, double budget = 0) {
  if (budget > 0)
    std::printf("%-58s %-26s %8.0f %8.0f %7.2f\n", what, sizes.c_str(), ms, budget, ms / budget);
  else
    std::printf("%-58s %-26s %8.0f\n", what, sizes.c_str(), ms);
}

constexpr double kHungBudgetMs = 500, kLinkBudgetMs = 100, kSettingsBudgetMs = 300;

// ---- a hung window of another host thread ----------------------------------

constexpr DWORD kHangMs = 5000;

void StartUpWithAHungWindow(TLoopHoldMeter& meter) {
  TTempFolder folder;
  TFakePlayer player(TFakePlayerOptions{});  // version 50, classic skin
  THungWindow hung("Hung Window", kHangMs);
  TPluginHost plugin;
  if (!plugin.Load()) return;
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "50", 1);
  Row("start-up (DoInit), version 50", "hang " + std::to_string(kHangMs) + " ms",
      meter.Measure([&] { plugin.DoInit(); }), kHungBudgetMs);
  plugin.DoQuit();
}

void DockingRescanWithAHungWindow(TLoopHoldMeter& meter) {
  TTempFolder folder;
  TFakePlayer player(TFakePlayerOptions{});
  THungWindow hung("Hung Window", kHangMs);
  LyricsInfo = nullptr;
  const std::string module = folder / "OrumaLyrics.dll";
  HostGetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "50", 1);
  Row("docking targets (a press on the title bar)", "hang " + std::to_string(kHangMs) + " ms",
      meter.Measure([] { FindDockingTargets(); }), kHungBudgetMs);
  LyricsInfo = nullptr;
}

// ---- a large Link.db and [SearchList] ---------------------------------------

// A state object in a scratch folder, installed as LyricsInfo (never freed,
// as the library's own).
TLyricsInfo& FreshState(const TTempFolder& folder) {
  auto* info = new TLyricsInfo();
  LyricsInfo = info;
  info->PlayerKind = 2;
  info->ModuleFile = folder / "plugin\\OrumaLyrics.dll";
  info->MainIniFile = folder / "plugin\\SetInfo\\OrumaLyrics.ini";
  info->ChiefLrcSavePath = folder / "download\\";
  info->UseInternetLink = 1;
  folder.Write("plugin\\SetInfo\\keep", "");
  folder.Write("download\\keep", "");
  return *info;
}

enum class TLinkDbKind { Random, AllWithTheSongKey };

// songs sections: random numbers after each song's own key, or every section
// named after the song "b-second" but for another song file.
std::string LinkDbText(int songs, TLinkDbKind kind, uint32_t seed) {
  std::string text;
  uint32_t x = seed;
  for (int i = 0; i < songs; ++i) {
    x = x * 1664525u + 1013904223u;
    const std::string number = std::to_string(x % 200000);
    const std::string name = "Singer " + std::to_string(i) + " - Title " + std::to_string(i);
    const std::string key = kind == TLinkDbKind::Random
                                ? "singer" + std::to_string(i) + "-title" + std::to_string(i)
                                : std::string("b-second");
    text += "[" + key + number + "]\r\nMusicFile=D:\\Music\\" + name + ".mp3\r\nfl" + number +
            "=D:\\Lyrics\\" + name + ".lrc\r\n";
  }
  return text;
}

const char* KindName(TLinkDbKind kind) {
  return kind == TLinkDbKind::Random ? "random sections" : "all with the song key";
}

std::string Sizes(const TTempFolder& folder, const std::string& name, const char* what, int n) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA((folder / name).c_str(), GetFileExInfoStandard, &data);
  return std::to_string(n) + " " + what + ", " + std::to_string(data.nFileSizeLow / 1024) + " KB";
}

// Two songs beside their lyrics; the second has its own section in Link.db.
struct TSongs {
  std::string First, Second, SecondLrc;
};

TSongs WriteSongs(const TTempFolder& folder) {
  TSongs s{folder / "music\\A - First.mp3", folder / "music\\B - Second.mp3",
           folder / "music\\B - Second.lrc"};
  const std::string lyrics = "[ti:t]\r\n[00:01.00]one\r\n[00:02.00]two\r\n";
  folder.Write("music\\A - First.mp3", std::string(4096, '\0'));
  folder.Write("music\\B - Second.mp3", std::string(4096, '\0'));
  folder.Write("music\\A - First.lrc", lyrics);
  folder.Write("music\\B - Second.lrc", lyrics);
  folder.Write("music\\B - Second (2).lrc", lyrics);
  folder.Write("music\\B - Second (3).lrc", lyrics);
  return s;
}

std::string OwnSection(const TSongs& s) {
  const std::string other = s.SecondLrc.substr(0, s.SecondLrc.size() - 4);
  return "[b-second7]\r\nMusicFile=" + s.Second + "\r\nfl1=" + s.SecondLrc + "\r\nlk2=" +
         other + " (2).lrc\r\nul3=" + other + " (3).lrc\r\n";
}

void TrackChanges(TLoopHoldMeter& meter, int songs, TLinkDbKind kind) {
  TTempFolder folder;
  TLyricsInfo& info = FreshState(folder);
  const TSongs s = WriteSongs(folder);
  folder.Write("plugin\\Link.db", LinkDbText(songs, kind, 1) + OwnSection(s));
  TTrackCheckHost host;
  DWORD longest = 0;
  for (int i = 0; i < 6; ++i) {
    info.HostFileName.Set(i % 2 ? s.Second : s.First);
    longest = std::max(longest, meter.Measure([&] { CheckTrackChange(host); }));
  }
  Row((std::string("track change, Link.db ") + KindName(kind)).c_str(),
      Sizes(folder, "plugin\\Link.db", "songs", songs), longest, kLinkBudgetMs);
  LyricsInfo = nullptr;
}

void FirstTrackChangeWithSearchList(TLoopHoldMeter& meter, int entries) {
  TTempFolder folder;
  TLyricsInfo& info = FreshState(folder);
  const TSongs s = WriteSongs(folder);
  std::string text = "[SearchList]\r\n";
  for (int i = 0; i < entries; ++i)
    text += "SearchPath" + std::to_string(i) + "=N" + (folder / "gone\\") + std::to_string(i) + "\r\n";
  folder.Write("plugin\\SetInfo\\OrumaLyrics.ini", text);
  TTrackCheckHost host;
  info.HostFileName.Set(s.First);
  Row("first track change, [SearchList] of missing folders",
      Sizes(folder, "plugin\\SetInfo\\OrumaLyrics.ini", "entries", entries),
      meter.Measure([&] { CheckTrackChange(host); }), kLinkBudgetMs);
  LyricsInfo = nullptr;
}

BOOL CALLBACK FindListViewChild(HWND child, LPARAM out) {
  char cls[64] = "";
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, WC_LISTVIEWA) != 0) return TRUE;
  *reinterpret_cast<HWND*>(out) = child;
  return FALSE;
}

// The settings dialog's associations list: the list view with two columns.
BOOL CALLBACK FindLinkListChild(HWND child, LPARAM out) {
  char cls[64] = "";
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, WC_LISTVIEWA) != 0) return TRUE;
  HWND header = ListView_GetHeader(child);
  if (!header || Header_GetItemCount(header) != 2) return TRUE;
  *reinterpret_cast<HWND*>(out) = child;
  return FALSE;
}

HWND FindListView(HWND dialog) {
  HWND found = nullptr;
  EnumChildWindows(dialog, &FindListViewChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

void AssociationDialog(TLoopHoldMeter& meter, int songs, TLinkDbKind kind) {
  TTempFolder folder;
  TLyricsInfo& info = FreshState(folder);
  const TSongs s = WriteSongs(folder);
  folder.Write("plugin\\Link.db", LinkDbText(songs, kind, 2) + OwnSection(s));
  info.SearchFoldersLoaded = true;
  const std::string sizes = Sizes(folder, "plugin\\Link.db", "songs", songs);
  const std::string what = std::string("association dialog: ") + KindName(kind);
  // The song played first, as when the user opens the dialog for it.
  TTrackCheckHost host;
  info.HostFileName.Set(s.Second);
  CheckTrackChange(host);
  if (info.MusicFile != s.Second) std::printf("(the song did not play)\n");
  // The dialog's own making, without Link.db's part, is the 0-song row.
  Row((what + ", open").c_str(), sizes, meter.Measure([] { CreateLinkDialog(); }));
  HWND list = FindListView(info.LinkWnd);
  DWORD longest = 0;
  for (int i = 0; i < 4 && list; ++i) {
    // The user clicks a row's box: set, then cleared again.
    const int row = ListView_GetItemCount(list) - 1;
    const bool checked = ListView_GetCheckState(list, row) != FALSE;
    longest = std::max(longest, meter.Measure([&] {
      ListView_SetCheckState(list, row, checked ? FALSE : TRUE);
    }));
  }
  Row((what + ", a check mark").c_str(), sizes, longest, kLinkBudgetMs);
  CloseOpenDialogs();
  LyricsInfo = nullptr;
}

void SettingsDialog(TLoopHoldMeter& meter, int songs) {
  TTempFolder folder;
  FreshState(folder);
  folder.Write("plugin\\Link.db", LinkDbText(songs, TLinkDbKind::Random, 3));
  SettingPageIndex = 1;
  const std::string sizes = Sizes(folder, "plugin\\Link.db", "songs", songs);
  const double start = NowMs();
  double done = 0;
  Row("settings dialog, open (longest hold)", sizes, meter.Measure([&] {
        CreateSettingDialog();
        // The associations list fills in slices: pumped until every row is in.
        HWND list = nullptr;
        EnumChildWindows(LyricsInfo->SettingWnd, &FindLinkListChild, reinterpret_cast<LPARAM>(&list));
        MSG msg;
        while (list && ListView_GetItemCount(list) < songs && NowMs() - start < 30000) {
          MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
          while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        }
        done = NowMs() - start;
      }), kSettingsBudgetMs);
  Row("settings dialog, every association shown (elapsed)", sizes, done);
  CloseOpenDialogs();
  LyricsInfo = nullptr;
}

}  // namespace

// With an argument, only the group of that name: hung, links, settings, search.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  auto runs = [&](const char* group) { return only.empty() || only == group; };
  TLoopHoldMeter meter;
  std::printf("%-58s %-26s %8s %8s %7s\n", "longest hold of the player's loop", "sizes", "ms",
              "budget", "ratio");
  if (runs("hung")) {
    StartUpWithAHungWindow(meter);
    DockingRescanWithAHungWindow(meter);
  }
  if (runs("links")) {
    AssociationDialog(meter, 0, TLinkDbKind::Random);
    for (TLinkDbKind kind : {TLinkDbKind::Random, TLinkDbKind::AllWithTheSongKey}) {
      TrackChanges(meter, 20000, kind);
      AssociationDialog(meter, 20000, kind);
    }
  }
  if (runs("settings")) {
    SettingsDialog(meter, 0);
    SettingsDialog(meter, 2000);
  }
  if (runs("search")) FirstTrackChangeWithSearchList(meter, 3000);
  return 0;
}
