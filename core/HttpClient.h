#pragma once
// The HTTP client of the online lyrics service: plain GET over WinINet,
// direct or through a proxy with user and password, with time-outs and a cap
// on the reply size. It never throws and never blocks longer than its
// time-outs allow.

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
};

class THttpClient {
 public:
  THttpClient() = default;
  ~THttpClient();
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  static constexpr DWORD kDefaultTimeout = 10000;  // ms, for connecting and for each receive

  // Takes the proxy settings for the following requests. A change closes the
  // open session, so that switching the proxy off really stops using it.
  // False when the port is not a decimal number from 1 to 65535: requests
  // then fail without being sent, rather than bypass the proxy.
  bool SetProxy(const THttpProxy& proxy);

  // Connect, send and receive time-out in milliseconds.
  void SetTimeout(DWORD milliseconds);

  // GET of an "http://" address; a body larger than maxBody is a failure.
  THttpReply Get(const std::string& url, size_t maxBody);

  // Closes the session; the next request opens a new one.
  void Disconnect();

 private:
  bool OpenSession(std::string& error);

  void* session_ = nullptr;  // HINTERNET of InternetOpen
  THttpProxy proxy_;
  bool proxyValid_ = true;
  DWORD timeout_ = kDefaultTimeout;
};
