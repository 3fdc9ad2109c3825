#include "core/HttpClient.h"

#include <wininet.h>

#include <memory>
#include <vector>

#include "core/BoundedWait.h"

namespace {

// Owns one WinINet handle, which may be null. Perform declares session, connection and request in
// that order, so they are closed in reverse, each child before its parent. Copying is barred
// because two owners would close the same handle twice.
struct TInternetHandle {
  HINTERNET h = nullptr;
  explicit TInternetHandle(HINTERNET handle) : h(handle) {}
  ~TInternetHandle() {
    if (h) InternetCloseHandle(h);
  }
  TInternetHandle(const TInternetHandle&) = delete;
  TInternetHandle& operator=(const TInternetHandle&) = delete;
};

bool ValidPort(const std::string& port) {
  // At most five digits keep the value at 99999 or less, so the sum cannot overflow. "65536" gets
  // through the digit loop and fails the range test; a sign or a blank fails in the loop.
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// Reads the thread's last error, so it has to be called straight after the call that failed,
// before another API call can replace the code.
std::string ErrorText(const char* what) {
  return std::string(what) + " failed (error " + std::to_string(GetLastError()) + ")";
}

// These time-outs bound single steps, not a whole transfer. That is why ReadBody keeps its own
// clock and Get has its overall limit.
void SetTimeouts(HINTERNET h, DWORD ms) {
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                       INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    InternetSetOptionA(h, option, &ms, sizeof ms);
  // Limits the repeats of a failed connect, each of which could cost the full time-out again.
  DWORD retries = 1;
  InternetSetOptionA(h, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries);
}

DWORD StatusOf(HINTERNET request) {
  DWORD status = 0, size = sizeof status;
  // HTTP_QUERY_FLAG_NUMBER delivers the code as a DWORD instead of text. If it cannot be read, the
  // 0 falls outside 200 to 299 and the request counts as failed.
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                      nullptr))
    return 0;
  return status;
}

// WinINet takes a reply without a status line for HTTP/0.9 and reports it as
// "200" with no header at all; every real HTTP/1.x reply has some header.
bool IsHttpReply(HINTERNET request) {
  // A header block that does not fit into these 64 KB makes the query fail, and the reply is then
  // refused.
  std::vector<char> raw(65536);
  DWORD size = static_cast<DWORD>(raw.size());
  if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, raw.data(), &size, nullptr))
    return false;
  std::string headers(raw.data(), size < raw.size() ? size : raw.size());
  // The search for a colon starts at the end of the status line, so a colon inside that line does
  // not pass for a header. "HTTP/1.1 200 OK" followed by "Date: ..." passes; the status line alone
  // does not.
  size_t line = headers.find("\r\n");
  return headers.starts_with("HTTP/1.") && line != std::string::npos &&
         headers.find(':', line) != std::string::npos;
}

// Reads the body; false when it grows past maxBody, a read fails, or the whole
// transfer takes longer than `total` ms (a server that drips bytes).
bool ReadBody(HINTERNET request, size_t maxBody, DWORD total, std::string& body,
              std::string& error) {
  const ULONGLONG start = GetTickCount64();
  std::vector<char> buffer(16384);
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &got)) {
      error = ErrorText("reading the reply");
      return false;
    }
    // A successful read of zero bytes is how WinINet reports the end of the body.
    if (got == 0) return true;
    // body.size() never exceeds maxBody, so the subtraction cannot wrap around. With a cap of 9, a
    // first read of 10 bytes is refused; with a cap of 10 it fits exactly.
    if (got > maxBody - body.size()) {
      error = "reply larger than " + std::to_string(maxBody) + " bytes";
      return false;
    }
    body.append(buffer.data(), got);
    // Checked only between reads; a single read that hangs is left to the receive time-out.
    if (GetTickCount64() - start > total) {
      error = "reply took too long";
      return false;
    }
  }
}


HINTERNET OpenSession(const THttpProxy& proxy, DWORD timeout) {
  HINTERNET h;
  if (proxy.Enabled && !proxy.Host.empty()) {
    std::string server = proxy.Port.empty() ? proxy.Host : proxy.Host + ":" + proxy.Port;
    h = InternetOpenA("OrumaLyrics", INTERNET_OPEN_TYPE_PROXY, server.c_str(), nullptr, 0);
  } else {
    // DIRECT also ignores a proxy set up in Windows, so only the proxy given here is ever used.
    h = InternetOpenA("OrumaLyrics", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  }
  if (h) SetTimeouts(h, timeout);
  return h;
}

// One request, on the request's own thread, with a session of its own.
THttpReply Perform(const std::string& url, size_t maxBody, const THttpProxy& proxy,
                   DWORD timeout) {
  THttpReply reply;
  char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = "";
  char path[INTERNET_MAX_PATH_LENGTH + 1] = "";
  char extra[INTERNET_MAX_PATH_LENGTH + 1] = "";
  URL_COMPONENTSA parts{};
  // With buffers and their sizes filled in, InternetCrackUrlA copies the parts out, and it fails
  // if one does not fit.
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  parts.lpszExtraInfo = extra;
  parts.dwExtraInfoLength = sizeof extra;
  if (!InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) ||
      parts.nScheme != INTERNET_SCHEME_HTTP || host[0] == '\0') {
    reply.Error = "not an http:// address";
    return reply;
  }
  // The query comes back apart from the path: "/GetLrc.asp" and "?lrcid=1" have to be joined
  // again, or the server would not see the query. An empty path becomes "/".
  std::string object = std::string(path[0] ? path : "/") + extra;

  TInternetHandle session(OpenSession(proxy, timeout));
  if (!session.h) {
    reply.Error = ErrorText("opening the Internet session");
    return reply;
  }
  TInternetHandle connection(InternetConnectA(session.h, host, parts.nPort,
                                              nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection.h) {
    reply.Error = ErrorText("connecting");
    return reply;
  }
  const char* accept[] = {"*/*", nullptr};
  // Keeps the cache out of both reading and writing, so each request reaches the server or proxy.
  // NO_UI stops WinINet from raising dialogs on this thread.
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                      INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  TInternetHandle request(
      HttpOpenRequestA(connection.h, "GET", object.c_str(), nullptr, nullptr, accept, flags, 0));
  if (!request.h) {
    reply.Error = ErrorText("opening the request");
    return reply;
  }
  SetTimeouts(request.h, timeout);
  const bool proxied = proxy.Enabled && !proxy.Host.empty();
  if (proxied && !proxy.User.empty()) {
    InternetSetOptionA(request.h, INTERNET_OPTION_PROXY_USERNAME,
                       const_cast<char*>(proxy.User.c_str()),
                       static_cast<DWORD>(proxy.User.size()));
    InternetSetOptionA(request.h, INTERNET_OPTION_PROXY_PASSWORD,
                       const_cast<char*>(proxy.Password.c_str()),
                       static_cast<DWORD>(proxy.Password.size()));
  }
  if (!HttpSendRequestA(request.h, nullptr, 0, nullptr, 0)) {
    reply.Error = ErrorText("sending the request");
    return reply;
  }
  reply.Status = StatusOf(request.h);
  // WinINet answers the proxy's challenge with the credentials set above on a
  // second send; the first reply's body must be read away before it.
  if (reply.Status == HTTP_STATUS_PROXY_AUTH_REQ && proxied && !proxy.User.empty()) {
    std::string ignored, ignoredError;
    // The result does not matter here; the cap and the time only bound how long the clearing may
    // take.
    ReadBody(request.h, 65536, timeout, ignored, ignoredError);
    if (!HttpSendRequestA(request.h, nullptr, 0, nullptr, 0)) {
      reply.Error = ErrorText("sending the request again with the proxy credentials");
      return reply;
    }
    // There is one repeat only. A second 407 is not answered again and ends at the status test
    // below.
    reply.Status = StatusOf(request.h);
  }
  if (!IsHttpReply(request.h)) {
    // Removes the "200" that WinINet reports for a reply without headers.
    reply.Status = 0;
    reply.Error = "not an HTTP reply";
    return reply;
  }
  if (reply.Status < 200 || reply.Status > 299) {
    reply.Error = "HTTP status " + std::to_string(reply.Status);
    return reply;
  }
  std::string body;
  // With the default of 10000 ms this allows 30 s, more than the 8 s limit in Get. The caller has
  // then long given up, and this bound ends the thread's own reading. The partial body stays in
  // the local variable.
  if (!ReadBody(request.h, maxBody, 3 * timeout, body, reply.Error)) return reply;
  // A connection that breaks off mid-body ends the reads as if the body were
  // whole; only the announced length tells a cut reply from a short one.
  DWORD length = 0, lengthSize = sizeof length;
  // Without a Content-Length header the query fails and the body is taken as read. With 10 bytes
  // announced and 5 received, the reply is refused.
  if (HttpQueryInfoA(request.h, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length,
                     &lengthSize, nullptr) &&
      body.size() != length) {
    reply.Error = "reply cut short of its announced length";
    return reply;
  }
  reply.Body = std::move(body);
  reply.Ok = true;
  return reply;
}

}  // namespace

bool THttpClient::SetProxy(const THttpProxy& proxy) {
  // The port is checked again only when a setting has changed. A bad port is stored too, and
  // proxyValid_ then makes Get refuse every request until other settings arrive. A proxy that is
  // off, or has no host or no port, counts as valid.
  if (!(proxy == proxy_)) {
    proxy_ = proxy;
    proxyValid_ =
        !proxy.Enabled || proxy.Host.empty() || proxy.Port.empty() || ValidPort(proxy.Port);
  }
  return proxyValid_;
}

void THttpClient::SetTimeout(DWORD milliseconds) { timeout_ = milliseconds; }

THttpReply THttpGet::Run() const {
  THttpReply reply;
  if (!ProxyValid) {
    reply.Error = "the proxy port is not a number from 1 to 65535";
    return reply;
  }
  // The thread owns its copies; a reply that comes after we gave up goes nowhere.
  auto result = std::make_shared<THttpReply>();
  const bool done = RunWithin(
      [result, url = Url, maxBody = MaxBody, proxy = Proxy, timeout = Timeout] {
        *result = Perform(url, maxBody, proxy, timeout);
      },
      Limit);
  if (done) {
    reply = std::move(*result);
  } else {
    reply.TimedOut = true;
    reply.Error = "no reply within " + std::to_string(Limit) + " ms";
  }
  return reply;
}
