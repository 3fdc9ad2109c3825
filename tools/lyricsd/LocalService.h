#pragma once
// Runs our local lyrics service (lyricsd.py) for a Windows test under Wine.
// Wine starts a Linux program through CreateProcess (it execs it), so a test
// starts its own service on 127.0.0.1 and stops it when it ends; the service
// also stops by itself after two minutes, should a test die first.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/testsupport/TempFolder.h"

struct TServiceOptions {
  std::string Role = "serve";  // "serve" the lyrics service, or "proxy"
  std::string Fixtures;        // serve: Windows path of the fixture folder
  std::string Mode = "normal";
  std::string Arg;
  int UpstreamPort = 0;        // proxy: the port of the service behind it
  std::string User, Password;  // proxy: the credentials it asks for
};

class TLocalService {
 public:
  explicit TLocalService(const TServiceOptions& options);
  ~TLocalService();
  TLocalService(const TLocalService&) = delete;
  TLocalService& operator=(const TLocalService&) = delete;

  // 0 when the service did not start; StartError() says why.
  int Port() const { return port_; }
  const std::string& StartError() const { return error_; }
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"

  // Changes the replies from now on (see lyricsd.py for the modes).
  bool SetMode(const std::string& mode, const std::string& arg = "");

  // One line per request served so far, in order.
  std::vector<std::string> Log() const;

 private:
  bool Control(const std::string& path) const;

  TTempFolder work_;
  int port_ = 0;
  std::string error_;
};

// The Unix path of a Windows path under Wine, "" where there is none.
std::string UnixPath(const std::string& windowsPath);
