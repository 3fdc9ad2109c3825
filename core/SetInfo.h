#pragma once
// The shared state of the plug-in: one object that every part reaches through
// the global LyricsInfo. Fields keep the names of their settings-file keys.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/LyricsChoices.h"
#include "core/Records.h"

class TLyricsReader;  // offline catalogue (core/catalog)
class THttpClient;    // online service connection (core)
class TUrlCoder;      // query-value encoder (core)

using TColor = uint32_t;  // $00BBGGRR

// ICMP echo functions of icmp.dll (options: an IP_OPTION_INFORMATION).
using TIcmpCreateFile = HANDLE(WINAPI*)();
using TIcmpCloseHandle = BOOL(WINAPI*)(HANDLE);
using TIcmpSendEcho = DWORD(WINAPI*)(HANDLE, ULONG address, void* data, WORD dataSize,
                                     void* options, void* reply, DWORD replySize, DWORD timeout);

// A text written by one thread and read whole by another: every access is a
// copy taken under the lock.
class TLockedText {
 public:
  void Set(std::string value) {
    std::lock_guard<std::mutex> lock(mutex_);
    text_ = std::move(value);
  }
  std::string Get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }
  TLockedText& operator=(std::string value) {
    Set(std::move(value));
    return *this;
  }
  operator std::string() const { return Get(); }
  bool empty() const { return Get().empty(); }
  friend bool operator==(const TLockedText& a, const std::string& b) { return a.Get() == b; }
  friend bool operator==(const TLockedText& a, const char* b) { return a.Get() == b; }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

constexpr int kDockSlots = 10;  // docking tables: at most 9 entries and a 0 end mark

class TSetInfo {
 public:
  virtual ~TSetInfo() = default;

  // Service objects and life-cycle flags
  TLyricsReader* LyricsReader = nullptr;  // owned; lives until the library unloads
  std::atomic<bool> Quitting{false};
  std::atomic<bool> ExitRequested{false};

  // Host windows (not owned)
  HWND PlayerWnd = nullptr;
  HWND PlaylistWnd = nullptr;
  HWND MiniBrowserWnd = nullptr;
  HWND EqualizerWnd = nullptr;
  HWND VideoWnd = nullptr;
  HWND EmbedWnd = nullptr;
  HWND LyricsWnd = nullptr;

  // Dialog windows, 0 while the dialog is closed
  HWND DownloadWnd = nullptr;
  HWND UploadWnd = nullptr;
  HWND LinkWnd = nullptr;
  HWND SettingWnd = nullptr;
  HWND FileInfoWnd = nullptr;

  // Host facts and files
  std::string PlayerVersionText;
  int32_t PlayerVersion = 0;
  std::string PlayerName;
  int32_t PlayerKind = 0;
  std::string PlugPath;
  std::string ModuleFile;
  std::string PlayerIniFile;
  std::string MainIniFile;
  std::string ChiefLrcSavePath;
  std::string SkinPath;
  std::string LyricsFile;
  TLockedText PlayerSkinBitmap;  // also read by the watch thread
  TLockedText PlayerColorFile;   // also written by the watch thread
  std::string MusicFile;
  std::atomic<int32_t> HostLength{0};
  std::atomic<int32_t> HostPosition{0};
  TLockedText HostFileName;

  // Settings
  int32_t Winamp2Load = 0, Winamp5Load = 0, Foobar2000Load = 0, RealOneLoad = 0;
  int32_t WMPLoad = 0, QCDLoad = 0, ITunesLoad = 0, JukeBoxLoad = 0;
  int32_t UseInternetLink = 0;
  int32_t UseProxy = 0;
  std::string ProxyHost, ProxyPort, ProxyUser, ProxyPassword;
  std::string LyricsServiceUrl;  // base address of the online lyrics service
  std::string ProbeHost;         // host the connectivity probe pings
  std::string BannerPageUrl;     // online banner page of the dialogs
  std::string SkinsPageUrl;      // web page with more skins, opened from the skin menu
  int32_t GcWShowTop = 0;
  int32_t MagneticPlayer = 0;
  int32_t WithPlayerFocusMinRst = 0;
  int32_t AutoRegulateW = 0;
  int32_t AutoRegulateH = 0;
  int32_t ShowAtTaskbarAndTray = 0;
  int32_t CurDspStyle = 0;
  int32_t CurDspAlign = 0;
  int32_t GcWKaraoka = 0;
  int32_t GcWHideIfNoLyrics = 0;
  int32_t GcWTransparency = 0;
  int32_t TransparencyValue = 0;
  int32_t UsePlayerMatchColor = 0;
  int32_t GcWSpaceHeight = 0;
  int32_t FontCharset = 0;
  int32_t FontSize = 0, FontBold = 0, FontItalic = 0;
  std::string FontNM;
  TColor SelectColor = 0;
  TColor ForeColor = 0;
  TColor CurBackColor = 0;
  TColor BackColor = 0;
  int32_t GrayColor = 0, SelectOutline = 0, SelectGrayOutline = 0, ShadowColor = 0;
  int32_t CanAutoDownloadLyrics = 0;
  int32_t MultiShowDownloadDlg = 0;
  int32_t LrcDownloadToPath = 0;
  int32_t FailTautologyTimes = 0;
  int32_t LrcExistsToDo = 0;
  int32_t SearchLrcFromMp3 = 0;
  int32_t AutoLinkToMusic = 0;
  int32_t GcWStyle = 0;
  int32_t UsePlayerSkin = 0;
  int32_t WinampCreateSkin = 0;
  std::string SkinName;
  std::string ColorID, ColorName;
  int32_t WindowLeft = 0, WindowTop = 0, WindowWidth = 0, WindowHeight = 0;

  // Current song and lyrics
  int32_t TimeOffset = 0;
  bool AskingOffsetSave = false;
  std::string TagArtist, TagTitle;
  std::string TagAlbum, TagYear;
  std::string LrcArtist, LrcTitle, LrcAlbum, LrcYear, LrcBy;
  std::string MusicBaseName;
  std::string MusicExt;
  std::string LyricsMaker;
  int32_t LrcTitleShowStyle = 0;
  int32_t MaxLineLength = 0;
  std::string LinkSection;
  std::string EditFileName;

  // Flags between the parts
  std::atomic<bool> FontChanged{false};
  std::atomic<bool> ColorsChanged{false};
  std::atomic<bool> TransparencyChanged{false};
  int32_t LookupState = 0;
  // The songs whose lyrics the user saved or chose in a dialog, and when: an
  // automatic answer asked for before leaves them alone.
  TLyricsChoices LyricsChoices;
  // File times of PlayerSkinBitmap and PlayerColorFile when last compared (0: never).
  std::atomic<uint64_t> SkinBitmapDate{0}, ColorFileDate{0};

  // Docking
  HWND DockMainWnd = nullptr;
  int32_t DockSide = 0;
  int32_t DockOffset = 0;
  RECT DockMainRect{};
  POINT DragOrigin{};
  POINT DockPos{};
  int32_t SnapDistance = 0;
  std::atomic<bool> DockInitialized{false};
  HWND PlayerWnds[kDockSlots]{};
  RECT PlayerWndRects[kDockSlots]{};
  HWND DockedWnds[kDockSlots]{};
  RECT DockedRects[kDockSlots]{};
  int32_t DockedSides[kDockSlots]{};
  int32_t DockedOffsets[kDockSlots]{};

  // Owned lists, network objects and the echo functions
  TLyricsLines LyricsLines;
  std::vector<std::string> SearchFolders;  // each with a trailing "\"
  bool SearchFoldersLoaded = false;        // set by the first LoadSearchFolders
  THttpClient* Http = nullptr;             // owned; created on first use
  // The last search or fetch was given up after the client's time limit; the
  // dialogs then show OnlineTimeoutMessage (core/HttpClient.h).
  bool OnlineTimedOut = false;
  TUrlCoder* UrlCoder = nullptr;           // owned; created on first use
  HANDLE IcmpHandle = nullptr;
  TIcmpCreateFile IcmpCreateFile = nullptr;
  TIcmpCloseHandle IcmpCloseHandle = nullptr;
  TIcmpSendEcho IcmpSendEcho = nullptr;
  HMODULE IcmpModule = nullptr;

  // The lyrics services, in slot order.
  virtual bool TestConnection() = 0;
  virtual std::string UrlEncode(const std::string& Text) = 0;
  virtual std::vector<TSearchInfo> SearchLyrics(const std::string& MusicName,
                                                const std::string& Singer) = 0;
  virtual std::string FetchLyricsText(const std::string& LrcId) = 0;
  virtual bool DownloadLyrics(const std::string& Title, const std::string& Singer,
                              const std::string& LrcId) = 0;
  virtual void ReadLyricsTags() = 0;
  virtual void ReadMusicTags() = 0;
  virtual int32_t GetPlayTime(int32_t Mode) = 0;
  virtual void LoadLyrics() = 0;
  virtual void AddTitleLines() = 0;
  virtual std::vector<TLinkList> FindLyricsFiles(const std::string& Title,
                                                 const std::string& Artist) = 0;
  virtual void DemoteFirstLink() = 0;
  virtual void SetLinkKind(const std::string& Key, const std::string& FileName, int32_t Kind) = 0;
  virtual std::string AddLink(const std::string& FileName, int32_t Kind) = 0;
  virtual void UnlinkAll() = 0;
  virtual void EditSearchFolder(const std::string& Folder, int32_t Mode) = 0;
  virtual void LoadSearchFolders() = 0;
  virtual bool SaveLyricsOffset() = 0;
  virtual std::string GetAdPage() = 0;
};
