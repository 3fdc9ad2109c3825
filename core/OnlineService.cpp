// Online lyrics service: connectivity probe, search, fetch and download.
// Every operation reports failure as its result (false, an empty list, an
// empty text) and leaves the state object unchanged when it fails.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <ipexport.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "core/BoundedWait.h"
#include "core/FileNames.h"
#include "core/HttpClient.h"
#include "core/FileIo.h"
#include "core/Folders.h"
#include "core/LyricsInfo.h"
#include "core/OnlineSteps.h"
#include "core/SearchReply.h"
#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/UrlCoder.h"

namespace {

constexpr size_t kMaxLyricsReply = 1024 * 1024;
constexpr size_t kMaxSearchReply = 4 * 1024 * 1024;

constexpr char kProbePayload[] = "Orvex Ping32 Sending Message.";
constexpr WORD kProbePayloadSize = sizeof kProbePayload - 1;  // no terminating NUL
constexpr DWORD kProbeReplySize = 108;  // the 28-byte reply record and 80 bytes of data
constexpr DWORD kProbeTimeout = 500;

THttpClient& Client(TLyricsInfo& info) {
  if (!info.Http) info.Http = new THttpClient();
  info.Http->SetProxy(THttpProxy{info.UseProxy == 1, info.ProxyHost, info.ProxyPort,
                                 info.ProxyUser, info.ProxyPassword});
  return *info.Http;
}

std::string ServiceUrl(const std::string& base) {
  return base.empty() || base.back() == '/' ? base : base + "/";
}

constexpr DWORD kResolveLimit = 1000;  // ms the user-interface thread waits for a name lookup

// The name lookup under way, shared by every probe that asks for the same name
// meanwhile: however long the system's resolver takes, one thread waits on
// it, not one for each probe. A probe for another name while it lasts fails.
struct TNameLookup {
  std::string Host;
  HANDLE Done = nullptr;  // manual-reset; set once the answer is in
  std::atomic<bool> Started{false};
  bool Ok = false;
  ULONG Address = 0;
  ~TNameLookup() {
    if (Done) CloseHandle(Done);
  }
};
std::mutex nameLookupLock;
std::shared_ptr<TNameLookup> nameLookup;  // the one under way; null when none

void LookUpName(const std::shared_ptr<TNameLookup>& lookup) {
  lookup->Started = true;
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) == 0) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (getaddrinfo(lookup->Host.c_str(), nullptr, &hints, &list) == 0 && list &&
        list->ai_addr) {
      lookup->Address = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr.S_un.S_addr;
      lookup->Ok = true;
    }
    if (list) freeaddrinfo(list);
    WSACleanup();
  }
  {
    std::lock_guard<std::mutex> lock(nameLookupLock);
    if (nameLookup == lookup) nameLookup.reset();
  }
  SetEvent(lookup->Done);
}

// A host name's first IPv4 address. A dotted address needs no lookup; a name
// is looked up on a thread of its own (or the lookup of that name already
// under way is joined), waited for at most kResolveLimit.
bool ResolveIPv4(const std::string& host, ULONG& address) {
  if (host.empty()) return false;
  in_addr dotted{};
  if (inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
    address = dotted.S_un.S_addr;
    return true;
  }
  std::shared_ptr<TNameLookup> lookup;
  bool start = false;
  {
    std::lock_guard<std::mutex> lock(nameLookupLock);
    if (nameLookup && nameLookup->Host != host) return false;
    if (!nameLookup) {
      auto made = std::make_shared<TNameLookup>();
      made->Host = host;
      made->Done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
      if (!made->Done) return false;
      nameLookup = made;
      start = true;
    }
    lookup = nameLookup;
  }
  bool done = false;
  if (start) {
    done = RunWithin([lookup] { LookUpName(lookup); }, kResolveLimit);
    if (!done && !lookup->Started) {  // no thread: the next probe tries again
      std::lock_guard<std::mutex> lock(nameLookupLock);
      if (nameLookup == lookup) nameLookup.reset();
    }
  } else {
    done = WaitAnsweringSentMessages(lookup->Done, kResolveLimit);
  }
  if (!done || !lookup->Ok) return false;
  address = lookup->Address;
  return true;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH * 2];
  DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return n == 0 || n >= sizeof full ? std::string() : std::string(full, n);
}

// True when `file` names an entry right inside `folder` and nothing else.
bool InsideFolder(const std::string& folder, const std::string& file) {
  std::string fullFolder = FullPath(folder), fullFile = FullPath(file);
  return !fullFolder.empty() && !fullFile.empty() &&
         lstrcmpiA(IncludeTrailingBackslash(fullFolder).c_str(),
                   ExtractFilePath(fullFile).c_str()) == 0 &&
         ExtractFileName(fullFile) == ExtractFileName(file);
}

// The lines of the reply (split at CR LF, CR or LF), each ended by CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) end = text.size();
    out.append(text, i, end - i);
    out += "\r\n";
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    i = end + 1;
  }
  return out;
}

bool AlreadyExists(DWORD error) {
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

// Writes `bytes` to `target` through a temporary file: a new name is created
// exclusively (an existing file is never replaced unless `replace`), and a
// failed write leaves the target as it was.
enum class TPlaced { Done, Exists, Failed };
TPlaced PlaceFile(const std::string& temp, const std::string& target, bool replace) {
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExA(temp.c_str(), target.c_str(), flags)) return TPlaced::Done;
  return !replace && AlreadyExists(GetLastError()) ? TPlaced::Exists : TPlaced::Failed;
}

uint64_t Number(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// True when the file was last written at or after `since`, or its time cannot
// be read.
bool WrittenSince(const std::string& file, uint64_t since) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data)) return true;
  return Number(data.ftLastWriteTime) >= since;
}

// Where the download goes, or "" when it cannot be saved: the name of the
// file written or, when the user chose to keep an existing one, that file.
std::string SaveLyrics(const std::string& folder, const std::string& stem,
                       const std::string& bytes, int32_t existsToDo, uint64_t keepWrittenSince) {
  const std::string base = folder + stem;
  const std::string target = base + ".lrc";
  if (!InsideFolder(folder, target)) return {};
  const bool exists = FileExists(target);
  if (exists && existsToDo != 1 && existsToDo != 2) return target;  // keep the file there
  if (exists && keepWrittenSince && WrittenSince(target, keepWrittenSince)) return target;

  std::string temp = WriteTemporaryFile(folder, "lrc", bytes);
  if (temp.empty()) return {};
  std::string placed;
  if (!exists) {
    if (PlaceFile(temp, target, false) == TPlaced::Done) placed = target;
  } else if (existsToDo == 2) {
    if (PlaceFile(temp, target, true) == TPlaced::Done) placed = target;
  } else {
    for (int n = 1; n <= 100 && placed.empty(); ++n) {
      std::string numbered = base + "(" + std::to_string(n) + ").lrc";
      if (!InsideFolder(folder, numbered) || FileExists(numbered)) continue;
      TPlaced result = PlaceFile(temp, numbered, false);
      if (result == TPlaced::Done) placed = numbered;
      if (result == TPlaced::Failed) break;
    }
  }
  if (placed.empty()) DeleteFileA(temp.c_str());
  return placed;
}

// An echo handle is shared by the probes out and shut-down: the last of them
// closes it. Each load of the library opens one of its own; a probe of an
// earlier load may still be out when a later one shuts down.
struct TEchoUse {
  int Users = 0;
  TIcmpCloseHandle CloseWhenUnused = nullptr;  // set: shut down; close it with this
};
std::mutex echoLock;
std::map<HANDLE, TEchoUse> echoUses;

}  // namespace

struct TProbe::TLease {
  TIcmpSendEcho SendEcho = nullptr;
  HANDLE Handle = nullptr;
  HMODULE Module = nullptr;  // our reference to the module of SendEcho

  TLease(TIcmpSendEcho sendEcho, HANDLE handle) : SendEcho(sendEcho), Handle(handle) {
    {
      std::lock_guard<std::mutex> lock(echoLock);
      ++echoUses[handle].Users;
    }
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(sendEcho), &Module))
      Module = nullptr;
  }
  ~TLease() {
    {
      std::lock_guard<std::mutex> lock(echoLock);
      auto use = echoUses.find(Handle);
      if (use != echoUses.end() && --use->second.Users == 0) {
        if (use->second.CloseWhenUnused) use->second.CloseWhenUnused(Handle);
        echoUses.erase(use);
      }
    }
    if (Module) FreeLibrary(Module);
  }
  TLease(const TLease&) = delete;
  TLease& operator=(const TLease&) = delete;
};

std::optional<TProbe> ProbeRequest(const TLyricsInfo& info) {
  if (!info.IcmpSendEcho || !info.IcmpHandle) return std::nullopt;
  try {
    TProbe probe;
    probe.lease_ = std::make_shared<TProbe::TLease>(info.IcmpSendEcho, info.IcmpHandle);
    probe.host_ = info.ProbeHost;
    return probe;
  } catch (...) {
    return std::nullopt;
  }
}

void ReleaseEchoHandle(HANDLE handle, TIcmpCloseHandle close) {
  if (!handle) return;
  std::lock_guard<std::mutex> lock(echoLock);
  auto use = echoUses.find(handle);
  if (use != echoUses.end() && use->second.Users > 0) use->second.CloseWhenUnused = close;
  else if (close) close(handle);
}

bool TProbe::Run() const {
  try {
    ULONG address = 0;
    if (!lease_ || !ResolveIPv4(host_, address)) return false;
    char payload[kProbePayloadSize];
    std::memcpy(payload, kProbePayload, kProbePayloadSize);
    IP_OPTION_INFORMATION options{};
    options.Ttl = 64;
    alignas(8) unsigned char reply[kProbeReplySize] = {};
    DWORD replies = lease_->SendEcho(lease_->Handle, address, payload, kProbePayloadSize,
                                     &options, reply, sizeof reply, kProbeTimeout);
    if (replies == 0) return false;
    ICMP_ECHO_REPLY record;
    std::memcpy(&record, reply, sizeof record);
    if (record.Status != IP_SUCCESS || record.DataSize < 1) return false;
    // The reply points at its data inside our buffer; trust nothing else.
    uintptr_t begin = reinterpret_cast<uintptr_t>(reply), end = begin + sizeof reply;
    uintptr_t data = reinterpret_cast<uintptr_t>(record.Data);
    if (data < begin || data >= end) return false;
    return reply[data - begin] == static_cast<unsigned char>(payload[0]);
  } catch (...) {
    return false;
  }
}

bool TLyricsInfo::TestConnection() {
  std::optional<TProbe> probe = ProbeRequest(*this);
  return probe && probe->Run();
}

std::string TLyricsInfo::UrlEncode(const std::string& Text) {
  try {
    if (!UrlCoder) UrlCoder = new TUrlCoder();
    return UrlCoder->Encode(Text);
  } catch (...) {
    return {};
  }
}

std::vector<TSearchInfo> TLyricsInfo::SearchLyrics(const std::string& MusicName,
                                                   const std::string& Singer) {
  std::vector<TSearchInfo> hits;
  try {
    OnlineTimedOut = false;
    if (!ReadSearchReply(*this, SearchRequest(*this, MusicName, Singer).Run(), hits)) hits.clear();
  } catch (...) {
    hits.clear();
  }
  return hits;
}

THttpGet SearchRequest(TLyricsInfo& info, const std::string& MusicName,
                       const std::string& Singer) {
  std::string url = ServiceUrl(info.LyricsServiceUrl) + "searchlrc.asp?musicname=" +
                    info.UrlEncode(MusicName) + "&singer=" + info.UrlEncode(Singer);
  return Client(info).Prepare(url, kMaxSearchReply);
}

bool ReadSearchReply(TLyricsInfo& info, const THttpReply& reply,
                     std::vector<TSearchInfo>& hits) {
  hits.clear();
  info.OnlineTimedOut = reply.TimedOut;
  if (!reply.Ok) return false;
  if (reply.Body.empty()) return true;  // an answer without hits
  try {
    std::string error;
    hits = ParseSearchReply(reply.Body, &error);
    return error.empty();
  } catch (...) {
    hits.clear();
    return false;
  }
}

std::string TLyricsInfo::FetchLyricsText(const std::string& LrcId) {
  try {
    OnlineTimedOut = false;
    std::optional<THttpGet> request = FetchRequest(*this, LrcId);
    return request ? ReadFetchReply(*this, request->Run()) : std::string();
  } catch (...) {
    return {};
  }
}

std::optional<THttpGet> FetchRequest(TLyricsInfo& info, const std::string& LrcId) {
  std::optional<int32_t> id = ParseInt32(LrcId);
  if (!id) return std::nullopt;
  std::string url = ServiceUrl(info.LyricsServiceUrl) + "GetLrc.asp?lrcid=" + std::to_string(*id);
  return Client(info).Prepare(url, kMaxLyricsReply);
}

std::string ReadFetchReply(TLyricsInfo& info, const THttpReply& reply) {
  info.OnlineTimedOut = reply.TimedOut;
  return reply.Ok ? reply.Body : std::string();
}

bool TLyricsInfo::DownloadLyrics(const std::string& Title, const std::string& Singer,
                                 const std::string& LrcId) {
  try {
    return SaveDownloadedLyrics(CurrentSongLinks(), Title, Singer, FetchLyricsText(LrcId)) ==
           TDownloadResult::Saved;
  } catch (...) {
    return false;
  }
}

TLyricsInfo::TDownloadResult TLyricsInfo::SaveDownloadedLyrics(const TSongLinks& song,
                                                               const std::string& Title,
                                                               const std::string& Singer,
                                                               const std::string& text) {
  try {
    if (text.empty()) return TDownloadResult::NotFetched;
    std::string file = SaveDownloadedFile(*this, Title, Singer, text, song.MusicFile);
    if (file.empty()) return TDownloadResult::NotSaved;
    if (AutoLinkToMusic == 0) {
      song.DemoteFirstLink();
      song.AddLink(file, 1);
    }
    // The same song may have ended and begun again meanwhile: it is the file
    // that counts, as for the track check.
    if (song.MusicFile == MusicFile) {
      LyricsFile = file;
      LookupState = 2;
    }
    return TDownloadResult::Saved;
  } catch (...) {
    return TDownloadResult::NotSaved;
  }
}

uint64_t FileTimeNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return Number(now);
}

std::string SaveDownloadedFile(const TLyricsInfo& info, const std::string& Title,
                               const std::string& Singer, const std::string& Text,
                               const std::string& song, uint64_t keepWrittenSince) {
  try {
    if (Text.empty()) return {};
    std::string folder = ExtractFilePath(info.LrcDownloadToPath == 1 ? song : info.ChiefLrcSavePath);
    std::string stem = SanitizeFileName(Singer + " - " + Title);
    if (folder.empty() || stem.empty()) return {};
    return SaveLyrics(folder, stem, WithCrLf(Text), info.LrcExistsToDo, keepWrittenSince);
  } catch (...) {
    return {};
  }
}
