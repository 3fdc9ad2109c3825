/*
 * Starts a Python script as a local HTTP service from a Windows program running under Wine, and
 * steers it over the loopback address. The constructor converts paths between their Windows and
 * Unix forms, launches the script and polls a file until a port number appears in it. After that,
 * mode changes and the final stop go out as small GET requests, and the request log is read from a
 * file in the same work directory. If the start fails, error_ says why.
 */
#include "tools/lyricsd/LocalService.h"

#include <winsock2.h>

#include <cstdlib>

namespace {

using TWineUnixName = char*(CDECL*)(const WCHAR*);
using TWineDosName = WCHAR*(CDECL*)(const char*);

// Wine's own exports of kernel32 (cast through a generic function type).
template <typename T>
T WineFunction(const char* name) {
  // GetProcAddress gives null where kernel32 lacks the export, as on Windows itself, so callers
  // must test the result before calling it.
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

std::wstring Wide(const std::string& s) {
  // A length of -1 makes the count include the terminating null: "ab" gives 3 and a string of 2. A
  // failed conversion gives 0 and so an empty string.
  int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(n > 0 ? n - 1 : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
  return w;
}

std::string DosPath(const std::string& unixPath) {
  auto toDos = WineFunction<TWineDosName>("wine_get_dos_file_name");
  if (!toDos) return {};
  WCHAR* w = toDos(unixPath.c_str());
  if (!w) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_ACP, 0, w, -1, s.data(), n, nullptr, nullptr);
  // Wine allocates the name on the process heap and leaves freeing it to the caller; UnixPath does
  // the same.
  HeapFree(GetProcessHeap(), 0, w);
  return s;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string UnixPath(const std::string& windowsPath) {
  auto toUnix = WineFunction<TWineUnixName>("wine_get_unix_file_name");
  if (!toUnix) return {};
  char* name = toUnix(Wide(windowsPath).c_str());
  if (!name) return {};
  std::string s = name;
  HeapFree(GetProcessHeap(), 0, name);
  return s;
}

TLocalService::TLocalService(const TServiceOptions& o) {
  const char* python = std::getenv("ORUMA_PYTHON");
  // A variable that is set but empty counts as unset.
  std::string program = DosPath(python && *python ? python : "/usr/bin/python3");
  if (program.empty()) {
    error_ = "not running under Wine";
    return;
  }
  // The script runs as a Linux process and needs Unix paths, whereas CreateProcessA needs the
  // interpreter's path in Windows form.
  std::string portFile = UnixPath(work_ / "port"), log = UnixPath(work_ / "requests.log");
  std::string command = Quoted(program) + " " + Quoted(ORUMA_LYRICSD_SCRIPT) + " " + o.Role +
                        " --port-file " + Quoted(portFile) + " --log " + Quoted(log) +
                        " --mode " + Quoted(o.Mode) + " --arg " + Quoted(o.Arg) +
                        " --max-seconds 120";
  if (!o.Fixtures.empty()) command += " --fixtures " + Quoted(UnixPath(o.Fixtures));
  if (o.Role == "proxy")
    command += " --upstream-port " + std::to_string(o.UpstreamPort) + " --user " +
               Quoted(o.User) + " --password " + Quoted(o.Password);

  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // With no application name given, Windows takes the program from the start of the command line,
  // so the quotes keep a path with spaces in one piece.
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    error_ = "cannot start " + program + " (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  // Wine gives no usable handle for a Linux process; the port file says it is up.
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  // 500 rounds of 20 ms make the 10 s named in the error. Text that is empty or not a number reads
  // as 0, which means keep waiting.
  for (int i = 0; i < 500 && port_ == 0; ++i) {
    port_ = std::atoi(work_.Read("port").c_str());
    if (port_ == 0) Sleep(20);
  }
  if (port_ == 0) error_ = "the service did not report its port within 10 s";
}

TLocalService::~TLocalService() {
  // Without a port the service was never reached, so there is nothing to send the stop request to.
  if (port_) Control("/__stop");
}

std::string TLocalService::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

bool TLocalService::SetMode(const std::string& mode, const std::string& arg) {
  // Both values go into the query as they are, so they may hold only characters that a URL allows
  // there.
  return Control("/__mode?mode=" + mode + "&arg=" + arg);
}

std::vector<std::string> TLocalService::Log() const {
  std::vector<std::string> lines;
  std::string text = work_.Read("requests.log");
  size_t start = 0;
  // Takes only lines that end in a newline: "a\nb\nc" gives a and b, and c waits until its line is
  // complete.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Opens a new connection for each request. WSAStartup is counted per process, so the WSACleanup at
// the end undoes just this call's share.
bool TLocalService::Control(const std::string& path) const {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
  bool ok = false;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (s != INVALID_SOCKET &&
      connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    send(s, request.data(), static_cast<int>(request.size()), 0);
    std::string reply;
    char buffer[512];
    // An HTTP/1.0 server closes the connection after its reply, which makes recv return 0 and ends
    // the loop; an error, below 0, ends it too.
    for (int n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, n);
    // Matches the status line, as in "HTTP/1.0 200 OK"; an empty reply counts as failure.
    ok = reply.find(" 200 ") != std::string::npos;
  }
  if (s != INVALID_SOCKET) closesocket(s);
  WSACleanup();
  return ok;
}
