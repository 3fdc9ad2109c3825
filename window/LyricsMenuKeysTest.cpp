// The menu's keys pressed in the lyrics window of the real DLL, inside a
// Winamp 5 host that plays a song with its lyrics beside it.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"

namespace {

struct TTitleSearch {
  const char* Title;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectByTitle(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<TTitleSearch*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char title[128] = "";
  GetWindowTextA(hwnd, title, sizeof title);
  if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && strcmp(title, search->Title) == 0)
    search->Found.push_back(hwnd);
  return TRUE;
}

// The visible top-level windows of this process with exactly this caption.
size_t WindowsTitled(const char* title) {
  TTitleSearch search{title, {}};
  EnumWindows(CollectByTitle, reinterpret_cast<LPARAM>(&search));
  return search.Found.size();
}

void KeyEvent(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  if (vk == VK_UP || vk == VK_DOWN) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  SendInput(1, &input, sizeof input);
}

bool KeyInputWaiting() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) != 0;
}

// Gives the lyrics window the keyboard, then presses the key as a user does
// (with a modifier held: VK_CONTROL or VK_MENU) and lets the window act on it:
// returns once the key's messages are handled.
void Press(HWND lyrics, WORD vk, WORD modifier = 0) {
  HWND root = GetAncestor(lyrics, GA_ROOT);
  SetForegroundWindow(root);
  SetFocus(lyrics);
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == root && GetFocus() == lyrics; }));
  if (modifier) KeyEvent(modifier, false);
  KeyEvent(vk, false);
  KeyEvent(vk, true);
  if (modifier) KeyEvent(modifier, true);
  EXPECT_TRUE(PumpUntil([] { return !KeyInputWaiting(); }));
}

}  // namespace

TEST(LyricsMenuKeys, RunTheirCommandsInTheLyricsWindowOfAPlayingHost) {
  TTempFolder folder;
  folder.Write("SetInfo\\Winamp50.ini",
               "[WindowPos]\r\nLeft=300\r\nTop=300\r\nWidth=330\r\nHeight=150\r\n");
  const std::string song = folder / "music\\歌手 - 歌名.mp3";
  folder.Write("music\\歌手 - 歌名.mp3", std::string(256, '\0'));
  folder.Write("music\\歌手 - 歌名.lrc",
               "[ti:歌名]\r\n[00:00.00]第一行\r\n[00:10.00]第二行\r\n[00:20.00]第三行\r\n");
  TFakePlayer player(TFakePlayerOptions{});  // Winamp 5, classic skin: inside its frame
  player.Play(song);
  player.Pause();
  player.Seek(5000);
  TPluginHost plugin;
  ASSERT_TRUE(plugin.Load());
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "50", 1);
  const HWND lyrics = plugin.DoInit();
  ASSERT_NE(lyrics, nullptr);
  ASSERT_EQ(player.Frames().size(), 1u);
  const HWND frame = player.Frames()[0];
  // The track check asks for the song (and finds the lyrics beside it) inside
  // the tick: once the request is in the player's log, the tick has run.
  PumpUntil([&] {
    for (const std::string& line : player.Log())
      if (line.rfind("211 ", 0) == 0) return true;
    return false;
  });
  ASSERT_EQ(GetParent(lyrics), frame);

  // Lyrics a second earlier, saved into the file.
  Press(lyrics, VK_DOWN);
  Press(lyrics, VK_DOWN);
  Press(lyrics, 'S', VK_CONTROL);
  EXPECT_TRUE(PumpUntil([&] {
    return folder.Read("music\\歌手 - 歌名.lrc").find("[Offset:1000]\r\n") != std::string::npos;
  })) << folder.Read("music\\歌手 - 歌名.lrc");

  // The download dialog twice: one window.
  Press(lyrics, 'D');
  EXPECT_TRUE(PumpUntil([] { return WindowsTitled("下载歌词") == 1; }));
  Press(lyrics, 'D');
  EXPECT_EQ(WindowsTitled("下载歌词"), 1u);

  Press(lyrics, 'P');
  EXPECT_TRUE(PumpUntil([] { return WindowsTitled("参数设置") == 1; }));
  Press(lyrics, 'U');  // the upload item is hidden; its key still opens it ("参数设置" too)
  EXPECT_TRUE(PumpUntil([] { return WindowsTitled("参数设置") == 2; }));

  // Mini style: out of the player's frame, on the same window.
  Press(lyrics, 'M');
  EXPECT_TRUE(PumpUntil([&] { return GetParent(lyrics) == nullptr; }));
  EXPECT_TRUE(IsWindow(lyrics));

  Press(lyrics, 'T');
  EXPECT_TRUE(
      PumpUntil([&] { return (GetWindowLongA(lyrics, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }));
  SaveScreenshot("LyricsMenuKeys.bmp");

  // Exit hides the window; the player's frame is not closed with it.
  Press(lyrics, VK_F4, VK_MENU);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(lyrics); }));
  EXPECT_TRUE(IsWindow(lyrics));
  EXPECT_TRUE(IsWindow(frame));

  // Shut-down closes the open dialogs and saves the mini style.
  plugin.DoQuit();
  EXPECT_EQ(WindowsTitled("下载歌词"), 0u);
  EXPECT_EQ(WindowsTitled("参数设置"), 0u);
  EXPECT_NE(folder.Read("SetInfo\\Winamp50.ini").find("GcWStyle=1\r\n"), std::string::npos);
  plugin.Unload();
}
