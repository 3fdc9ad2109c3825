// The automatic lookup end to end: the real probe against 127.0.0.1, a
// catalogue in memory, the local lyrics service over HTTP, the saved file and
// its link in Link.db; the requests go off and answer through a window, as
// the lyrics window's do.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HttpClient.h"
#include "core/LyricsInfo.h"
#include "core/OnlineRequests.h"
#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/LyricsReader.h"
#include "tools/lyricsd/LocalService.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testplayer/ProcessThreads.h"
#include "tools/testplayer/WindowClasses.h"
#include "tools/testsupport/EchoReply.h"
#include "tools/testsupport/TempFolder.h"
#include "window/LookupRequests.h"
#include "window/TrackChange.h"

namespace {

int dialogRequests = 0;  // WM_LRC_DOWNLOAD received

// Stands in for the lyrics window: hands the answers on, counts the requests
// for the download dialog.
LRESULT CALLBACK AnswerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == OnlineAnswerMessage) {
    DeliverOnlineAnswer(wParam);
    return 0;
  }
  if (msg == WM_LRC_DOWNLOAD) ++dialogRequests;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// GetProcAddress returns a pointer without the real signature, so T has to match the function
// exactly; a wrong T still compiles.
template <typename T>
T Function(HMODULE module, const char* name) {
  return reinterpret_cast<T>(GetProcAddress(module, name));
}

class TrackChangeOnline : public testing::Test {
 protected:
  void SetUp() override {
    fixtures.Write("search\\default.xml",
                   "<?xml version=\"1.0\" encoding=\"gb2312\"?><result>"
                   "<info id=\"1001\" title=\"晨光\" singer=\"演示乐队\" by=\"oruma\"/></result>");
    fixtures.Write("lrc\\1001.lrc", "[ti:晨光]\n[00:01.00]窗外的天慢慢亮了\n[00:03.00]风\n");
    TServiceOptions options;
    options.Fixtures = fixtures.Path();
    service = std::make_unique<TLocalService>(options);
    ASSERT_NE(service->Port(), 0) << service->StartError();

    info = new TLyricsInfo();  // never freed, as the library's own
    LyricsInfo = info;
    info->PlayerKind = 2;
    info->ModuleFile = plugin / "OrumaLyrics.dll";
    info->MainIniFile = plugin / "SetInfo\\OrumaLyrics.ini";
    info->ChiefLrcSavePath = plugin / "download\\";
    plugin.Write("download\\keep", "");
    plugin.Write("SetInfo\\keep", "");
    info->LyricsServiceUrl = service->BaseUrl();
    info->ProbeHost = "127.0.0.1";
    icmp = LoadLibraryA("icmp.dll");
    info->IcmpSendEcho = Function<TIcmpSendEcho>(icmp, "IcmpSendEcho");
    info->IcmpHandle = Function<TIcmpCreateFile>(icmp, "IcmpCreateFile")();

    TCatalogBuilder catalogue;
    catalogue.Add(1001, "晨光", "演示乐队", "oruma");
    catalogue.Add(2001, "另一首歌", "别的歌手", "oruma");
    info->LyricsReader = new TLyricsReader(plugin / "db\\");
    info->LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
    music.Write("演示乐队 - 晨光.mp3", std::string(64, '\0'));
    RegisterClassOnce("OrumaAnswerWindow", &AnswerWindowProc);
    answers = CreateWindowExA(0, "OrumaAnswerWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              ProgramInstance(), nullptr);
    host = std::make_unique<TLookupRequests>(answers);
  }

  void TearDown() override {
    host.reset();
    if (answers) DestroyWindow(answers);
    if (info && info->IcmpHandle) Function<TIcmpCloseHandle>(icmp, "IcmpCloseHandle")(info->IcmpHandle);
  }

  // One track check and the rest of its lookup, as the answers come.
  bool Check() {
    const bool worked = CheckTrackChange(*host);
    EXPECT_TRUE(PumpUntil([] { return !LookupWaiting(); }, 30000));
    return worked;
  }

  // Counts log lines, not occurrences: each line that contains the text adds one. A shorter text
  // such as "lrcid=" counts the requests for any id.
  int Requests(const std::string& what) const {
    int n = 0;
    for (const std::string& line : service->Log()) n += line.find(what) != std::string::npos;
    return n;
  }

  TTempFolder fixtures, plugin, music;
  std::unique_ptr<TLocalService> service;
  TLyricsInfo* info = nullptr;
  HMODULE icmp = nullptr;
  HWND answers = nullptr;
  std::unique_ptr<TLookupRequests> host;
};

}  // namespace

TEST_F(TrackChangeOnline, DownloadsSavesLinksAndLoadsTheCataloguesHit) {
  info->HostFileName.Set(music / "演示乐队 - 晨光.mp3");
  ASSERT_TRUE(Check());
  const std::string saved = plugin / "download\\演示乐队 - 晨光.lrc";
  EXPECT_EQ(info->LyricsFile, saved);
  EXPECT_EQ(plugin.Read("download\\演示乐队 - 晨光.lrc"),
            "[ti:晨光]\r\n[00:01.00]窗外的天慢慢亮了\r\n[00:03.00]风\r\n");
  EXPECT_EQ(Requests("lrcid=1001"), 1);
  EXPECT_EQ(info->LookupState, 0);
  bool found = false;
  for (const TLyricsList& line : info->LyricsLines) found |= line.Text == "窗外的天慢慢亮了";
  EXPECT_TRUE(found);

  // Link.db now names the file for the song: the next lookup needs no network.
  char value[MAX_PATH] = "";
  EXPECT_GT(GetPrivateProfileStringA(info->LinkSection.c_str(), "MusicFile", "", value, MAX_PATH,
                                     (plugin / "Link.db").c_str()),
            0u);
  info->MusicFile.clear();
  Check();
  EXPECT_EQ(info->LyricsFile, saved);
  EXPECT_EQ(Requests("lrcid="), 1);
}

TEST_F(TrackChangeOnline, AFailingProbeSendsNoRequestAtAll) {
  const std::string hosts[] = {
      std::string(64, 'x') + ".oruma.test",  // never resolved, never sent
      "",                                    // none configured
  };
  for (const std::string& host : hosts) {
    SCOPED_TRACE("probe host \"" + host + "\"");
    info->ProbeHost = host;
    info->MusicFile.clear();
    info->HostFileName.Set(music / "演示乐队 - 晨光.mp3");
    Check();
    EXPECT_EQ(info->LyricsFile, "");
    EXPECT_TRUE(service->Log().empty());
    EXPECT_FALSE(PumpUntil([this] { return !service->Log().empty(); }, 300));
  }
}

TEST_F(TrackChangeOnline, AServerErrorEndsTheLookupOnceAndAsksForTheDialog) {
  ASSERT_TRUE(service->SetMode("status", "500"));
  info->LyricsWnd = answers;
  dialogRequests = 0;
  info->HostFileName.Set(music / "演示乐队 - 晨光.mp3");
  Check();
  const size_t requests = service->Log().size();
  EXPECT_GE(requests, 1u);
  for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(Check());
  EXPECT_EQ(service->Log().size(), requests) << "a failed lookup is not retried on every tick";
  EXPECT_TRUE(PumpUntil([] { return dialogRequests > 0; }));
  PumpMessages(50);  // no second request follows
  EXPECT_EQ(dialogRequests, 1);
}

TEST_F(TrackChangeOnline, AServerThatNeverAnswersOrDripsCostsOneDownloadThatIsGivenUp) {
  // Three hits for the song, one for each match pass.
  TCatalogBuilder catalogue;
  catalogue.Add(1001, "晨光", "演示乐队", "oruma");
  catalogue.Add(1002, "晨光", "演示乐队乐队", "oruma");
  catalogue.Add(1003, "晨光", "别的歌手", "oruma");
  info->LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
  ASSERT_EQ(info->LyricsReader->Search("晨光", "演示乐队").size(), 3u);
  for (const char* mode : {"silent", "drip"}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(service->SetMode(mode));
    const size_t before = service->Log().size();
    info->MusicFile.clear();
    info->HostFileName.Set(music / "演示乐队 - 晨光.mp3");
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(Check());
    // The request's own limit ends it (OnlineTimedOut below); the bound here
    // only catches a hang, well above the limit on however busy a machine.
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_LT(took, 3 * THttpClient::kDefaultLimit);
    EXPECT_EQ(service->Log().size() - before, 1u) << "no further connection after a failed download";
    EXPECT_EQ(info->LookupState, 0);
    EXPECT_EQ(info->LyricsFile, "");
    EXPECT_TRUE(info->OnlineTimedOut);
  }
}

TEST_F(TrackChangeOnline, AHitWhoseTextIsEmptyIsFollowedByTheNextMatchingHit) {
  // Two hits with the song's title and singer: the first one's text is empty.
  fixtures.Write("lrc\\2001.lrc", "");
  fixtures.Write("lrc\\2002.lrc", "[00:01.00]第二份歌词\n");
  TCatalogBuilder catalogue;
  catalogue.Add(2001, "晨光", "演示乐队", "oruma");
  catalogue.Add(2002, "晨光", "演示乐队", "网友甲");
  info->LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
  info->LyricsWnd = answers;
  dialogRequests = 0;
  info->HostFileName.Set(music / "演示乐队 - 晨光.mp3");
  ASSERT_TRUE(Check());
  EXPECT_EQ(Requests("lrcid=2001"), 1);
  EXPECT_EQ(Requests("lrcid=2002"), 1);
  EXPECT_EQ(info->LyricsFile, plugin / "download\\演示乐队 - 晨光.lrc");
  EXPECT_EQ(plugin.Read("download\\演示乐队 - 晨光.lrc"), "[00:01.00]第二份歌词\r\n");
  PumpMessages(50);
  EXPECT_EQ(dialogRequests, 0);
}

// Hundreds of song changes against a server that accepts and never answers:
// the lookups' threads stay within their bound (a request worked on and the
// thread its time limit leaves, for each of kOnlineRequestThreads), and when
// the songs settle on one whose answer comes, it is that song's lyrics that
// show, nothing of the songs before.
TEST_F(TrackChangeOnline, FastSongChangesAgainstASilentServerHoldFewThreadsAndShowOnlyTheLastSong) {
  fixtures.Write("lrc\\2001.lrc", "[ti:另一首歌]\n[00:01.00]另一首歌的一行\n");
  music.Write("别的歌手 - 另一首歌.mp3", std::string(64, '\0'));
  const std::string songs[] = {music / "演示乐队 - 晨光.mp3", music / "别的歌手 - 另一首歌.mp3"};
  ASSERT_TRUE(service->SetMode("silent"));
  const int before = ProcessThreads();
  int most = 0;
  for (int change = 0; change < 300; ++change) {
    info->HostFileName.Set(songs[change % 2]);
    CheckTrackChange(*host);
    PumpMessages(5);  // the probes' answers come meanwhile; fetches go out
    most = std::max(most, ProcessThreads() - before);
  }
  EXPECT_GT(Requests("lrcid="), 0) << "fetches went out";
  EXPECT_LE(most, 2 * kOnlineRequestThreads);

  ASSERT_TRUE(service->SetMode("normal"));
  info->HostFileName.Set(songs[1]);
  CheckTrackChange(*host);
  info->HostFileName.Set(songs[0]);
  CheckTrackChange(*host);
  ASSERT_TRUE(PumpUntil([this] { return !LookupWaiting(); }, 4 * THttpClient::kDefaultLimit));
  EXPECT_EQ(info->MusicFile, songs[0]);
  EXPECT_EQ(info->LyricsFile, plugin / "download\\演示乐队 - 晨光.lrc");
  bool own = false, other = false;
  for (const TLyricsList& line : info->LyricsLines) {
    own |= line.Text == "窗外的天慢慢亮了";
    other |= line.Text == "另一首歌的一行";
  }
  EXPECT_TRUE(own);
  EXPECT_FALSE(other);
  PumpMessages(300);  // nothing more comes of the songs before
  EXPECT_EQ(info->LyricsFile, plugin / "download\\演示乐队 - 晨光.lrc");
  EXPECT_EQ(plugin.Read("download\\别的歌手 - 另一首歌.lrc"), "")
      << "nothing of the song before is saved";
}

namespace {

// The lookup's own requests, but none can be started (as when no thread is to
// be had): here for want of a window to answer through. The probe answers
// online at once, so the fetch is the request that cannot go.
class TUnsentRequests : public TLookupRequests {
 public:
  TUnsentRequests() : TLookupRequests(nullptr) {}
  void Probe(std::function<void(bool online)> done) override { done(true); }
};

}  // namespace

TEST_F(TrackChangeOnline, AFetchThatCannotBeSentEndsTheLookupAndAsksForTheDialog) {
  info->LyricsWnd = answers;
  dialogRequests = 0;
  info->HostFileName.Set(music / "演示乐队 - 晨光.mp3");
  TUnsentRequests unsent;
  ASSERT_TRUE(CheckTrackChange(unsent));
  EXPECT_FALSE(LookupWaiting()) << "the lookup is over";
  EXPECT_TRUE(PumpUntil([] { return dialogRequests > 0; }));
  EXPECT_EQ(info->LyricsFile, "");
  EXPECT_TRUE(service->Log().empty());
  EXPECT_FALSE(CheckTrackChange(unsent)) << "nothing is tried again on the next tick";
  PumpMessages(50);
  EXPECT_EQ(dialogRequests, 1);
}

namespace {

std::atomic<int> echoes{0};

// An echo answered at once, counted: what went out on the wire.
DWORD WINAPI CountedEcho(HANDLE, ULONG, void* data, WORD size, void*, void* reply, DWORD, DWORD) {
  ++echoes;
  return AnswerEcho(data, size, reply);
}

}  // namespace

// Every request thread is busy when one song's lookup asks for its probe and
// another song begins: the skipped song's probe, still waiting its turn, is
// never sent; the song playing gets its lyrics.
TEST_F(TrackChangeOnline, ASkippedSongsProbeStillWaitingToBeSentIsNeverSent) {
  music.Write("别的歌手 - 另一首歌.mp3", std::string(64, '\0'));
  fixtures.Write("lrc\\2001.lrc", "[ti:另一首歌]\n[00:01.00]另一首歌的一行\n");
  info->IcmpSendEcho = &CountedEcho;
  echoes = 0;
  HANDLE goOn = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  for (int i = 0; i < kOnlineRequestThreads; ++i)
    ASSERT_NE(StartOnlineRequest(answers, [goOn] { WaitForSingleObject(goOn, 30000); }, [] {}), 0u);
  info->HostFileName.Set(music / "演示乐队 - 晨光.mp3");
  ASSERT_TRUE(CheckTrackChange(*host));
  info->HostFileName.Set(music / "别的歌手 - 另一首歌.mp3");
  ASSERT_TRUE(CheckTrackChange(*host));
  EXPECT_EQ(echoes, 0) << "both probes wait their turn";
  SetEvent(goOn);
  ASSERT_TRUE(PumpUntil([] { return !LookupWaiting(); }, 30000));
  EXPECT_TRUE(PumpUntil([] { return OnlineRequestsOut() == 0; }, 30000));
  CloseHandle(goOn);
  EXPECT_EQ(echoes, 1) << "only the song playing was probed for";
  EXPECT_EQ(info->LyricsFile, plugin / "download\\别的歌手 - 另一首歌.lrc");
  EXPECT_EQ(Requests("lrcid=1001"), 0);
}
