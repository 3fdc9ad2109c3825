#include "window/TrackChange.h"

#include <windows.h>

#include <cstring>

#include "core/Folders.h"
#include "core/LowerCase.h"
#include "core/LyricsInfo.h"
#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/WinampIpc.h"
#include "core/catalog/LyricsReader.h"
#include "forms/MessageBox.h"

namespace {

bool running = false;  // a track check is under way

// The player answers 211 with the address of its own copy of the file name;
// we read at most this much of it.
constexpr size_t kMaxPlayerName = 32768;


void PostIfVisible(HWND hwnd, UINT msg) {
  if (hwnd && IsWindowVisible(hwnd)) PostMessageA(hwnd, msg, 0, 0);
}

bool Downloaded() { return !LyricsInfo->LyricsFile.empty(); }

bool Download(const TSearchInfo& hit) {
  return LyricsInfo->DownloadLyrics(hit.Title, hit.Singer, hit.Id);
}

// Takes the new song over: its name, extension and tags. False when the
// plug-in was shut down while the offset question was open.
bool TakeOver(const std::string& name, TTrackCheckHost& host) {
  TLyricsInfo& info = *LyricsInfo;
  if (info.TimeOffset != 0) {
    if (FileExists(info.LyricsFile)) {
      info.AskingOffsetSave = true;
      bool yes = false;
      try {
        yes = host.AskSaveOffset();
      } catch (...) {
      }
      info.AskingOffsetSave = false;
      if (info.Quitting) return false;
      if (yes && !info.SaveLyricsOffset()) host.ReportOffsetNotSaved();
    }
    info.TimeOffset = 0;
  }
  info.MusicFile = name;
  info.MusicBaseName.clear();
  info.MusicExt.clear();
  info.TagArtist.clear();
  info.TagTitle.clear();
  info.TagAlbum.clear();
  info.LyricsMaker.clear();
  info.MusicExt = LowerAscii(ExtractFileExt(name));
  std::string base = ExtractFileName(name);
  info.MusicBaseName = base.substr(0, base.size() - info.MusicExt.size());
  info.ReadMusicTags();
  info.LyricsFile.clear();
  info.LookupState = 1;
  PostIfVisible(info.DownloadWnd, WM_LRC_CHANGED);
  return true;
}

void AutomaticDownload() {
  TLyricsInfo& info = *LyricsInfo;
  if (info.CanAutoDownloadLyrics == 1 || info.UseInternetLink == 1 || !info.LyricsReader) return;
  if (!info.TestConnection()) return;
  std::vector<TSearchInfo> hits = info.LyricsReader->Search(info.TagTitle, info.TagArtist);
  if (hits.empty()) return;
  if (hits.size() == 1) {
    Download(hits[0]);
    info.LookupState = 0;
  } else {
    DownloadBestHit(hits);
  }
  if (info.LyricsFile.empty() && info.MultiShowDownloadDlg != 1 && info.LyricsWnd)
    PostMessageA(info.LyricsWnd, WM_LRC_DOWNLOAD, 0, 0);
}

void Lookup() {
  TLyricsInfo& info = *LyricsInfo;
  info.LyricsLines.clear();
  if (info.LookupState == 1) {
    std::vector<TLinkList> candidates = info.FindLyricsFiles(info.TagTitle, info.TagArtist);
    if (!candidates.empty()) info.LyricsFile = candidates.front().FileName;
  }
  info.LyricsMaker.clear();
  info.LyricsLines.clear();
  info.MaxLineLength = 0;
  if (FileExists(info.LyricsFile)) {
    info.LoadLyrics();
  } else {
    info.LyricsFile.clear();  // a candidate that is gone counts as none
    AutomaticDownload();
    if (FileExists(info.LyricsFile)) info.LoadLyrics();
  }
  PostIfVisible(info.FileInfoWnd, WM_LRC_CHANGED);
  info.AddTitleLines();
}

}  // namespace

bool TTrackCheckHost::AskSaveOffset() {
  HWND owner = LyricsInfo ? LyricsInfo->LyricsWnd : nullptr;
  return ShowMessageBox(owner, "歌词文件已经修改，是否保存？", "保存确认",
                        MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TTrackCheckHost::ReportOffsetNotSaved() {
  HWND owner = LyricsInfo ? LyricsInfo->LyricsWnd : nullptr;
  ShowMessageBox(owner, "歌词文件保存失败。", "保存确认", MB_OK | MB_ICONWARNING);
}

std::string CurrentPlayerFile() {
  const TLyricsInfo& info = *LyricsInfo;
  std::string name;
  if (info.PlayerKind == 1) {
    LRESULT index = SendPlayer(info.PlayerWnd, 0, IPC_GETLISTPOS);
    auto text = reinterpret_cast<const char*>(SendPlayer(info.PlayerWnd, index, IPC_GETPLAYLISTFILE));
    if (text) name.assign(text, strnlen(text, kMaxPlayerName));
  } else if (info.PlayerKind == 2) {
    name = info.HostFileName.Get();
  }
  return TrimEx(name, 3);
}

bool CheckTrackChange(TTrackCheckHost& host) {
  if (running || !LyricsInfo) return false;
  running = true;
  TLyricsInfo& info = *LyricsInfo;
  bool worked = false;
  try {
    const std::string name = CurrentPlayerFile();
    const bool goOn = name == info.MusicFile || !FileExists(name) || TakeOver(name, host);
    if (goOn && info.LookupState > 0) {
      worked = true;
      Lookup();
    }
  } catch (...) {
    // A lookup that failed is not tried again on every tick; the next song starts afresh.
  }
  if (worked) info.LookupState = 0;
  running = false;
  return worked;
}

void DownloadBestHit(const std::vector<TSearchInfo>& hits) {
  const TLyricsInfo& info = *LyricsInfo;
  const std::string title = AnsiLowerCase(info.TagTitle);
  const std::string artist = AnsiLowerCase(info.TagArtist);
  // An empty text is contained in nothing.
  auto contains = [](const std::string& hay, const std::string& text) {
    return !text.empty() && ContainsText(hay, text);
  };
  // A failed download ends the passes: the next hit would most likely fail the
  // same way, and each try may take the request's whole time limit.
  bool failed = false;
  auto pass = [&](auto matches) {
    for (const TSearchInfo& hit : hits) {
      if (Downloaded() || failed) return;
      if (matches(AnsiLowerCase(hit.Title), AnsiLowerCase(hit.Singer)) && !Download(hit))
        failed = true;
    }
  };
  if (!artist.empty()) {
    pass([&](const std::string& t, const std::string& s) { return t == title && s == artist; });
    pass([&](const std::string& t, const std::string& s) {
      return t == title && (contains(s, artist) || contains(artist, s));
    });
    pass([&](const std::string& t, const std::string&) { return t == title; });
  } else {
    pass([&](const std::string& t, const std::string& s) {
      return contains(title, t) && contains(title, s);
    });
  }
}
