// How long the download dialog holds the player's message loop while it fills
// its list of hits: an online reply of 2,000 and of 10,000 hits ("在线搜索"),
// and an offline catalogue with 5,001 records of the song's title and singer
// (opening the dialog, then "离线搜索"). The hold is measured from outside the
// loop, by the lateness of stamps a second thread posts every 20 ms
// (tools/testplayer/LoopHoldMeter.h); the dialog is on screen.
//
// Longest hold in ms under Wine on a loaded 15-core machine (load about 30):
// rows inserted one by one with drawing on, then in one pass with drawing off,
// then (now) a list of rows on demand (dfRowsOnDemand) that keeps no row of its
// own and asks for the texts it draws:
//                                      row by row   one pass   on demand
//   online search, 2,000 hits              34,946        900          33
//   online search, 10,000 hits            152,057      3,900          22
//   opening the dialog, 5,001 hits          5,738      1,995          48
//   offline search, 5,001 hits             78,675      2,421          17
// (The stamps come every 20 ms, so figures below that are the step.)

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/LyricsInfo.h"
#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/LyricsReader.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/LyricsDownLoad.h"
#include "tools/lyricsd/LocalService.h"
#include "tools/testplayer/LoopHoldMeter.h"
#include "tools/testplayer/PluginHost.h"
#include "tools/testsupport/TempFolder.h"

namespace {

constexpr char kTitle[] = "晨光";
constexpr char kSinger[] = "演示乐队";

struct TBench {
  TTempFolder plugin;
  TLyricsInfo* info = new TLyricsInfo();  // never freed, as the library's own

  explicit TBench(int catalogueHits) {
    LyricsInfo = info;
    info->ModuleFile = plugin / "OrumaLyrics.dll";
    info->ChiefLrcSavePath = plugin / "download\\";
    info->UseInternetLink = 1;  // the banner without a probe
    info->MusicFile = plugin / "music\\演示乐队 - 晨光.mp3";
    info->TagArtist = kSinger;
    info->TagTitle = kTitle;
    TCatalogBuilder catalogue;
    for (int i = 0; i < catalogueHits; ++i) catalogue.Add(1000 + i, kTitle, kSinger, "网友");
    info->LyricsReader = new TLyricsReader(plugin / "db\\");
    info->LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
  }
  ~TBench() {
    CloseOpenDialogs();
    LyricsInfo = nullptr;
  }
};

void Click(TDialogControl& button) { SendMessageA(button.Handle(), BM_CLICK, 0, 0); }

// The longest hold since the last Reset, every stamp of it in.
DWORD Settled(TLoopHoldMeter& meter) {
  meter.Drain();
  return meter.LongestMs();
}

void Report(const char* what, int hits, double holdMs, int rows) {
  std::printf("%-44s %7d %10.0f %7d\n", what, hits, holdMs, rows);
}

void Online(TLoopHoldMeter& meter, int hits) {
  TBench bench(0);
  TTempFolder fixtures;
  std::string reply = "<?xml version=\"1.0\" encoding=\"gb2312\"?><result>";
  for (int i = 0; i < hits; ++i)
    reply += "<info id=\"" + std::to_string(5000 + i) + "\" title=\"晨光 " + std::to_string(i) +
             "\" singer=\"演示乐队\" by=\"网友甲\"/>";
  reply += "</result>";
  fixtures.Write("search\\default.xml", reply);
  TServiceOptions options;
  options.Fixtures = fixtures.Path();
  TLocalService service(options);
  if (service.Port() == 0) {
    std::printf("online search: no local service (%s)\n", service.StartError().c_str());
    return;
  }
  bench.info->LyricsServiceUrl = service.BaseUrl();
  OpenDialog(TDialogKind::DownLoad);
  Settled(meter);
  meter.Reset();
  Click(frmDownLoad->Item("btnLrcOnLineSearch"));
  // The answer comes back to the dialog: wait for its rows (bounded), then settle.
  const ULONGLONG start = GetTickCount64();
  while (frmDownLoad && frmDownLoad->vstLrcDownloadList().RowCount() == 0 &&
         GetTickCount64() - start < 30000)
    PumpMessages(20);
  const double hold = Settled(meter);
  Report("online search", hits, hold, frmDownLoad->vstLrcDownloadList().RowCount());
}

void Offline(TLoopHoldMeter& meter, int hits) {
  TBench bench(hits);
  meter.Reset();
  OpenDialog(TDialogKind::DownLoad);
  const double open = Settled(meter);
  Report("opening the dialog, offline hits", hits, open,
         frmDownLoad->vstLrcDownloadList().RowCount());
  meter.Reset();
  Click(frmDownLoad->Item("btnLrcOffLineSearch"));
  const double again = Settled(meter);
  Report("offline search", hits, again, frmDownLoad->vstLrcDownloadList().RowCount());
}

}  // namespace

int main() {
  TLoopHoldMeter meter;
  std::printf("%-44s %7s %10s %7s\n", "download dialog, longest hold of the loop", "hits", "ms",
              "rows");
  Online(meter, 2000);
  Online(meter, 10000);
  Offline(meter, 5001);
  return 0;
}
