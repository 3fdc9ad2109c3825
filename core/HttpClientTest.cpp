// The HTTP client on its own, against our local lyrics service on 127.0.0.1.
#include "core/HttpClient.h"

#include <gtest/gtest.h>

#include "tools/lyricsd/LocalService.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Options with only the folder set, so the service can be built straight from a member
// initializer.
TServiceOptions ServeFixtures(const std::string& folder) {
  TServiceOptions o;
  o.Fixtures = folder;
  return o;
}

// Google Test makes a new fixture for each test, so a mode, time-out or proxy set in one test does
// not reach the next.
class HttpClient : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixtures.Write("lrc\\1.lrc", "0123456789"));
    // Port 0 means the service did not start; the fatal assertion then keeps the test body from
    // running.
    ASSERT_NE(service.Port(), 0) << service.StartError();
  }
  std::string Lyrics() const { return service.BaseUrl() + "GetLrc.asp?lrcid=1"; }

  // Declared before the service, whose initializer reads its path; destruction runs in reverse, so
  // the service goes before its folder.
  TTempFolder fixtures;
  TLocalService service{ServeFixtures(fixtures.Path())};
  THttpClient client;
};

}  // namespace

TEST_F(HttpClient, ReadsABodyUpToItsCapAndRefusesALargerOne) {
  // The cap is inclusive: the fixture's 10 bytes pass with 10 and fail with 9, and the failure
  // hands back no partial body.
  THttpReply reply = client.Get(Lyrics(), 10);
  EXPECT_TRUE(reply.Ok) << reply.Error;
  EXPECT_EQ(reply.Status, 200u);
  EXPECT_EQ(reply.Body, "0123456789");
  reply = client.Get(Lyrics(), 9);
  EXPECT_FALSE(reply.Ok);
  EXPECT_EQ(reply.Body, "");
}

TEST_F(HttpClient, ReportsTheStatusOfAFailedRequest) {
  // SetUp writes no file for id 2. A refusal by the server still carries its status, unlike a
  // request that got no reply.
  THttpReply reply = client.Get(service.BaseUrl() + "GetLrc.asp?lrcid=2", 100);
  EXPECT_FALSE(reply.Ok);
  EXPECT_EQ(reply.Status, 404u);
  EXPECT_EQ(reply.Error, "HTTP status 404");
}

TEST_F(HttpClient, ABodyCutShortOfItsLengthIsAFailure) {
  ASSERT_TRUE(service.SetMode("cut"));
  THttpReply reply = client.Get(Lyrics(), 100);
  EXPECT_FALSE(reply.Ok);
  EXPECT_EQ(reply.Body, "");
}

TEST_F(HttpClient, TakesOnlyHttpAddresses) {
  for (const char* url :
       {"https://127.0.0.1/", "ftp://127.0.0.1/", "file:///c:/x", "no address", ""}) {
    THttpReply reply = client.Get(url, 100);
    EXPECT_FALSE(reply.Ok) << url;
    EXPECT_EQ(reply.Error, "not an http:// address") << url;
  }
  EXPECT_TRUE(service.Log().empty());
}

TEST_F(HttpClient, GivesUpOnAServerSlowerThanItsTimeOut) {
  client.SetTimeout(3000);
  ASSERT_TRUE(service.SetMode("delay", "1"));
  EXPECT_TRUE(client.Get(Lyrics(), 100).Ok);
  client.SetTimeout(500);
  // Still shorter than the default 8000 ms limit, so the 500 ms time-out is what ends this
  // request.
  ASSERT_TRUE(service.SetMode("delay", "3"));
  THttpReply reply = client.Get(Lyrics(), 100);
  EXPECT_FALSE(reply.Ok);
  EXPECT_EQ(reply.Status, 0u) << reply.Error;
}

TEST_F(HttpClient, GivesUpWithinItsLimitOnAServerThatNeverAnswersOrDrips) {
  client.SetLimit(1500);
  for (const char* mode : {"silent", "drip"}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(service.SetMode(mode));
    const ULONGLONG start = GetTickCount64();
    THttpReply reply = client.Get(Lyrics(), 100);
    // Several times the limit, and still below the 10 s a receive may take
    // alone: only the limit ends a silent server's request this soon.
    EXPECT_LT(GetTickCount64() - start, 4 * 1500u);
    EXPECT_FALSE(reply.Ok);
    EXPECT_TRUE(reply.TimedOut);
    EXPECT_EQ(reply.Body, "");
  }
  // The mode stays set between requests, so it must be put back before the client can be tried
  // again.
  ASSERT_TRUE(service.SetMode("normal"));
  EXPECT_TRUE(client.Get(Lyrics(), 100).Ok) << "the next request starts afresh";
}

TEST_F(HttpClient, RefusesAProxyPortThatIsNoNumberAndSendsNothing) {
  // 65536 is one past the highest port, and "+80" shows that a sign is refused too.
  for (const char* port : {"80a", "", "0", "65536", "123456", "+80"}) {
    bool valid = client.SetProxy(THttpProxy{true, "127.0.0.1", port, "u", "p"});
    EXPECT_EQ(valid, std::string(port).empty()) << port;  // an empty port leaves the default
    // The empty port is valid, so a request there would really go to the proxy; only refused
    // settings are tried.
    if (!valid) {
      EXPECT_FALSE(client.Get(Lyrics(), 100).Ok) << port;
    }
  }
  // A default proxy is disabled and valid, which ends the refusals and lets requests go direct
  // again.
  EXPECT_TRUE(client.SetProxy(THttpProxy{}));
  EXPECT_TRUE(client.Get(Lyrics(), 100).Ok);
  // The five refused ports left no entry; the one logged request is the direct one just above.
  EXPECT_EQ(service.Log().size(), 1u);
}
