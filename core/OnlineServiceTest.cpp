// The online client against our local lyrics service, over real HTTP on
// 127.0.0.1 (tools/lyricsd), and the connectivity probe.
#include <winsock2.h>
#include <ipexport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/HttpClient.h"
#include "core/LyricsInfo.h"
#include "core/OnlineSteps.h"
#include "core/Text.h"
#include "core/UrlCoder.h"
#include "tools/lyricsd/LocalService.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// A host name that no resolver will ever send a query for: its first label
// is longer than DNS allows, so the lookup fails on this machine.
const std::string kUnresolvableUrl = "http://" + std::string(64, 'x') + ".oruma.test/";

// Mixes LF, CR and CR LF line ends and has none after the last line. A fetch must return these
// bytes as they are, while a saved file must hold the kLyricsCrLf form, where each line ends in CR
// LF.
const char kLyrics[] = "[00:01.00]一\n[00:02.00]二\r[00:03.00]三\r\n[00:04.00]四";
const char kLyricsCrLf[] = "[00:01.00]一\r\n[00:02.00]二\r\n[00:03.00]三\r\n[00:04.00]四\r\n";
const char kSection[] = "song123";

// Five elements, three of them hits: 101, 102 and 103. The id "abc" is no number and <other> is
// not an info element, so both are dropped. The rest covers upper-case names, entities, a
// character reference, single quotes and a missing "by". The Chinese literals must compile to GBK
// bytes, as the %B8%E8 in the encoding test also requires.
const char kGbkReply[] =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
    "<result>\r\n"
    "  <info id=\"101\" title=\"情歌\" singer=\"歌手甲\" by=\"上传者\"/>\r\n"
    "  <info id=\"abc\" title=\"丢弃\" singer=\"x\" by=\"y\"/>\r\n"
    "  <other id=\"5\"/>\r\n"
    "  <INFO ID=\"102\" TITLE=\"情歌 &amp; &lt;现场&gt;\" Singer=\"&#x6B4C;手\"/>\r\n"
    "  <info id=\"103\" title='单引号' singer='乙' by=''/>\r\n"
    "</result>\r\n";

// The same three hits' first one, as UTF-8 bytes: 情歌 / 歌手甲.
const char kUtf8Reply[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><info id=\"7\" "
    "title=\"\xE6\x83\x85\xE6\xAD\x8C\" singer=\"\xE6\xAD\x8C\xE6\x89\x8B\xE7\x94\xB2\" "
    "by=\"u\"/></result>";

// Reads one section of an INI file into a map, so that tests compare keys and values without
// depending on their order in the file. An absent section gives an empty map.
std::map<std::string, std::string> Section(const std::string& iniFile, const std::string& name) {
  std::map<std::string, std::string> keys;
  std::vector<char> buffer(65536);
  DWORD n = GetPrivateProfileSectionA(name.c_str(), buffer.data(),
                                      static_cast<DWORD>(buffer.size()), iniFile.c_str());
  // The section arrives as NUL-ended "key=value" strings one after another, so each step skips a
  // string and its NUL. The test on n comes first and keeps the read inside what was returned.
  for (const char* p = buffer.data(); p < buffer.data() + n && *p; p += std::strlen(p) + 1) {
    std::string entry = p;
    size_t eq = entry.find('=');
    // Splits at the first '=' only, so a value may itself contain one.
    if (eq != std::string::npos) keys[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return keys;
}

// The folder must end in a backslash, since "*" is appended directly. Subfolders are listed as
// well as files, and a folder that cannot be searched gives an empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::strcmp(fd.cFileName, ".") && std::strcmp(fd.cFileName, ".."))
      names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  // The search order depends on the file system, so the names are put in byte order. "(1).lrc"
  // therefore sorts before ".lrc", as '(' is 0x28 and '.' is 0x2E.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives a loopback port on which nothing listens: the socket is bound and closed again without a
// call to listen, so a connection to the port is refused.
int ClosedPort() {
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  // The port stays 0 from the initializer, which lets bind pick a free one.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // Must come between bind and closesocket: it overwrites the address with the port that was
  // picked, in network byte order, hence the ntohs at the end.
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  closesocket(s);
  WSACleanup();
  return ntohs(a.sin_port);
}

// Builds the options in one expression, so that the fixture's service member can be initialized in
// place.
TServiceOptions ServeFixtures(const std::string& folder) {
  TServiceOptions o;
  o.Fixtures = folder;
  return o;
}

// Gives each test its own folders, running service and settings object. The global LyricsInfo
// points at that object from SetUp to TearDown.
class OnlineService : public testing::Test {
 protected:
  void SetUp() override {
    // The search for the title "utf8" is answered from utf8.xml, the other searches here from
    // default.xml. Lyrics are stored by id, so 42 is the one id that exists.
    ASSERT_TRUE(fixtures.Write("search\\default.xml", kGbkReply));
    ASSERT_TRUE(fixtures.Write("search\\utf8.xml", kUtf8Reply));
    ASSERT_TRUE(fixtures.Write("lrc\\42.lrc", kLyrics));
    // Port 0 means the service did not start. Stopping here keeps the tests from running against a
    // useless base URL.
    ASSERT_NE(service.Port(), 0) << service.StartError();
    // Keeps its trailing backslash, because file names are appended to it directly here and in
    // FilesIn.
    downloads = plugin / "download\\";
    CreateDirectoryA(downloads.c_str(), nullptr);
    CreateDirectoryA((plugin / "music").c_str(), nullptr);
    info.ModuleFile = plugin / "OrumaLyrics.dll";
    info.LyricsServiceUrl = service.BaseUrl();
    info.ChiefLrcSavePath = downloads;
    info.MusicFile = plugin / "music\\song.mp3";
    info.LinkSection = kSection;
    // This name and the state 7 are markers that a successful download replaces (it sets the state
    // to 2), so a test can tell untouched fields from written ones.
    info.LyricsFile = "unchanged.lrc";
    info.LookupState = 7;
    LyricsInfo = &info;
  }
  // The global is cleared before the object it points to goes away. The two helper objects are
  // freed by hand; either may still be null, which delete accepts.
  void TearDown() override {
    LyricsInfo = nullptr;
    delete info.Http;
    delete info.UrlCoder;
  }

  std::string LinkDb() const { return plugin / "Link.db"; }
  // Checks that a failed request left no trace: both markers from SetUp stand, the download folder
  // is empty, with no partial or temporary file, and Link.db was not even created.
  void ExpectUnchanged() {
    EXPECT_EQ(info.LyricsFile, "unchanged.lrc");
    EXPECT_EQ(info.LookupState, 7);
    EXPECT_TRUE(FilesIn(downloads).empty());
    EXPECT_EQ(GetFileAttributesA(LinkDb().c_str()), INVALID_FILE_ATTRIBUTES);
  }

  // The order of these members matters. The service's initializer reads fixtures.Path(), so
  // fixtures must be declared first; destruction runs in reverse, so the service ends before its
  // folder is removed.
  TTempFolder fixtures, plugin;
  std::string downloads;
  TLocalService service{ServeFixtures(fixtures.Path())};
  TLyricsInfo info;
};

}  // namespace

// The text is encoded byte by byte in its GBK form, so 歌 (B8 E8) becomes %B8%E8. A space becomes
// '+', and even '-' is escaped, as %2D.
TEST_F(OnlineService, UrlEncodeFormEncodesEveryByteButDigitsAndLetters) {
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"歌手甲", "%B8%E8%CA%D6%BC%D7"}, {"A&B C", "A%26B+C"}, {"-", "%2D"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(info.UrlEncode(c.text), c.encoded) << c.text;
  // The fixture does not set UrlCoder, so a non-null pointer here shows that UrlEncode created it.
  EXPECT_NE(info.UrlCoder, nullptr);
}

// Follows one search from the encoded query to the parsed hits, which keep the order of the reply
// with the dropped elements left out.
TEST_F(OnlineService, SearchParsesTheHitsOfAGbkReplyInOrder) {
  std::vector<TSearchInfo> hits = info.SearchLyrics("情歌", "歌手甲");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Id, "101");
  EXPECT_EQ(hits[0].Title, "情歌");
  EXPECT_EQ(hits[0].Singer, "歌手甲");
  EXPECT_EQ(hits[0].By, "上传者");
  EXPECT_EQ(hits[1].Id, "102");
  // The entities are decoded once: "&amp;" becomes "&", and "&lt;" and "&gt;" become angle
  // brackets. In the singer, &#x6B4C; becomes 歌 in the local code page.
  EXPECT_EQ(hits[1].Title, "情歌 & <现场>");
  EXPECT_EQ(hits[1].Singer, "歌手");
  // This element has no "by" attribute at all; a missing attribute reads as empty and does not
  // cost the hit.
  EXPECT_EQ(hits[1].By, "");
  EXPECT_EQ(hits[2].Id, "103");
  EXPECT_EQ(hits[2].Title, "单引号");
  ASSERT_EQ(service.Log().size(), 1u);
  EXPECT_EQ(service.Log()[0],
            "GET /searchlrc.asp?musicname=%C7%E9%B8%E8&singer=%B8%E8%CA%D6%BC%D7 mode=normal");
}

// The expected literals are GBK while the reply is UTF-8, so these comparisons hold only if the
// text was converted by the encoding the reply declares. An empty singer still sends its
// parameter, as "singer=".
TEST_F(OnlineService, SearchConvertsAUtf8ReplyAndSendsAnEmptySinger) {
  std::vector<TSearchInfo> hits = info.SearchLyrics("utf8", "");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Id, "7");
  EXPECT_EQ(hits[0].Title, "情歌");
  EXPECT_EQ(hits[0].Singer, "歌手甲");
  EXPECT_EQ(service.Log().at(0), "GET /searchlrc.asp?musicname=utf8&singer= mode=normal");
}

// "$2A" is read as hexadecimal, 2 * 16 + 10 = 42, so both accepted ids send the same request. The
// number is sent, not the text, which keeps "42&x=1" from adding a parameter to the query.
TEST_F(OnlineService, FetchSendsTheIdInDecimalAndRefusesAnIdThatIsNoNumber) {
  EXPECT_EQ(info.FetchLyricsText("42"), kLyrics);
  EXPECT_EQ(info.FetchLyricsText("$2A"), kLyrics);
  EXPECT_EQ(info.FetchLyricsText("42&x=1"), "");
  EXPECT_EQ(info.FetchLyricsText(""), "");
  std::vector<std::string> log = service.Log();
  // Four calls but two requests: the refused ids did not reach the service.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "GET /GetLrc.asp?lrcid=42 mode=normal");
  EXPECT_EQ(log[1], "GET /GetLrc.asp?lrcid=42 mode=normal");
}

// Runs all 2 * 3 * 2 = 12 combinations. When the file exists, LrcExistsToDo 0 keeps it, 1 saves
// under a numbered name and 2 overwrites it. AutoLinkToMusic 0 adds a link to Link.db, while 1
// leaves the links as they were.
TEST_F(OnlineService, DownloadSavesNamesAndLinksByTheSettings) {
  const std::string name = "歌手甲 - 情歌.lrc";
  const std::string music = info.MusicFile;
  for (bool present : {false, true}) {
    for (int existsToDo : {0, 1, 2}) {
      for (int autoLink : {0, 1}) {
        SCOPED_TRACE("present " + std::to_string(present) + ", LrcExistsToDo " +
                     std::to_string(existsToDo) + ", AutoLinkToMusic " + std::to_string(autoLink));
        // Each round starts from an empty folder and a new Link.db; files left from the round
        // before would change which name is taken.
        for (const std::string& f : FilesIn(downloads)) DeleteFileA((downloads + f).c_str());
        DeleteFileA(LinkDb().c_str());
        // The song already has a first link, which the download must demote.
        WritePrivateProfileStringA(kSection, "MusicFile", music.c_str(), LinkDb().c_str());
        // The "fl" prefix marks the first link and "lk" the others, so after a new link this entry
        // is expected as lk111 with the same value.
        WritePrivateProfileStringA(kSection, "fl111", "C:\\old.lrc", LinkDb().c_str());
        if (present) {
          ASSERT_TRUE(plugin.Write("download\\" + name, "old"));
        }
        info.LrcExistsToDo = existsToDo;
        info.AutoLinkToMusic = autoLink;
        info.LyricsFile = "unchanged.lrc";
        info.LookupState = 7;

        ASSERT_TRUE(info.DownloadLyrics("情歌", "歌手甲", "42"));

        std::string expectedFile = downloads + name;
        std::vector<std::string> expectedFiles = {name};
        // Only here does the saved name differ: the old file keeps its name and content, and the
        // new one gets "(1)".
        if (present && existsToDo == 1) {
          expectedFile = downloads + "歌手甲 - 情歌(1).lrc";
          expectedFiles = {"歌手甲 - 情歌(1).lrc", name};  // in byte order
        }
        EXPECT_EQ(info.LyricsFile, expectedFile);
        EXPECT_EQ(info.LookupState, 2);
        EXPECT_EQ(FilesIn(downloads), expectedFiles);
        // Even when the old file is kept, the download counts as a success: LyricsFile names that
        // file and LookupState is 2, yet its content is still "old".
        const bool kept = present && existsToDo == 0;
        EXPECT_EQ(plugin.Read("download\\" + ExtractFileName(expectedFile)),
                  kept ? "old" : kLyricsCrLf);
        if (present && existsToDo == 1) {
          EXPECT_EQ(plugin.Read("download\\" + name), "old");
        }

        std::map<std::string, std::string> keys = Section(LinkDb(), kSection);
        if (autoLink == 1) {
          EXPECT_EQ(keys, (std::map<std::string, std::string>{{"MusicFile", music},
                                                              {"fl111", "C:\\old.lrc"}}));
        } else {
          // The three keys are MusicFile, the demoted lk111 and the new first link.
          ASSERT_EQ(keys.size(), 3u);
          EXPECT_EQ(keys["MusicFile"], music);
          EXPECT_EQ(keys["lk111"], "C:\\old.lrc");
          // What follows "fl" in the new key is not fixed by this test, so the key is looked up by
          // its prefix.
          auto first = std::find_if(keys.begin(), keys.end(),
                                    [](const auto& k) { return k.first.rfind("fl", 0) == 0; });
          ASSERT_NE(first, keys.end());
          EXPECT_EQ(first->second, expectedFile);
        }
      }
    }
  }
}

// The first download takes the plain name, the next ones (1) and (2). Once every number up to 100
// is in use, a further download fails and does not overwrite anything.
TEST_F(OnlineService, DownloadCountsNumberedNamesUpAndStopsAfterAHundred) {
  info.LrcExistsToDo = 1;
  info.AutoLinkToMusic = 1;
  ASSERT_TRUE(info.DownloadLyrics("情歌", "歌手甲", "42"));
  EXPECT_EQ(info.LyricsFile, downloads + "歌手甲 - 情歌.lrc");
  ASSERT_TRUE(info.DownloadLyrics("情歌", "歌手甲", "42"));
  EXPECT_EQ(info.LyricsFile, downloads + "歌手甲 - 情歌(1).lrc");
  ASSERT_TRUE(info.DownloadLyrics("情歌", "歌手甲", "42"));
  EXPECT_EQ(info.LyricsFile, downloads + "歌手甲 - 情歌(2).lrc");

  // Fills the gap from (3) to (100). With the three files already saved that makes 1 + 100 = 101
  // files, the count checked at the end.
  for (int n = 3; n <= 100; ++n)
    ASSERT_TRUE(plugin.Write("download\\歌手甲 - 情歌(" + std::to_string(n) + ").lrc", "x"));
  // The downloads above changed both fields, so the markers are set again before the one that must
  // fail.
  info.LyricsFile = "unchanged.lrc";
  info.LookupState = 7;
  EXPECT_FALSE(info.DownloadLyrics("情歌", "歌手甲", "42"));
  EXPECT_EQ(info.LyricsFile, "unchanged.lrc");
  EXPECT_EQ(info.LookupState, 7);
  EXPECT_EQ(FilesIn(downloads).size(), 101u);  // no new file, no temporary left behind
}

// LrcDownloadToPath 1 saves into the folder of MusicFile, and ChiefLrcSavePath is not used.
TEST_F(OnlineService, DownloadBesideTheSongWhenAsked) {
  info.LrcDownloadToPath = 1;
  ASSERT_TRUE(info.DownloadLyrics("情歌", "歌手甲", "42"));
  EXPECT_EQ(info.LyricsFile, plugin / "music\\歌手甲 - 情歌.lrc");
  EXPECT_EQ(plugin.Read("music\\歌手甲 - 情歌.lrc"), kLyricsCrLf);
}

// Each case sets the service to one kind of bad reply. In the 404 case the service behaves
// normally and only the id 9 has no file. The oversized body is 1048577 bytes, one more than 1 MiB
// (1048576).
TEST_F(OnlineService, FailedRepliesWriteNothingAndChangeNothing) {
  struct Case {
    const char* label;
    const char* mode;
    const char* arg;
    const char* id;
  } cases[] = {
      {"404", "normal", "", "9"},         {"500", "status", "500", "42"},
      {"302", "status", "302", "42"},     {"empty body", "empty", "", "42"},
      {"over 1 MiB", "huge", "1048577", "42"},
      {"slower than the time-out", "delay", "4", "42"},
      {"stalls in the body", "stall", "4", "42"},
      {"cut short in the body", "cut", "", "42"},
      {"not HTTP", "garbage", "", "42"},  {"closes at once", "close", "", "42"},
  };
  // The client is put in place beforehand so that the requests use this short time-out, which the
  // delay and stall cases must outlast. TearDown frees it.
  info.Http = new THttpClient();
  info.Http->SetTimeout(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(service.SetMode(c.mode, c.arg));
    EXPECT_FALSE(info.DownloadLyrics("情歌", "歌手甲", c.id));
    // In normal mode the search would succeed with the default fixture, so it is tried only where
    // the service itself misbehaves.
    if (std::string(c.mode) != "normal") {
      EXPECT_TRUE(info.SearchLyrics("情歌", "歌手甲").empty());
    }
    ExpectUnchanged();
    // Restores the markers, so that one failing case does not make the later ones fail too.
    info.LyricsFile = "unchanged.lrc";
    info.LookupState = 7;
  }
}

TEST_F(OnlineService, ARefusedConnectionWritesNothing) {
  info.LyricsServiceUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  EXPECT_FALSE(info.DownloadLyrics("情歌", "歌手甲", "42"));
  EXPECT_TRUE(info.SearchLyrics("情歌", "歌手甲").empty());
  ExpectUnchanged();
}

// Characters that Windows forbids in file names, separators among them, each become '_', so title
// and singer cannot lead out of the folder.
TEST_F(OnlineService, HostileNamesStayInsideTheDownloadFolder) {
  TTempFolder outside;
  // The save folder lies two levels down, so a name that climbed with "..\.." would land inside
  // the temporary folder, where the checks at the end would see it.
  info.ChiefLrcSavePath = outside / "a\\b\\";
  ASSERT_TRUE(outside.Write("a\\b\\keep", ""));
  const std::string folder = info.ChiefLrcSavePath;
  // For example, the singer "..\.." becomes ".._..", giving ".._.. - x.lrc", and the six
  // characters *?"<>| become six underscores. "CON" needs no change, since the " - " keeps it from
  // being the whole base name.
  struct Case {
    const char* title;
    const char* singer;
    const char* saved;  // null: refused
  } cases[] = {
      {"x", "..\\..", ".._.. - x.lrc"},
      {"..\\..\\x", "s", "s - .._.._x.lrc"},
      {"b", "a:b", "a_b - b.lrc"},
      {"CON", "", " - CON.lrc"},
      {"t", "CON", "CON - t.lrc"},
      {"\xB1\x5C", "\xB1\x5C", "\xB1\x5C - \xB1\x5C.lrc"},  // trail byte 0x5C is no separator
      {"x/y", "*?\"<>|", "______ - x_y.lrc"},
  };
  info.AutoLinkToMusic = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "refused");
    info.LyricsFile = "unchanged.lrc";
    bool ok = info.DownloadLyrics(c.title, c.singer, "42");
    if (!c.saved) {
      EXPECT_FALSE(ok);
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(info.LyricsFile, folder + c.saved);
    EXPECT_EQ(outside.Read("a\\b\\" + std::string(c.saved)), kLyricsCrLf);
  }
  // Each level must hold nothing but the next folder; an escaped file would show up as an extra
  // name.
  EXPECT_EQ(FilesIn(outside.Path()), (std::vector<std::string>{"a"}));
  EXPECT_EQ(FilesIn(outside / "a\\"), (std::vector<std::string>{"b"}));
}

TEST_F(OnlineService, DotsAndSpacesThatEndASingerOrTitleStayInTheName) {
  struct Case {
    const char* title;
    const char* singer;
    const char* saved;
  } cases[] = {
      {"Wait...", "SINGER", "SINGER - Wait....lrc"},
      {"Wait ", "SINGER", "SINGER - Wait .lrc"},
      {"t", "S. ", "S.  - t.lrc"},
      {"Wait. .", "\xB8\xE8", "\xB8\xE8 - Wait. ..lrc"},
  };
  info.AutoLinkToMusic = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    ASSERT_TRUE(info.DownloadLyrics(c.title, c.singer, "42"));
    EXPECT_EQ(info.LyricsFile, downloads + c.saved);
    EXPECT_EQ(plugin.Read("download\\" + std::string(c.saved)), kLyricsCrLf);
  }
  EXPECT_EQ(FilesIn(downloads).size(), std::size(cases));
}

// The service URL names a host that cannot be resolved, so a request can succeed only if the proxy
// takes it and passes it on to the local service.
TEST_F(OnlineService, RequestsGoThroughTheProxyOnlyWhileItIsSwitchedOn) {
  TServiceOptions options;
  options.Role = "proxy";
  options.UpstreamPort = service.Port();
  options.User = "oruma";
  options.Password = "p@ss w0rd";
  TLocalService proxy(options);
  ASSERT_NE(proxy.Port(), 0) << proxy.StartError();
  info.LyricsServiceUrl = kUnresolvableUrl;
  info.UseProxy = 1;
  info.ProxyHost = "127.0.0.1";
  info.ProxyPort = std::to_string(proxy.Port());
  info.ProxyUser = "oruma";
  info.ProxyPassword = "p@ss w0rd";

  EXPECT_EQ(info.SearchLyrics("情歌", "歌手甲").size(), 3u);
  ASSERT_TRUE(info.DownloadLyrics("情歌", "歌手甲", "42"));
  std::vector<std::string> through = proxy.Log();
  ASSERT_FALSE(through.empty());
  EXPECT_NE(through.back().find("GetLrc.asp?lrcid=42 auth=ok"), std::string::npos)
      << through.back();
  // The password must not appear in clear in anything the proxy logged.
  for (const std::string& line : through) EXPECT_EQ(line.find("p@ss"), std::string::npos);
  EXPECT_EQ(service.Log().size(), 2u);  // the proxy handed both requests on

  info.UseProxy = 0;  // switched off: the unresolvable host is tried directly, and fails
  EXPECT_TRUE(info.SearchLyrics("情歌", "歌手甲").empty());
  EXPECT_EQ(info.FetchLyricsText("42"), "");
  // An unchanged count shows that the two failed calls did not go through the proxy.
  EXPECT_EQ(proxy.Log().size(), through.size());

  info.UseProxy = 1;
  info.ProxyPassword = "wrong";
  EXPECT_TRUE(info.SearchLyrics("情歌", "歌手甲").empty());
  // Looks only at lines logged since the correct password was last used; none of them may show an
  // accepted login.
  for (size_t i = through.size(); i < proxy.Log().size(); ++i)
    EXPECT_EQ(proxy.Log()[i].find("auth=ok"), std::string::npos) << proxy.Log()[i];

  size_t before = proxy.Log().size();
  // The right password is back, so the port alone can make these searches fail. "0" and "65536"
  // lie just outside 1 to 65535; the others hold a letter, a space or a sign.
  info.ProxyPassword = "p@ss w0rd";
  for (const char* port : {"80a", "0", "65536", " 80", "-1"}) {
    info.ProxyPort = port;
    EXPECT_TRUE(info.SearchLyrics("情歌", "歌手甲").empty()) << port;
  }
  EXPECT_EQ(proxy.Log().size(), before);  // a port that is no number sends nothing
  EXPECT_EQ(service.Log().size(), 2u);
}

// --- connectivity probe ------------------------------------------------------

namespace {

// What FakeSendEcho saw in its latest call. Tests assign {} before a probe, so that calls counts
// that probe alone.
struct TEchoCall {
  int calls = 0;
  std::string data;
  UCHAR ttl = 0;
  DWORD timeout = 0;
  DWORD replySize = 0;
};
TEchoCall gEcho;
// Looks up an exported function as type T, which must match its real signature and calling
// convention. The step through void (*)() converts between function pointer types without a
// compiler warning. An unknown name gives null, which the caller must check.
template <typename T>
T Function(HMODULE module, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Selects the answer FakeSendEcho gives; a test sets it before each probe.
enum class TFakeReply { Echo, TimeOut, WrongData, DataOutsideBuffer, ErrorStatus } gFakeReply;

// Has the signature of IcmpSendEcho and, like it, returns the number of replies. It records the
// arguments, then builds a reply in the caller's buffer: the ICMP_ECHO_REPLY record with the
// echoed bytes right behind it.
DWORD WINAPI FakeSendEcho(HANDLE, ULONG, void* data, WORD size, void* options, void* reply,
                          DWORD replySize, DWORD timeout) {
  ++gEcho.calls;
  // The payload comes with a length and need not be NUL-ended, so it is copied by size.
  gEcho.data.assign(static_cast<const char*>(data), size);
  gEcho.ttl = options ? static_cast<IP_OPTION_INFORMATION*>(options)->Ttl : 0;
  gEcho.timeout = timeout;
  gEcho.replySize = replySize;
  // No reply means a count of 0 and an untouched buffer.
  if (gFakeReply == TFakeReply::TimeOut) return 0;
  auto* record = static_cast<ICMP_ECHO_REPLY*>(reply);
  char* echoed = static_cast<char*>(reply) + sizeof(ICMP_ECHO_REPLY);
  std::memcpy(echoed, data, size);
  if (gFakeReply == TFakeReply::WrongData) echoed[0] = 'X';
  // The function still returns 1 for an error status, so the probe has to look at Status as well
  // as the count.
  record->Status = gFakeReply == TFakeReply::ErrorStatus ? IP_REQ_TIMED_OUT : IP_SUCCESS;
  record->DataSize = size;
  // The right bytes are in the buffer, but Data points elsewhere. The probe must reject a pointer
  // outside its own buffer.
  record->Data = gFakeReply == TFakeReply::DataOutsideBuffer ? static_cast<void*>(&gEcho) : echoed;
  return 1;
}

}  // namespace

// Uses the system's own library, so it shows that the function types and the reply layout match
// the real interface, which the fake cannot show.
TEST_F(OnlineService, ProbeAnswersTrueFor127001WithTheRealEchoFunctions) {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  // The full path keeps the DLL search order from picking another file of that name.
  HMODULE icmp = LoadLibraryA((std::string(system) + "\\icmp.dll").c_str());
  ASSERT_NE(icmp, nullptr);
  auto create = Function<TIcmpCreateFile>(icmp, "IcmpCreateFile");
  auto close = Function<TIcmpCloseHandle>(icmp, "IcmpCloseHandle");
  info.IcmpSendEcho = Function<TIcmpSendEcho>(icmp, "IcmpSendEcho");
  ASSERT_TRUE(create && close && info.IcmpSendEcho);
  info.IcmpHandle = create();
  ASSERT_NE(info.IcmpHandle, INVALID_HANDLE_VALUE);
  info.ProbeHost = "127.0.0.1";
  EXPECT_TRUE(info.TestConnection());
  info.ProbeHost = "localhost";  // a name, resolved first
  EXPECT_TRUE(info.TestConnection());
  // The handle is closed before the library is released, as the close function lies in that
  // library.
  close(info.IcmpHandle);
  FreeLibrary(icmp);
}

TEST_F(OnlineService, ProbeSendsTheEchoAsSpecifiedAndChecksTheReply) {
  // A dummy handle will do: the fake ignores it, and the probe only needs one that is not null.
  info.IcmpHandle = reinterpret_cast<HANDLE>(1);
  info.IcmpSendEcho = &FakeSendEcho;
  info.ProbeHost = "127.0.0.1";
  struct Case {
    TFakeReply reply;
    bool expected;
  } cases[] = {
      {TFakeReply::Echo, true},
      {TFakeReply::TimeOut, false},
      {TFakeReply::WrongData, false},
      {TFakeReply::DataOutsideBuffer, false},
      {TFakeReply::ErrorStatus, false},
  };
  for (const Case& c : cases) {
    gFakeReply = c.reply;
    gEcho = {};
    EXPECT_EQ(info.TestConnection(), c.expected) << static_cast<int>(c.reply);
    // One call in the failing cases too: the probe does not try again.
    EXPECT_EQ(gEcho.calls, 1);
    EXPECT_EQ(gEcho.data, "Orvex Ping32 Sending Message.");
    EXPECT_EQ(gEcho.ttl, 64);
    EXPECT_EQ(gEcho.timeout, 500u);
    EXPECT_EQ(gEcho.replySize, 108u);
  }
}

// Takes away one precondition at a time: first the address, then the echo function, then the
// handle. The call count stays 0 throughout, so each is checked before anything is sent.
TEST_F(OnlineService, ProbeSendsNothingWithoutAnAddressOrEchoFunctions) {
  info.IcmpHandle = reinterpret_cast<HANDLE>(1);
  info.IcmpSendEcho = &FakeSendEcho;
  gFakeReply = TFakeReply::Echo;
  gEcho = {};
  // The second host has a first label of 64 characters, one over the DNS limit of 63, so it cannot
  // be resolved.
  for (std::string host : {std::string(), std::string(64, 'x') + ".oruma.test"}) {
    info.ProbeHost = host;
    EXPECT_FALSE(info.TestConnection());
  }
  EXPECT_EQ(gEcho.calls, 0);
  info.ProbeHost = "127.0.0.1";
  info.IcmpSendEcho = nullptr;
  EXPECT_FALSE(info.TestConnection());
  info.IcmpSendEcho = &FakeSendEcho;
  info.IcmpHandle = nullptr;
  EXPECT_FALSE(info.TestConnection());
  EXPECT_EQ(gEcho.calls, 0);
}

namespace {

HANDLE echoEntered = nullptr, echoGoOn = nullptr;
int closes = 0;

DWORD WINAPI SlowSendEcho(HANDLE, ULONG, void*, WORD, void*, void*, DWORD, DWORD) {
  SetEvent(echoEntered);
  WaitForSingleObject(echoGoOn, 10000);
  return 0;  // no reply
}

DWORD WINAPI RunProbe(void* probe) { return static_cast<TProbe*>(probe)->Run() ? 1 : 0; }

BOOL WINAPI CountingClose(HANDLE) {
  ++closes;
  return TRUE;
}

}  // namespace

TEST_F(OnlineService, AProbeStillOutKeepsTheEchoHandleOpenUntilItEnds) {
  info.IcmpHandle = reinterpret_cast<HANDLE>(1);
  info.IcmpSendEcho = &SlowSendEcho;
  info.ProbeHost = "127.0.0.1";
  echoEntered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  echoGoOn = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  closes = 0;
  std::optional<TProbe> probe = ProbeRequest(info);
  ASSERT_TRUE(probe);
  HANDLE thread = CreateThread(nullptr, 0, &RunProbe, &*probe, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(echoEntered, 10000), WAIT_OBJECT_0);
  ReleaseEchoHandle(info.IcmpHandle, &CountingClose);  // shut-down, with the echo out
  EXPECT_EQ(closes, 0);
  SetEvent(echoGoOn);
  ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  CloseHandle(thread);
  EXPECT_EQ(closes, 0) << "the probe still exists";
  probe.reset();
  EXPECT_EQ(closes, 1);
  ReleaseEchoHandle(reinterpret_cast<HANDLE>(2), &CountingClose);  // none out: closed at once
  EXPECT_EQ(closes, 2);
  CloseHandle(echoEntered);
  CloseHandle(echoGoOn);
}

// IcmpCreateFile may hand a later load of the library the value of a handle an
// earlier load closed: that load's probes must leave the new handle open.
TEST_F(OnlineService, AHandleValueALaterLoadGetsAgainIsNotClosedByItsProbes) {
  const HANDLE handle = reinterpret_cast<HANDLE>(3);
  info.IcmpHandle = handle;
  info.IcmpSendEcho = &FakeSendEcho;
  info.ProbeHost = "127.0.0.1";
  gFakeReply = TFakeReply::Echo;
  closes = 0;
  std::optional<TProbe> probe = ProbeRequest(info);
  ASSERT_TRUE(probe);
  ReleaseEchoHandle(handle, &CountingClose);  // the earlier load shuts down, its probe out
  EXPECT_EQ(closes, 0);
  probe.reset();
  EXPECT_EQ(closes, 1);

  for (int i = 0; i < 2; ++i) EXPECT_TRUE(info.TestConnection()) << i;
  EXPECT_EQ(closes, 1) << "the later load's handle stays open";
  ReleaseEchoHandle(handle, &CountingClose);  // its own shut-down
  EXPECT_EQ(closes, 2);
}

// The dialogs empty their list for a reply without hits, and keep it and say
// so for a reply that failed: the two must read apart.
TEST_F(OnlineService, ASearchReplyThatFailedReadsApartFromOneWithoutHits) {
  struct Case {
    const char* mode;
    const char* arg;
    bool read;
    size_t hits;
  } cases[] = {
      {"normal", "", true, 3},  {"empty", "", true, 0},  {"status", "500", false, 0},
      {"garbage", "", false, 0}, {"close", "", false, 0}, {"cut", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(service.SetMode(c.mode, c.arg));
    std::vector<TSearchInfo> hits{TSearchInfo{}};
    EXPECT_EQ(ReadSearchReply(info, SearchRequest(info, "情歌", "歌手甲").Run(), hits), c.read);
    EXPECT_EQ(hits.size(), c.hits);
  }
}
