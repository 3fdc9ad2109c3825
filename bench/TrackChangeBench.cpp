// The cost of a track change on the user-interface thread, for a song whose
// lyrics are beside it on disk, with 0, 10 and 1000 files in the search folder.
// Each round plays the other of two songs, so every check takes a song over.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/LyricsInfo.h"
#include "tools/testsupport/TempFolder.h"
#include "window/TrackChange.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

double MeasureMicroseconds(int filesInSearchFolder) {
  TTempFolder folder;
  auto* info = new TLyricsInfo();  // never freed, as the library's own
  LyricsInfo = info;
  info->PlayerKind = 2;
  info->ModuleFile = folder / "plugin\\OrumaLyrics.dll";
  info->MainIniFile = folder / "plugin\\SetInfo\\OrumaLyrics.ini";
  info->ChiefLrcSavePath = folder / "download\\";
  info->CanAutoDownloadLyrics = 1;
  folder.Write("plugin\\SetInfo\\keep", "");
  folder.Write("download\\keep", "");
  folder.Write("search\\keep", "");
  for (int i = 0; i < filesInSearchFolder; ++i)
    folder.Write("search\\Other - Song " + std::to_string(i) + ".lrc", "[00:01.00]x\r\n");
  info->EditSearchFolder(folder / "search", 3);
  const std::string lyrics = "[ti:t]\r\n[00:01.00]one\r\n[00:02.00]two\r\n[00:03.00]three\r\n";
  const std::string songs[2] = {folder / "music\\A - First.mp3", folder / "music\\B - Second.mp3"};
  folder.Write("music\\A - First.mp3", std::string(4096, '\0'));
  folder.Write("music\\B - Second.mp3", std::string(4096, '\0'));
  folder.Write("music\\A - First.lrc", lyrics);
  folder.Write("music\\B - Second.lrc", lyrics);

  TTrackCheckHost host;
  const int rounds = 400;
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < rounds; ++i) {
    info->HostFileName.Set(songs[i % 2]);
    CheckTrackChange(host);
  }
  QueryPerformanceCounter(&end);
  LyricsInfo = nullptr;
  return Seconds(start, end) / rounds * 1e6;
}

}  // namespace

int main() {
  std::printf("%-40s %12s\n", "track change, lyrics on disk", "us/change");
  for (int files : {0, 10, 1000}) {
    char label[64];
    std::snprintf(label, sizeof label, "%d files in the search folder", files);
    std::printf("%-40s %12.1f\n", label, MeasureMicroseconds(files));
  }
  return 0;
}
