// The CPU time one paint of the lyrics takes (font in place, 200 lines, the
// current line half sung), per display style at two window sizes: the cost the
// 255 ms timer pays on every tick. The copy to the screen is not included.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/LrcParser.h"
#include "core/LyricsInfo.h"
#include "forms/BackBuffer.h"
#include "window/LyricsPainter.h"

namespace {

double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto ticks = [](FILETIME t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return double(ticks(kernel) + ticks(user)) * 1e-7;  // 100 ns units
}

double MicrosecondsPerPaint(TLyricsInfo& info, int width, int height) {
  TBackBuffer buffer;
  const TLyricsFormSize form{width + 8, height + 30, 275, 100, false};
  PaintLyrics(info, 50000, width, height, form, buffer);  // font and buffer in place
  int paints = 0;
  const double start = ThreadCpuSeconds();
  double elapsed = 0;
  // The thread clock ticks in 10-16 ms steps: run long enough to make them small.
  while (elapsed < 0.5 || paints < 50) {
    for (int i = 0; i < 20; ++i)
      PaintLyrics(info, 50000 + (paints + i) * 7, width, height, form, buffer);
    paints += 20;
    elapsed = ThreadCpuSeconds() - start;
  }
  return elapsed * 1e6 / paints;
}

}  // namespace

int main() {
  auto* info = new TLyricsInfo();  // never freed, as the library's own
  LyricsInfo = info;
  info->PlayerKind = 2;
  info->FontNM = "宋体";
  info->FontCharset = 134;
  info->FontSize = 12;
  info->FontChanged = true;
  info->ForeColor = RGB(0, 216, 0);
  info->SelectColor = RGB(255, 255, 255);
  info->GcWSpaceHeight = 5;
  info->GcWKaraoka = 1;
  for (int i = 0; i < 200; ++i)
    info->LyricsLines.push_back(
        MakeLyricsLine("第" + std::to_string(i) + "行歌词 a line of the song", i * 1000));

  std::printf("%-22s %12s %12s\n", "style", "300x120 us", "1000x300 us");
  const char* names[] = {"0 multi-line", "1 double line", "2 single line", "3 horizontal"};
  for (int style = 0; style <= 3; ++style) {
    info->CurDspStyle = style;
    const double small = MicrosecondsPerPaint(*info, 300, 120);
    const double large = MicrosecondsPerPaint(*info, 1000, 300);
    std::printf("%-22s %12.1f %12.1f\n", names[style], small, large);
  }
  return 0;
}
