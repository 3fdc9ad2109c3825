#include "window/TrackChange.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/Folders.h"
#include "core/LowerCase.h"
#include "core/LyricsInfo.h"
#include "core/OnlineSteps.h"
#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/WinampIpc.h"
#include "core/catalog/LyricsReader.h"
#include "forms/MessageBox.h"

namespace {

bool running = false;  // a track check is under way

// Every lookup gets the next number; an answer of the network goes on with
// its lookup only while that is still the newest one and nothing has taken
// the song over or downloaded its lyrics meanwhile (LookupState back at 0).
uint32_t lookupNumber = 0;
bool waiting = false;  // the newest lookup waits for an answer

// The player answers 211 with the address of its own copy of the file name;
// we read at most this much of it.
constexpr size_t kMaxPlayerName = 32768;


void PostIfVisible(HWND hwnd, UINT msg) {
  if (hwnd && IsWindowVisible(hwnd)) PostMessageA(hwnd, msg, 0, 0);
}

// Takes the new song over: its name, extension and tags. False when the
// plug-in was shut down while the offset question was open.
bool TakeOver(const std::string& name, TTrackCheckHost& host) {
  TLyricsInfo& info = *LyricsInfo;
  ++lookupNumber;  // an answer for the old song, even one that comes inside the question, is late
  waiting = false;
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

// The end of every lookup: the lyrics file, if there is one, loaded behind
// the title lines.
void Finish() {
  TLyricsInfo& info = *LyricsInfo;
  waiting = false;
  info.LyricsMaker.clear();
  info.LyricsLines.clear();
  info.MaxLineLength = 0;
  if (FileExists(info.LyricsFile)) info.LoadLyrics();
  PostIfVisible(info.FileInfoWnd, WM_LRC_CHANGED);
  info.AddTitleLines();
  info.LookupState = 0;
}

// Is the answer of lookup `number` still wanted?
bool Wanted(uint32_t number) {
  const TLyricsInfo* info = LyricsInfo;
  return info && !info->Quitting && number == lookupNumber && info->LookupState == 0;
}

// Hits that gave no lyrics file: the download dialog, unless the user said no.
void AskForDialogUnlessDownloaded() {
  const TLyricsInfo& info = *LyricsInfo;
  if (info.LyricsFile.empty() && info.MultiShowDownloadDlg != 1 && info.LyricsWnd)
    PostMessageA(info.LyricsWnd, WM_LRC_DOWNLOAD, 0, 0);
}

// A lookup's downloads: the hits still to try, one request at a time.
struct TDownloads {
  uint32_t Number = 0;      // the lookup's
  std::string Song;         // the song it is for
  uint64_t ChoiceMark = 0;  // the user's choices of lyrics before it began
  std::vector<TSearchInfo> Hits;
  size_t Next = 0;          // the hit to fetch next
};

void FetchNext(const std::shared_ptr<TDownloads>& downloads, TTrackCheckHost& host);

// One hit's answer. Once the user has saved or chosen lyrics for the song, it
// saves nothing. For a song no longer playing (or a lookup no longer the
// newest) it is only saved under its own name, keeping a file written after
// it was asked for; it changes nothing of the song that plays now. For the
// lookup under way, an empty text goes on with the next hit; a failed request
// or a text that could not be saved ends it.
void Fetched(const std::shared_ptr<TDownloads>& downloads, TTrackCheckHost& host,
             const TSearchInfo& hit, uint64_t askedAt, const TTrackCheckHost::TFetched& text) {
  TLyricsInfo* info = LyricsInfo;
  if (!info || info->Quitting) return;
  const bool wanted = Wanted(downloads->Number);
  try {
    if (info->LyricsChoices.ChosenSince(downloads->Song, downloads->ChoiceMark)) {
      if (wanted) Finish();
      return;
    }
    if (!wanted) {
      if (text) SaveDownloadedFile(*info, hit.Title, hit.Singer, *text, downloads->Song, askedAt);
      return;
    }
    if (text && text->empty()) return FetchNext(downloads, host);
    if (text) info->SaveDownloadedLyrics(info->CurrentSongLinks(), hit.Title, hit.Singer, *text);
    AskForDialogUnlessDownloaded();
  } catch (...) {
  }
  if (wanted) Finish();
}

// The next hit's fetch; when none is left, the hits gave nothing.
void FetchNext(const std::shared_ptr<TDownloads>& downloads, TTrackCheckHost& host) {
  if (downloads->Next >= downloads->Hits.size()) {
    AskForDialogUnlessDownloaded();
    Finish();
    return;
  }
  const TSearchInfo hit = downloads->Hits[downloads->Next++];
  const uint64_t askedAt = FileTimeNow();
  host.Fetch(hit.Id, [downloads, &host, hit, askedAt](const TTrackCheckHost::TFetched& text) {
    Fetched(downloads, host, hit, askedAt, text);
  });
}

// The probe's answer: the catalogue, the hits to download, the first fetch.
void Probed(uint32_t number, uint64_t choiceMark, TTrackCheckHost& host, bool online) {
  if (!Wanted(number)) return;
  TLyricsInfo& info = *LyricsInfo;
  std::vector<TSearchInfo> hits;
  try {
    if (online && info.LyricsReader) hits = info.LyricsReader->Search(info.TagTitle, info.TagArtist);
  } catch (...) {
    hits.clear();
  }
  if (hits.empty()) {
    Finish();
    return;
  }
  auto downloads = std::make_shared<TDownloads>();
  downloads->Number = number;
  downloads->Song = info.MusicFile;
  downloads->ChoiceMark = choiceMark;
  // One hit is downloaded whatever its title and singer.
  downloads->Hits = hits.size() == 1 ? hits : MatchingHits(hits, info.TagTitle, info.TagArtist);
  if (info.LyricsChoices.ChosenSince(downloads->Song, choiceMark)) {
    Finish();
    return;
  }
  FetchNext(downloads, host);
}

void Lookup(TTrackCheckHost& host) {
  TLyricsInfo& info = *LyricsInfo;
  const uint32_t number = ++lookupNumber;  // an answer still due for an earlier one is late
  const uint64_t choiceMark = info.LyricsChoices.Mark();
  waiting = false;
  info.LyricsLines.clear();
  if (info.LookupState == 1) {
    std::vector<TLinkList> candidates = info.FindLyricsFiles(info.TagTitle, info.TagArtist);
    if (!candidates.empty()) info.LyricsFile = candidates.front().FileName;
  }
  const bool mayDownload =
      info.CanAutoDownloadLyrics != 1 && info.UseInternetLink != 1 && info.LyricsReader;
  if (!FileExists(info.LyricsFile)) info.LyricsFile.clear();  // a candidate that is gone counts as none
  if (!info.LyricsFile.empty() || !mayDownload) {
    Finish();
    return;
  }
  // The title lines while the network answers; the lookup goes on in Probed.
  info.LyricsMaker.clear();
  info.MaxLineLength = 0;
  info.AddTitleLines();
  info.LookupState = 0;
  waiting = true;
  host.Probe([number, choiceMark, &host](bool online) { Probed(number, choiceMark, host, online); });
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

void TTrackCheckHost::Probe(std::function<void(bool online)> done) {
  done(LyricsInfo->TestConnection());
}

void TTrackCheckHost::Fetch(const std::string& lrcId, std::function<void(const TFetched& text)> done) {
  done(LyricsInfo->FetchLyricsText(lrcId));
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
      Lookup(host);
    }
  } catch (...) {
    // A lookup that failed is not tried again on every tick; the next song starts afresh.
    waiting = false;
  }
  if (worked) info.LookupState = 0;
  running = false;
  return worked;
}

bool LookupWaiting() { return waiting; }

std::vector<TSearchInfo> MatchingHits(const std::vector<TSearchInfo>& hits,
                                      const std::string& tagTitle, const std::string& tagArtist) {
  const std::string title = AnsiLowerCase(tagTitle);
  const std::string artist = AnsiLowerCase(tagArtist);
  // An empty text is contained in nothing.
  auto contains = [](const std::string& hay, const std::string& text) {
    return !text.empty() && ContainsText(hay, text);
  };
  std::vector<TSearchInfo> chosen;
  auto pass = [&](auto matches) {
    for (const TSearchInfo& hit : hits) {
      if (!matches(AnsiLowerCase(hit.Title), AnsiLowerCase(hit.Singer))) continue;
      const bool tried = std::any_of(chosen.begin(), chosen.end(),
                                     [&](const TSearchInfo& c) { return c.Id == hit.Id; });
      if (!tried) chosen.push_back(hit);
    }
  };
  if (artist.empty()) {
    pass([&](const std::string& t, const std::string& s) {
      return contains(title, t) && contains(title, s);
    });
    return chosen;
  }
  pass([&](const std::string& t, const std::string& s) { return t == title && s == artist; });
  pass([&](const std::string& t, const std::string& s) {
    return t == title && (contains(s, artist) || contains(artist, s));
  });
  pass([&](const std::string& t, const std::string&) { return t == title; });
  return chosen;
}
