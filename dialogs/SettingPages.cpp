/*
 * Holds the fixed table of the pages and derives the tree from it. A page's number is its row's
 * position, which BuildOptionSetNodes stores in each node. NodeOfPage has to search for that
 * number, because rows without a node shift the later ones: page 10 is node 8.
 */
#include "dialogs/SettingPages.h"

const TSettingPageRow SettingPageRows[kSettingPageCount] = {
    {"关于本插件", 0, true, "gbAbout", "关于Oruma歌词秀"},
    {"基本设置", 0, true, "gbStandardSet", "基本设置"},
    {"网络设置", 0, true, "gbNetSet", "网络设置"},
    {"选项", 0, true, "gbOption", "选项设置"},
    {"歌词显示", 0, true, "gbLyricsShowSet", "歌词显示设置"},
    {"字体及配色", 1, true, "gbFontAndColor", "歌词显示的字体及配色方案"},
    {"歌词下载", 0, true, "gbLyricsDownload", "歌词下载"},
    {"歌词搜索", 0, true, "gbLyricsSearch", "歌词搜索选项"},
    {"歌词搜索库", 1, false, "gbDiskSearch", "本地歌词搜索库"},
    {"歌词关联", 1, false, "gbLyricsLink", "歌词关联"},
    {"外观", 0, true, "gbSkin", "外观设置"},
    {"托盘控制栏", 0, false, "gbControl", "系统托盘栏播放器控制"},
};

std::vector<TOptionSet> BuildOptionSetNodes() {
  std::vector<TOptionSet> nodes;
  int top = -1;
  for (int i = 0; i < kSettingPageCount; ++i) {
    const TSettingPageRow& row = SettingPageRows[i];
    if (!row.InTree) continue;
    TOptionSet node{row.Caption, row.Level, static_cast<uint8_t>(i), -1};
    if (row.Level == 0) {
      // The position the node is about to get, not its row number, so a child's Parent indexes
      // nodes directly.
      top = static_cast<int>(nodes.size());
    } else {
      node.Parent = top;
    }
    nodes.push_back(node);
  }
  return nodes;
}

int NodeOfPage(const std::vector<TOptionSet>& nodes, int pageIndex) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].PageIndex == pageIndex) return static_cast<int>(i);
  return -1;
}
