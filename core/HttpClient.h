#pragma once
// The HTTP client of the online lyrics service: plain GET over WinINet,
// direct or through a proxy with user and password, with time-outs and a cap
// on the reply size. It never throws. Each request runs on a thread of its
// own while the caller waits for it at most its time limit (answering sent
// messages meanwhile): host-name lookup, connecting, a server that never
// answers or drips its reply one byte at a time, all end within the limit.
// The user-interface thread does not wait so: it Prepares the request and
// sends it off (core/OnlineRequests.h).

#include <windows.h>

#include <cstddef>
#include <string>

struct THttpProxy {
  bool Enabled = false;  // UseProxy = 1
  std::string Host;      // empty: nothing to go through, the request goes direct
  std::string Port;      // decimal text; empty leaves WinINet's default
  std::string User;
  std::string Password;  // kept in memory only; never logged or put in a URL
  bool operator==(const THttpProxy&) const = default;
};

struct THttpReply {
  bool Ok = false;    // a 2xx status and the whole body, within the cap
  DWORD Status = 0;   // the HTTP status; 0 when no reply came
  std::string Body;   // empty unless Ok
  std::string Error;  // why not Ok, for logs and tests
  bool TimedOut = false;  // the request was given up after the client's time limit
};

// What the dialogs show when a search or a download was given up.
constexpr char OnlineTimeoutMessage[] = "连接歌词服务器超时，请稍后再试。";

// One GET with everything it needs, taken from the client on the thread that
// owns it; Run it on any thread. It waits at most its limit, as Get does.
struct THttpGet {
  std::string Url;
  size_t MaxBody = 0;
  THttpProxy Proxy;
  bool ProxyValid = true;
  DWORD Timeout = 0;
  DWORD Limit = 0;
  THttpReply Run() const;
};

class THttpClient {
 public:
  THttpClient() = default;
  ~THttpClient() = default;
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  static constexpr DWORD kDefaultTimeout = 10000;  // ms, for connecting and for each receive
  // ms for one whole request. With the probe's half second in front of it, an
  // automatic lookup (one download) stays within 10 s.
  static constexpr DWORD kDefaultLimit = 8000;

  // Takes the proxy settings for the following requests. Every request opens
  // an Internet session of its own, so a proxy switched off is not used again.
  // False when the port is not a decimal number from 1 to 65535: requests
  // then fail without being sent, rather than bypass the proxy.
  bool SetProxy(const THttpProxy& proxy);

  // Connect, send and receive time-out in milliseconds.
  void SetTimeout(DWORD milliseconds);
  // The most one request may take, in milliseconds.
  void SetLimit(DWORD milliseconds) { limit_ = milliseconds; }

  // GET of an "http://" address; a body larger than maxBody is a failure.
  THttpReply Get(const std::string& url, size_t maxBody) { return Prepare(url, maxBody).Run(); }
  // The same request, to be run elsewhere (a thread that must not touch the client).
  THttpGet Prepare(const std::string& url, size_t maxBody) const {
    return THttpGet{url, maxBody, proxy_, proxyValid_, timeout_, limit_};
  }

 private:
  THttpProxy proxy_;
  bool proxyValid_ = true;
  DWORD timeout_ = kDefaultTimeout;
  DWORD limit_ = kDefaultLimit;
};
