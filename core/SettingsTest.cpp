/*
 * Checks loading, saving and lookup of the settings against real INI files in a temporary plug-in
 * folder. The fixture owns the state object and points the global LyricsInfo at it, because
 * LoadSettings and SaveSettings take no arguments and work on that global. A test writes a file or
 * sets fields, runs the call, then compares fields, single keys or whole files. Where a value must
 * come from disk rather than memory, the state object is replaced between the save and the load.
 * The final test drives the plug-in's exports instead and must end with the same golden files.
 */
#include "core/Settings.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Folders.h"
#include "core/HostInterface.h"
#include "core/IniFiles.h"
#include "core/LyricsInfo.h"
#include "core/ProtectedText.h"
#include "tools/testplayer/FakePlayer.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Both names are relative to the plug-in folder. LoadSettings and SaveSettings build the main
// file's name themselves, so kMainIni has to agree with them; the host's file name is taken from
// the state object, where NewState puts kPlayerIni.
const char kPlayerIni[] = "SetInfo\\Winamp50.ini";
const char kMainIni[] = "SetInfo\\OrumaLyrics.ini";

// The golden files live beside the test program; "%PLUGIN%" in them stands for
// the plug-in folder of the test.
std::string Golden(const std::string& name, const std::string& pluginFolder) {
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string path = program;
  // Without a backslash in the path, find_last_of gives npos, npos + 1 wraps to 0 and the prefix
  // is empty, which leaves a name relative to the current directory.
  path = path.substr(0, path.find_last_of('\\') + 1) + "testdata\\" + name;
  std::string bytes;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  // The message is returned as if it were the file's text, so the comparison in the calling test
  // fails and prints the path that was tried.
  if (h == INVALID_HANDLE_VALUE) return "missing golden file " + path;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(h);
  const std::string mark = "%PLUGIN%";
  // After each replacement the search goes on behind the inserted folder name, so a mark inside
  // that name is not expanded again. With the folder "C:\T\", a mark at offset 2 becomes five
  // bytes and the search resumes at 7.
  for (size_t p = bytes.find(mark); p != std::string::npos; p = bytes.find(mark, p))
    bytes.replace(p, mark.size(), pluginFolder), p += pluginFolder.size();
  return bytes;
}

// Section and key names of an INI text, in order.
std::vector<std::pair<std::string, std::string>> KeysOf(const std::string& ini) {
  // Lines without "=" are dropped, and keys ahead of the first section header get an empty section
  // name. "[A]\r\nx=1\r\n" gives the single pair ("A", "x").
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  size_t start = 0;
  while (start < ini.size()) {
    size_t end = ini.find("\r\n", start);
    // A last line without a line break runs to the end of the text; start then lands two past the
    // size, which ends the loop.
    if (end == std::string::npos) end = ini.size();
    std::string line = ini.substr(start, end - start);
    start = end + 2;
    // The length test keeps "[]" from counting as a header with an empty name. A header is tested
    // first, so "[a=b]" opens a section and is not taken for a key.
    if (line.size() > 2 && line.front() == '[' && line.back() == ']')
      section = line.substr(1, line.size() - 2);
    else if (size_t eq = line.find('='); eq != std::string::npos)
      keys.emplace_back(section, line.substr(0, eq));
  }
  return keys;
}

// Holds the state object and the folder its paths lead to. The global LyricsInfo is only a
// borrowed pointer to what info owns, so the two have to change together.
class Settings : public testing::Test {
 protected:
  void SetUp() override { info = NewState(); }
  // Runs before the members are destroyed, so the global does not outlive the object it points to.
  void TearDown() override { LyricsInfo = nullptr; }

  // A state object of a Winamp 5 host whose plug-in folder is the temporary folder.
  std::unique_ptr<TLyricsInfo> NewState() {
    // The global moves to the new object here, before the caller's assignment to info destroys the
    // old one. The caller has to keep the result, or the global is left pointing at a destroyed
    // object.
    auto state = std::make_unique<TLyricsInfo>();
    LyricsInfo = state.get();
    state->PlayerKind = 1;
    state->PlayerVersion = 50;
    state->PlayerVersionText = "50";
    state->PlayerName = "Winamp";
    state->ModuleFile = folder / "OrumaLyrics.dll";
    state->PlugPath = folder.Path();
    // LoadSettings sets MainIniFile but not this name, so it must be in place before the first
    // load.
    state->PlayerIniFile = folder / kPlayerIni;
    return state;
  }

  // Saves, then loads into a fresh state object, as the next start does.
  void Restart() {
    // A failed ASSERT leaves only this helper, not the test that called it; info then stays the
    // old object and nothing is reloaded.
    ASSERT_TRUE(SaveSettings());
    info = NewState();
    LoadSettings();
  }

  // The default text tells a missing key from one that is present with an empty value.
  std::string ReadKey(const char* file, const char* section, const char* key) {
    return IniReadString(folder / file, section, key, "<missing>");
  }

  TTempFolder folder;
  std::unique_ptr<TLyricsInfo> info;
};

}  // namespace

// Neither INI file exists yet, so each value checked here is either a table default or something
// LoadSettings works out afterwards.
TEST_F(Settings, FirstStartTakesEveryDefault) {
  LoadSettings();
  const TLyricsInfo& s = *info;
  struct Field {
    const char* name;
    // int64_t takes signed settings and colours alike without changing their values, so one loop
    // compares both and names the field that differs.
    int64_t value, expected;
  };
  const Field fields[] = {
      {"Winamp2Load", s.Winamp2Load, 0},      {"JukeBoxLoad", s.JukeBoxLoad, 0},
      {"WindowLeft", s.WindowLeft, 0},        {"WindowTop", s.WindowTop, 0},
      {"WindowWidth", s.WindowWidth, 275},    {"WindowHeight", s.WindowHeight, 100},
      {"GcWStyle", s.GcWStyle, 0},            {"MagneticPlayer", s.MagneticPlayer, 0},
      {"CurDspStyle", s.CurDspStyle, 0},      {"GcWSpaceHeight", s.GcWSpaceHeight, 5},
      {"FontCharset", s.FontCharset, 134},    {"FontSize", s.FontSize, 9},
      {"FontBold", s.FontBold, 0},            {"SelectColor", s.SelectColor, 0x00FFFFFF},
      {"ForeColor", s.ForeColor, 0x0000D800}, {"BackColor", s.BackColor, 0},
      {"CurBackColor", s.CurBackColor, 0},    {"LrcExistsToDo", s.LrcExistsToDo, 0},
      {"UseProxy", s.UseProxy, 0},            {"LrcTitleShowStyle", s.LrcTitleShowStyle, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.name;
  // Spelt as bytes so that the expectation does not hang on the encoding of this source; the field
  // has to hold the GBK form, two bytes for each character.
  EXPECT_EQ(s.FontNM, "\xCB\xCE\xCC\xE5");  // 宋体
  EXPECT_EQ(s.SkinName, "");
  EXPECT_EQ(s.ProxyPassword, "");
  EXPECT_EQ(s.LyricsServiceUrl, "http://lyrics.oruma.example/");
  EXPECT_EQ(s.ProbeHost, "");
  EXPECT_EQ(s.BannerPageUrl, "http://lyrics.oruma.example/new/ad.htm");
  EXPECT_EQ(s.SkinsPageUrl, "http://lyrics.oruma.example/skins.htm");
  EXPECT_EQ(s.MainIniFile, folder / kMainIni);
  // The table's own default for this key is empty. LoadSettings replaces the empty text with the
  // download folder and then creates it.
  EXPECT_EQ(s.ChiefLrcSavePath, folder / "download\\");
  EXPECT_TRUE(DirectoryExists(folder / "download"));
  EXPECT_TRUE(DirectoryExists(folder / "SetInfo"));
  // The HostPath row is skipped on load. Read like an ordinary text key it would take its empty
  // default here and wipe the path the host handed over.
  EXPECT_EQ(s.PlugPath, folder.Path()) << "PlugPath is never loaded";
}

// The files are compared as whole texts, so a new, moved or renamed row in the table, or a changed
// default, needs the golden files changed too. The empty password is stored as empty text, which
// keeps protected data out of the comparison.
TEST_F(Settings, FirstSaveWritesEveryKeyInTableOrder) {
  LoadSettings();
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(folder.Read(kPlayerIni), Golden("Settings-FirstStart-Winamp50.ini", folder.Path()));
  EXPECT_EQ(folder.Read(kMainIni), Golden("Settings-FirstStart-OrumaLyrics.ini", folder.Path()));
}

// Both "$" and "0x" are read as hexadecimal, while saving goes through IniWriteInteger and leaves
// decimal text: 0x00D800 is 216 * 256, written as 55296. ShadowColor is an Integer row, so eight
// hexadecimal F fill its 32 bits and it is -1 both in memory and in the file.
TEST_F(Settings, HexadecimalColoursLoadAndAreWrittenBackInDecimal) {
  ASSERT_TRUE(folder.Write(kPlayerIni,
                           "[WindowInfo]\r\nSelectColor=$FF\r\nForeColor=0x00D800\r\n"
                           "BackColor=$00FF0000\r\nShadowColor=$FFFFFFFF\r\n"
                           "GcWTransparency=1\r\n"));
  LoadSettings();
  EXPECT_EQ(info->SelectColor, 0x000000FFu);
  EXPECT_EQ(info->ForeColor, 0x0000D800u);
  EXPECT_EQ(info->BackColor, 0x00FF0000u);
  EXPECT_EQ(info->CurBackColor, 0x00FF0000u) << "even with transparency 1";
  EXPECT_EQ(info->ShadowColor, -1);
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowInfo", "SelectColor"), "255");
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowInfo", "ForeColor"), "55296");
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowInfo", "BackColor"), "16711680");
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowInfo", "ShadowColor"), "-1");
}

// A leading space is accepted, but a value has to be a number as a whole: "1e3" gives the default
// 0, not 1. 2147483648 is one more than an int32_t can hold and gives the default 100 instead of
// being wrapped or clamped. 0x1f is a valid 31.
TEST_F(Settings, IntegerKeysThatAreNoNumberGiveTheirDefault) {
  ASSERT_TRUE(folder.Write(kPlayerIni,
                           "[WindowPos]\r\nLeft= -3\r\nTop=1e3\r\nWidth=\r\nHeight=2147483648\r\n"
                           "[WindowInfo]\r\nFontSize=0x1f\r\nGcWSpaceHeight=abc\r\n"));
  LoadSettings();
  EXPECT_EQ(info->WindowLeft, -3);
  EXPECT_EQ(info->WindowTop, 0);
  EXPECT_EQ(info->WindowWidth, 275);
  EXPECT_EQ(info->WindowHeight, 100);
  EXPECT_EQ(info->FontSize, 31);
  EXPECT_EQ(info->GcWSpaceHeight, 5);
}

// Starts from files with one and two keys. Saving goes through the whole table, so absent keys are
// added while the values already loaded are written back as they were.
TEST_F(Settings, MissingKeysAreAddedAtShutDown) {
  ASSERT_TRUE(folder.Write(kMainIni, "[PlayerLoad]\r\nWinamp5Load=1\r\n"));
  ASSERT_TRUE(folder.Write(kPlayerIni, "[WindowInfo]\r\nGcWKaraoka=1\r\nFontNM=Arial\r\n"));
  LoadSettings();
  EXPECT_EQ(info->Winamp5Load, 1);
  EXPECT_EQ(info->GcWKaraoka, 1);
  EXPECT_EQ(info->FontNM, "Arial");
  ASSERT_TRUE(SaveSettings());
  for (const char* file : {kMainIni, kPlayerIni}) {
    // This compares pointers, not text. It works because the list holds the very arrays kMainIni
    // and kPlayerIni.
    const std::string golden = Golden(std::string("Settings-FirstStart-") +
                                          (file == kMainIni ? "OrumaLyrics" : "Winamp50") + ".ini",
                                      folder.Path());
    // The golden file serves only as the list of expected names here; its values play no part,
    // since some of them differ on purpose.
    for (const auto& [section, key] : KeysOf(golden))
      EXPECT_NE(ReadKey(file, section.c_str(), key.c_str()), "<missing>") << section << " " << key;
  }
  EXPECT_EQ(ReadKey(kMainIni, "PlayerLoad", "Winamp5Load"), "1");
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowInfo", "GcWKaraoka"), "1");
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowInfo", "FontNM"), "Arial");
}

// The values differ from the defaults, so a key that was not saved or not loaded shows up.
// AutoLinkToMusic and LrcTitleShowStyle are the last rows of the table. CurBackColor has no key of
// its own and comes back as a copy of BackColor.
TEST_F(Settings, EveryValueSurvivesASaveAndLoad) {
  LoadSettings();
  info->Winamp2Load = 1;
  // The position survives the save only because CaptureWindowPosition finds no lyrics window and
  // leaves the fields alone.
  info->WindowLeft = -20;
  info->WindowHeight = 333;
  info->UsePlayerSkin = 1;
  info->SkinName = "\xB8\xE8\xB4\xCA";  // GBK text
  info->CurDspStyle = 3;
  info->AutoLinkToMusic = 1;
  info->LrcTitleShowStyle = 2;
  info->BackColor = 0x00123456;
  info->ProxyHost = "proxy.local";
  info->ProbeHost = "probe.local";
  Restart();
  EXPECT_EQ(info->Winamp2Load, 1);
  EXPECT_EQ(info->WindowLeft, -20);
  EXPECT_EQ(info->WindowHeight, 333);
  EXPECT_EQ(info->UsePlayerSkin, 1);
  EXPECT_EQ(info->SkinName, "\xB8\xE8\xB4\xCA");
  EXPECT_EQ(info->CurDspStyle, 3);
  EXPECT_EQ(info->AutoLinkToMusic, 1);
  EXPECT_EQ(info->LrcTitleShowStyle, 2);
  EXPECT_EQ(info->BackColor, 0x00123456u);
  EXPECT_EQ(info->CurBackColor, 0x00123456u);
  EXPECT_EQ(info->ProxyHost, "proxy.local");
  EXPECT_EQ(info->ProbeHost, "probe.local");
}

TEST_F(Settings, DownloadFolderGetsItsBackslashOrTheDefault) {
  struct Case {
    std::string stored, loaded;
  };
  // The third path ends in the bytes B1 5C, one GBK character whose second byte equals a
  // backslash. A check of the last byte alone would take it for a separator, so the expected
  // result has a further backslash.
  const Case cases[] = {
      {folder / "Lyrics", folder / "Lyrics\\"},
      {folder / "Lyrics2\\", folder / "Lyrics2\\"},
      {folder / "\xB8\xE8\xB1\x5C", folder / "\xB8\xE8\xB1\x5C\\"},  // ends in a trail byte "\"
      {"", folder / "download\\"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(folder.Write(kPlayerIni, "[WindowInfo]\r\nChiefLrcSavePath=" + c.stored + "\r\n"));
    // A fresh state object for each case, so the folder loaded by the case before cannot pass for
    // this one's.
    info = NewState();
    LoadSettings();
    EXPECT_EQ(info->ChiefLrcSavePath, c.loaded) << c.stored;
    EXPECT_TRUE(DirectoryExists(c.loaded)) << c.loaded;
  }
}

// Looks at the password twice: through a save and load, which has to give back the same bytes, and
// in the raw file, where its readable part must not occur.
TEST_F(Settings, PasswordIsSavedProtectedAndNeverInTheClear) {
  LoadSettings();
  info->ProxyPassword = "s3cret-\xC3\xDC\xC2\xEB";  // GBK 密码
  Restart();
  EXPECT_EQ(info->ProxyPassword, "s3cret-\xC3\xDC\xC2\xEB");
  const std::string file = folder.Read(kPlayerIni);
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  // rfind with position 0 tries only the start of the text, so the result is 0 exactly when the
  // value begins with the mark.
  EXPECT_EQ(ReadKey(kPlayerIni, "NetInfo", "ProxyPassword").rfind(kProtectedMark, 0), 0u);
}

// A stored value without the mark is taken as the password itself. The save inside Restart then
// replaces it with the protected form.
TEST_F(Settings, PlainPasswordLoadsAsWrittenAndIsSavedProtected) {
  ASSERT_TRUE(folder.Write(kPlayerIni, "[NetInfo]\r\nProxyPassword=old-plain\r\n"));
  LoadSettings();
  EXPECT_EQ(info->ProxyPassword, "old-plain");
  Restart();
  EXPECT_EQ(info->ProxyPassword, "old-plain");
  EXPECT_EQ(folder.Read(kPlayerIni).find("old-plain"), std::string::npos);
}

// Each value carries the mark and therefore counts as protected. When it cannot be turned back the
// result is empty, not the stored text, unlike the unmarked password in the test above.
TEST_F(Settings, PasswordThatCannotBeTurnedBackLoadsEmpty) {
  for (std::string stored : {"00112233445566778899", "zz", "0", ""}) {
    ASSERT_TRUE(
        folder.Write(kPlayerIni, "[NetInfo]\r\nProxyPassword=" + std::string(kProtectedMark) +
                                     stored + "\r\n"));
    info = NewState();
    LoadSettings();
    EXPECT_EQ(info->ProxyPassword, "") << stored;
  }
}

// The protected form is some hundred bytes plus twice the password; past 2047
// bytes it could not be read back whole and would load as an empty password.
TEST_F(Settings, PasswordTooLongToReadBackKeepsTheStoredOneAndTheSaveFails) {
  // A first password is stored so that there is an old value to keep. The second needs about 2 *
  // 1200 = 2400 bytes for its text alone, more than the 2047 that can be read back, so SaveKey
  // refuses it before anything is written.
  LoadSettings();
  info->ProxyPassword = "short";
  Restart();
  info->ProxyPassword = std::string(1200, 'p');
  // The false result comes from the password alone: a refused password does not mark the file as
  // unwritable, so the rows after it are still saved.
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(folder.Read(kPlayerIni).find("ppp"), std::string::npos);
  info = NewState();
  LoadSettings();
  EXPECT_EQ(info->ProxyPassword, "short");
}

TEST_F(Settings, EmptyPasswordIsWrittenEmpty) {
  LoadSettings();
  ASSERT_TRUE(SaveSettings());
  // An empty result, not "<missing>", shows that the key was written and that an empty password
  // gets no mark.
  EXPECT_EQ(ReadKey(kPlayerIni, "NetInfo", "ProxyPassword"), "");
}

// A file held open without sharing by another program cannot be written (a
// read-only file is the other common case; under Wine as root it stays writable).
TEST_F(Settings, FileThatCannotBeWrittenIsReportedAndTheOtherFileStillWritten) {
  // Locks one file at a time. The main file's rows come first in the table, so the second half
  // matters most: a refusal at the first row must not stop the rows of the host's file.
  LoadSettings();
  const std::string before = "[WindowPos]\r\nLeft=7\r\n";
  ASSERT_TRUE(folder.Write(kPlayerIni, before));
  info->WindowLeft = 99;
  info->Winamp2Load = 1;
  // Share mode 0 makes other attempts to open the file fail until this handle is closed, so it
  // must be closed before the file is read for the comparison.
  HANDLE lock = CreateFileA((folder / kPlayerIni).c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SaveSettings());
  CloseHandle(lock);
  EXPECT_EQ(folder.Read(kPlayerIni), before);
  EXPECT_EQ(ReadKey(kMainIni, "PlayerLoad", "Winamp2Load"), "1");
  EXPECT_EQ(ReadKey(kMainIni, "PlayerLoad", "JukeBoxLoad"), "0");

  const std::string mainBefore = folder.Read(kMainIni);
  info->Winamp2Load = 0;
  lock = CreateFileA((folder / kMainIni).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                     nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SaveSettings());
  CloseHandle(lock);
  EXPECT_EQ(folder.Read(kMainIni), mainBefore);
  // 99 was set before the first, refused save. It stayed in memory and reaches the file only now,
  // in place of the 7.
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowPos", "Left"), "99");
  // This is the last row of the table, so the loop ran to its end despite the locked main file.
  EXPECT_EQ(ReadKey(kPlayerIni, "WindowInfo", "LrcTitleShowStyle"), "0");
}

TEST_F(Settings, SaveCapturesTheWindowPositionOfEachHostKind) {
  HWND wnd = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 10, 20, 300, 120, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(wnd, nullptr);
  // EmbedState is shared by the whole process, so its rectangle is put back after the loop for the
  // tests that follow.
  const RECT savedEmbed = EmbedState.r;
  EmbedState.r = RECT{5, 6, 105, 206};
  struct Case {
    const char* name;
    int32_t kind, version;
    HWND embedWnd;
    int32_t left, top, width, height;
  };
  // Width and height are differences of edges: the frame 5, 6, 105, 206 gives 100 by 200. Version
  // 28 counts as floating even with an EmbedWnd, so the lyrics window is measured there.
  const Case cases[] = {
      {"kind 1 embedded: the frame rectangle", 1, 50, wnd, 5, 6, 100, 200},
      {"kind 1 floating: the lyrics window", 1, 50, nullptr, 10, 20, 300, 120},
      {"kind 1 before version 29", 1, 28, wnd, 10, 20, 300, 120},
      {"kind 2: the lyrics window", 2, 10, nullptr, 10, 20, 300, 120},
      {"other kinds keep the fields", 3, 0, nullptr, 1, 2, 3, 4},
  };
  for (const Case& c : cases) {
    info = NewState();
    LoadSettings();
    info->PlayerKind = c.kind;
    info->PlayerVersion = c.version;
    info->EmbedWnd = c.embedWnd;
    info->LyricsWnd = wnd;
    // Set after LoadSettings, which would overwrite them. 1 to 4 occur in neither rectangle, so a
    // field that was not captured stands out, and the last case must bring them back unchanged.
    info->WindowLeft = 1, info->WindowTop = 2, info->WindowWidth = 3, info->WindowHeight = 4;
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(info->WindowLeft, c.left) << c.name;
    EXPECT_EQ(info->WindowTop, c.top) << c.name;
    EXPECT_EQ(info->WindowWidth, c.width) << c.name;
    EXPECT_EQ(info->WindowHeight, c.height) << c.name;
    EXPECT_EQ(ReadKey(kPlayerIni, "WindowPos", "Width"), std::to_string(c.width)) << c.name;
  }
  EmbedState.r = savedEmbed;
  DestroyWindow(wnd);
}

// FindPlayerIni

TEST_F(Settings, FindPlayerIniMatchesAHostPathThatDiffersInLetterCase) {
  // The first file is a decoy with another path. In the second a GBK character stands right before
  // a capital, so lowering must step over both of its bytes and still change the letter behind it.
  ASSERT_TRUE(folder.Write("SetInfo\\Other.ini", "[MainInfo]\r\nPlugPath=C:\\Other\\\r\n"));
  ASSERT_TRUE(folder.Write("SetInfo\\Winamp29.ini",
                           "[MainInfo]\r\nPlugPath=C:\\PROGRAM FILES\\\xB8\xE8Winamp\\\r\n"));
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "c:\\program files\\\xB8\xE8winamp\\"),
            folder / "SetInfo\\Winamp29.ini");
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "C:\\Elsewhere\\"), "");
}

TEST_F(Settings, FindPlayerIniLowersFullWidthCapitalsAsTheSystemDoes) {
  // "\xA3\xC1" is the full-width capital A, "\xA3\xE1" its small letter.
  ASSERT_TRUE(folder.Write("SetInfo\\Wide.ini", "[MainInfo]\r\nPlugPath=C:\\\xA3\xC1\\\r\n"));
  // The two characters differ only in the second byte, C1 against E1, so the match needs lowering
  // that works on whole characters and not just on ASCII letters.
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "c:\\\xA3\xE1\\"), folder / "SetInfo\\Wide.ini");
}

TEST_F(Settings, FindPlayerIniComparesTrailBytesExactly) {
  // "\xB0\x41" and "\xB0\x61" are two different characters, not two cases of one.
  ASSERT_TRUE(folder.Write("SetInfo\\A.ini", "[MainInfo]\r\nPlugPath=C:\\\xB0\x41\\\r\n"));
  // The second byte 0x41 has the value of "A". Lowering byte by byte would turn it into 0x61 and
  // make two different characters equal.
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "C:\\\xB0\x61\\"), "");
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "c:\\\xB0\x41\\"), folder / "SetInfo\\A.ini");
}

TEST_F(Settings, FindPlayerIniTakesTheFileWhosePlugPathMatchesIgnoringCase) {
  // Only B.ini may match: A.ini names another host, C.ini has an empty path, and D.ini has the
  // right path but in the wrong section.
  ASSERT_TRUE(folder.Write("SetInfo\\A.ini", "[MainInfo]\r\nPlugPath=C:\\Other\\\r\n"));
  ASSERT_TRUE(folder.Write("SetInfo\\B.ini", "[MainInfo]\r\nPlugPath=c:\\p\\\r\n"));
  ASSERT_TRUE(folder.Write("SetInfo\\C.ini", "[MainInfo]\r\nPlugPath=\r\n"));
  ASSERT_TRUE(folder.Write("SetInfo\\D.ini", "[WindowPos]\r\nPlugPath=C:\\P\\\r\n"));
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "C:\\P\\"), folder / "SetInfo\\B.ini");
  // Apart from letter case the texts have to be equal, so a caller must pass the path in the form
  // in which it was saved.
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "C:\\P"), "") << "no trailing backslash";
}

TEST_F(Settings, FindPlayerIniGivesOneOfSeveralMatchingFiles) {
  // The search stops at the first match, and the order in which the system lists files is not
  // fixed, so either name is accepted.
  for (const char* name : {"One.ini", "Two.ini"})
    ASSERT_TRUE(
        folder.Write(std::string("SetInfo\\") + name, "[MainInfo]\r\nPlugPath=C:\\P\\\r\n"));
  const std::string found = FindPlayerIni(info->ModuleFile, "C:\\P\\");
  EXPECT_TRUE(found == folder / "SetInfo\\One.ini" || found == folder / "SetInfo\\Two.ini")
      << found;
}

TEST_F(Settings, FindPlayerIniSkipsFoldersTheMainFileAndEmptyPaths) {
  // Nothing has been loaded or saved yet, so the folder does not exist and FindFirstFileA itself
  // fails.
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "C:\\P\\"), "") << "no SetInfo folder";
  // The folder's name fits the pattern "*.ini", so only its directory attribute keeps it out.
  ASSERT_TRUE(ForceDirectories(folder / "SetInfo\\Folder.ini"));
  ASSERT_TRUE(folder.Write(kMainIni, "[PlayerLoad]\r\nWinamp2Load=0\r\n"));
  ASSERT_TRUE(folder.Write("SetInfo\\Empty.ini", "[MainInfo]\r\nPlugPath=\r\n"));
  // An empty wanted path equals the empty stored one; the test for an empty stored path is what
  // prevents a match. The main file has no PlugPath and drops out the same way, not by its name.
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, ""), "");
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "C:\\P\\"), "");
}

TEST_F(Settings, FindPlayerIniFindsHiddenAndReadOnlyFiles) {
  ASSERT_TRUE(folder.Write("SetInfo\\Hidden.ini", "[MainInfo]\r\nPlugPath=C:\\P\\\r\n"));
  const std::string file = folder / "SetInfo\\Hidden.ini";
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(FindPlayerIni(info->ModuleFile, "C:\\P\\"), file);
  // Windows does not delete read-only files, so the attribute is taken off before the temporary
  // folder is cleared.
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Through the real exports: the test player starts and stops the DLL on an
// empty plug-in folder.
TEST(SettingsThroughExports, FirstStartWritesTheDefaultsAtQuit) {
  // Uses no fixture, since the plug-in sets up its own state object from the arguments of
  // GetMainControl.
  TTempFolder folder;
  TPluginHost plugin;
  ASSERT_TRUE(plugin.Load());
  TFakePlayer player(TFakePlayerOptions{});  // Winamp 5
  const std::string module = folder / "OrumaLyrics.dll";
  ASSERT_EQ(plugin.GetMainControl(player.MainWnd(), folder.Path().c_str(), module.c_str(), "50", 1),
            1);
  ASSERT_NE(plugin.DoInit(), nullptr);
  // Creating this folder is the last step of LoadSettings, so once it exists the keys have been
  // loaded and DoQuit saves real values.
  EXPECT_TRUE(PumpUntil([&] { return DirectoryExists(folder / "download"); }));
  plugin.DoQuit();
  plugin.Unload();
  // The same golden file as for the direct save, so the window position stored at quit has to
  // equal the defaults 0, 0, 275 and 100.
  EXPECT_EQ(folder.Read(kPlayerIni), Golden("Settings-FirstStart-Winamp50.ini", folder.Path()));
  EXPECT_EQ(folder.Read(kMainIni), Golden("Settings-FirstStart-OrumaLyrics.ini", folder.Path()));
}
