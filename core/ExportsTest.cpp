// The exports as a loader sees them: loaded from OrumaLyrics.dll, freshly for
// each test, and driven with the test player.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/HungWindow.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/Screenshot.h"
#include "tools/testsupport/TempFolder.h"

// Calls fn with count 32-bit arguments pushed right to left and returns how far
// the stack pointer moved across the call: 0 for a stdcall callee.
extern "C" int ProbeStackDelta(const void* fn, const uint32_t* args, int count);
// Arguments go on from the last to the first, so args[0] ends nearest the return address. EDI,
// which a callee must preserve, keeps the stack pointer from before the pushes; the result is that
// value minus ESP after the call. A stdcall callee with five arguments pops its 20 bytes and gives
// 0, a cdecl one leaves them and gives 20. Reloading ESP from EDI before the pops keeps the saved
// registers reachable in both cases.
asm(R"(
.text
.globl _ProbeStackDelta
_ProbeStackDelta:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  pushl %edi
  pushl %ebx
  movl 8(%ebp), %eax
  movl 12(%ebp), %esi
  movl 16(%ebp), %ecx
  movl %esp, %edi
1:
  testl %ecx, %ecx
  jz 2f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  call *%eax
  movl %edi, %eax
  subl %esp, %eax
  movl %edi, %esp
  popl %ebx
  popl %edi
  popl %esi
  popl %ebp
  ret
)");

namespace {

// After a DoQuit the module starts nothing again until it is loaded afresh, so each test begins
// with its own load. Tests that start several players in a loop unload the library at the end of
// each pass for the same reason.
class Exports : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plugin.Load()); }
  void TearDown() override {
    plugin.Unload();
    // GetModuleHandleA takes no reference of its own, so a null answer shows that the last one is
    // gone and that no module state reaches the next test.
    EXPECT_EQ(GetModuleHandleA("OrumaLyrics.dll"), nullptr) << "the DLL stays loaded";
  }

  // Keeps the loader's order, GetMainControl before DoInit. DoInit may give null, which stays in
  // lyricsWnd for the test to judge. The module path lies in the test's folder, where tests also
  // put SetInfo.
  void Start(TFakePlayer& player) {
    const std::string module = folder / "OrumaLyrics.dll";
    EXPECT_EQ(plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(),
                                    player.Options().VersionText.c_str(), player.Options().Kind),
              1);
    lyricsWnd = plugin.DoInit();
    PumpPending();  // what start-up posted
  }

  // A log line counts when it begins with the request and a space, so "260" does not match a line
  // that starts with "2601".
  static bool Sent(const TFakePlayer& player, const char* request) {
    for (const std::string& line : player.Log())
      if (line.rfind(std::string(request) + " ", 0) == 0) return true;
    return false;
  }

  TTempFolder folder;
  TPluginHost plugin;
  HWND lyricsWnd = nullptr;
};

}  // namespace

TEST_F(Exports, UseTheStandardCallingConvention) {
  TFakePlayerOptions options;
  options.Kind = 2;
  options.VersionText = "9.00";
  TFakePlayer player(options);
  const std::string module = folder / "OrumaLyrics.dll";
  // Each 32-bit argument fills one stack slot; the pointer casts hold only in a 32-bit build.
  const uint32_t mainArgs[] = {reinterpret_cast<uint32_t>(player.MainWnd()),
                               reinterpret_cast<uint32_t>(folder.Path().c_str()),
                               reinterpret_cast<uint32_t>(module.c_str()),
                               reinterpret_cast<uint32_t>("9.00"), 2};
  EXPECT_EQ(ProbeStackDelta(reinterpret_cast<const void*>(plugin.GetMainControl), mainArgs, 5), 0);
  EXPECT_EQ(ProbeStackDelta(reinterpret_cast<const void*>(plugin.DoInit), nullptr, 0), 0);
  // A double takes two slots, low half first: 1.5 is 0x3FF8000000000000, so halves holds 0 and
  // 0x3FF80000, and DoExecute's three parameters become four words.
  double seconds = 1.5;
  uint32_t halves[2];
  std::memcpy(halves, &seconds, sizeof halves);
  const uint32_t execArgs[] = {3, halves[0], halves[1], reinterpret_cast<uint32_t>("")};
  EXPECT_EQ(ProbeStackDelta(reinterpret_cast<const void*>(plugin.DoExecute), execArgs, 4), 0);
  EXPECT_EQ(ProbeStackDelta(reinterpret_cast<const void*>(plugin.DoShowLyricsWindow), nullptr, 0), 0);
  EXPECT_EQ(ProbeStackDelta(reinterpret_cast<const void*>(plugin.DoQuit), nullptr, 0), 0);
}

// Version 28 lies just below 29, where embedding begins, so neither request is sent and the lyrics
// window stands without a frame.
TEST_F(Exports, StartAnOldPlayerWithoutFrameOrSkinQuestion) {
  TFakePlayerOptions options;
  options.VersionText = "28";
  TFakePlayer player(options);
  Start(player);
  ASSERT_NE(lyricsWnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(lyricsWnd));
  EXPECT_FALSE(Sent(player, "260"));
  EXPECT_FALSE(Sent(player, "505"));
  EXPECT_TRUE(player.Frames().empty());
  plugin.DoQuit();
  EXPECT_FALSE(IsWindow(lyricsWnd));
}

// 29 is the lowest version that embeds, 50 the lowest that is asked for its skin kind. Unload
// comes before the player leaves scope, so the library does not outlive its host.
TEST_F(Exports, EmbedInThePlayersFrameFromVersion29) {
  for (const char* version : {"29", "50"}) {
    TFakePlayerOptions options;
    options.VersionText = version;
    TFakePlayer player(options);
    plugin.Load();
    Start(player);
    ASSERT_NE(lyricsWnd, nullptr);
    EXPECT_TRUE(Sent(player, "260"));
    EXPECT_TRUE(Sent(player, "505"));
    ASSERT_EQ(player.Frames().size(), 1u);
    HWND frame = player.Frames()[0];
    EXPECT_TRUE(IsWindowVisible(frame));
    char title[64] = "";
    GetWindowTextA(frame, title, sizeof title);
    EXPECT_STREQ(title, "Oruma Lyrics");
    plugin.DoQuit();
    EXPECT_FALSE(IsWindow(lyricsWnd));
    plugin.Unload();
  }
}

// The time limit is a share of the hang, not a fixed number: with a hang of 3000 ms, start-up
// would have to take less than 1000.
TEST_F(Exports, StartUpIsNotHeldByAHungWindowOfAnotherHostThread) {
  for (const char* version : {"28", "50"}) {
    TFakePlayerOptions options;
    options.VersionText = version;
    TFakePlayer player(options);
    THungWindow hung("Player Window");
    plugin.Load();
    const DWORD start = GetTickCount();
    Start(player);
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    const DWORD took = GetTickCount() - start;
    ASSERT_NE(lyricsWnd, nullptr) << version;
    // Waiting on the hung window would take the whole hang.
    EXPECT_LT(took, hung.HangMs() / 3) << version;
    plugin.DoQuit();
    plugin.Unload();
  }
}

// Windows reports a child of a hidden parent as not visible. Style 1, with the frame hidden and
// the lyrics window shown, therefore also proves that the window is no child of that frame.
TEST_F(Exports, TheWindowStyleSettingDecidesWhatStartUpShows) {
  struct Case {
    int style;
    bool frameShown, windowShown;
  } cases[] = {{0, true, true}, {1, false, true}, {7, false, false}};
  for (const Case& c : cases) {
    // Written before the start, since the setting must be on disk when start-up reads it.
    folder.Write("SetInfo\\Winamp29.ini",
                 "[WindowInfo]\r\nGcWStyle=" + std::to_string(c.style) + "\r\n");
    TFakePlayerOptions options;
    options.VersionText = "29";
    TFakePlayer player(options);
    plugin.Load();
    Start(player);
    ASSERT_EQ(player.Frames().size(), 1u) << "the frame is made in every style";
    // IsWindowVisible promises only a nonzero value, so it is made a bool before it is compared.
    EXPECT_EQ(IsWindowVisible(player.Frames()[0]) != 0, c.frameShown) << c.style;
    ASSERT_NE(lyricsWnd, nullptr);
    EXPECT_EQ(IsWindowVisible(lyricsWnd) != 0, c.windowShown) << c.style;
    plugin.DoQuit();
    plugin.Unload();
  }
}

TEST_F(Exports, StartUpAndShutDownGoOnWhenTheSettingsCannotBeWritten) {
  TFakePlayer player(TFakePlayerOptions{});
  // A file where the settings folder should be: nothing can be written there.
  folder.Write("SetInfo", "not a folder");
  Start(player);
  EXPECT_NE(lyricsWnd, nullptr);
  plugin.DoQuit();
  EXPECT_FALSE(IsWindow(lyricsWnd));
}

// Only the answer 1 stands for a classic skin, so 0 takes the modern-skin way.
TEST_F(Exports, ModernSkinAnswerStillStartsUp) {
  TFakePlayerOptions options;
  options.VersionText = "50";
  options.SkinKind = 0;
  TFakePlayer player(options);
  Start(player);
  EXPECT_NE(lyricsWnd, nullptr);
  plugin.DoQuit();
}

// Version 50 would otherwise embed; with the embed request unanswered there is no frame, and the
// window must show by itself.
TEST_F(Exports, StartWithoutAnEmbedFunctionFloatsTheWindow) {
  TFakePlayerOptions options;
  options.VersionText = "50";
  options.AnswerEmbed = false;
  TFakePlayer player(options);
  Start(player);
  ASSERT_NE(lyricsWnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(lyricsWnd));
  EXPECT_TRUE(player.Frames().empty());
  plugin.DoShowLyricsWindow();
  plugin.DoQuit();
}

TEST_F(Exports, WindowsMediaPlayerGetsItsValuesPushed) {
  TFakePlayerOptions options;
  options.Kind = 2;
  options.VersionText = "10";
  TFakePlayer player(options);
  // A song whose lyrics lie beside it; only the pushed values tell the
  // library which one plays and where.
  folder.Write("music\\A - B.mp3", std::string(64, '\0'));
  folder.Write("music\\A - B.lrc", "[00:00.00]first line\r\n[00:10.00]second line\r\n");
  Start(player);
  ASSERT_NE(lyricsWnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(lyricsWnd));
  // The window is raised and painted at once, so the idle count below is taken from a finished
  // picture.
  SetWindowPos(lyricsWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(lyricsWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpPending();
  const int idle = CountLyricsColours(lyricsWnd).select;  // the frame's own white, no lyrics
  // Command 1 carries the song's path in its text, command 3 the position in seconds: 12.0 lies
  // past the 10.00 stamp, so the second line becomes current.
  plugin.DoExecute(1, 0, (folder / "music\\A - B.mp3").c_str());
  plugin.DoExecute(2, 200.5, "");
  plugin.DoExecute(3, 12.0, "");
  // The file is taken and the position puts the second line in the current
  // line's colour; a position before the lyrics moves it back to the first.
  EXPECT_TRUE(PumpUntil([&] { return CountLyricsColours(lyricsWnd).select > idle + 20; }));
  const int second = CountLyricsColours(lyricsWnd).select;
  plugin.DoExecute(3, 0.29, "");
  // Both conditions are needed: more than idle rules out a moment with no lyrics drawn, and a
  // count other than second rules out the old picture.
  EXPECT_TRUE(PumpUntil([&] {
    const int now = CountLyricsColours(lyricsWnd).select;
    return now > idle && now != second;
  }));
  // Hidden first, so that being visible afterwards can only come from the call.
  ShowWindow(lyricsWnd, SW_HIDE);
  plugin.DoShowLyricsWindow();
  EXPECT_TRUE(IsWindowVisible(lyricsWnd));
  EXPECT_TRUE(player.Log().empty());  // a kind-2 host is never sent player messages
  plugin.DoQuit();
  EXPECT_FALSE(IsWindow(lyricsWnd));
}

TEST_F(Exports, AnUnknownHostKindGetsNoWindow) {
  // Such a host names no module file, so the settings folder is taken relative
  // to the current folder: make that the test's own, not the build tree.
  char previous[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
  TFakePlayerOptions options;
  options.Kind = 3;
  TFakePlayer player(options);
  Start(player);
  EXPECT_EQ(lyricsWnd, nullptr);
  plugin.DoShowLyricsWindow();
  plugin.DoExecute(3, 1.0, "");
  plugin.DoQuit();
  // The current folder belongs to the whole process, and Windows does not remove a folder that is
  // current, so it is set back before the fixture's folder goes away.
  SetCurrentDirectoryA(previous);
  EXPECT_NE(GetFileAttributesA((folder / "SetInfo").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Exports, CalledOutOfOrderDoNothingHarmful) {
  plugin.DoQuit();
  plugin.DoExecute(1, 0, "x");
  plugin.DoShowLyricsWindow();
  EXPECT_EQ(plugin.DoInit(), nullptr);
  TFakePlayer player(TFakePlayerOptions{});
  // Start still expects 1 from GetMainControl, which returns that whatever happens inside; the
  // refusal shows only in DoInit's null.
  Start(player);  // after a DoQuit nothing is initialised again
  EXPECT_EQ(lyricsWnd, nullptr);
  plugin.DoQuit();
  plugin.DoQuit();
}

// Passes when DoQuit copes with a host that was announced but never initialised, and TearDown then
// finds the library gone.
TEST_F(Exports, QuitWithoutInit) {
  TFakePlayer player(TFakePlayerOptions{});
  const std::string module = folder / "OrumaLyrics.dll";
  plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "50", 1);
  plugin.DoQuit();
}
