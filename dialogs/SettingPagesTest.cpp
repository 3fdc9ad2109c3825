#include "dialogs/SettingPages.h"

#include <gtest/gtest.h>

#include <string>

TEST(SettingPages, TreeHasEightTopLevelNodesAndOneChild) {
  const std::vector<TOptionSet> nodes = BuildOptionSetNodes();
  struct Expected {
    const char* caption;
    int page;
    int parent;
  };
  // Pages 8, 9 and 11 have no node, so page 10 follows page 7. The one child, page 5, has page 4's
  // node as its parent.
  const Expected expected[] = {
      {"关于本插件", 0, -1}, {"基本设置", 1, -1}, {"网络设置", 2, -1},
      {"选项", 3, -1},       {"歌词显示", 4, -1}, {"字体及配色", 5, 4},
      {"歌词下载", 6, -1},   {"歌词搜索", 7, -1}, {"外观", 10, -1},
  };
  ASSERT_EQ(nodes.size(), std::size(expected));
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].Caption, expected[i].caption) << i;
    EXPECT_EQ(nodes[i].PageIndex, expected[i].page) << i;
    EXPECT_EQ(nodes[i].Parent, expected[i].parent) << i;
    EXPECT_EQ(nodes[i].Level, expected[i].parent < 0 ? 0 : 1) << i;
  }
}

TEST(SettingPages, EveryMenuPageHasItsNodeAndHiddenPagesHaveNone) {
  const std::vector<TOptionSet> nodes = BuildOptionSetNodes();
  // Pages 12 and 255 lie past the table and must give -1 like the pages without a node.
  const struct {
    int page;
    int node;
  } cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {10, 8},
               {8, -1}, {9, -1}, {11, -1}, {12, -1}, {255, -1}};
  for (const auto& c : cases) EXPECT_EQ(NodeOfPage(nodes, c.page), c.node) << c.page;
}

TEST(SettingPages, EveryPageHasItsOwnGroupBox) {
  for (int i = 0; i < kSettingPageCount; ++i)
    for (int j = i + 1; j < kSettingPageCount; ++j)
      EXPECT_NE(std::string(SettingPageRows[i].BoxName), SettingPageRows[j].BoxName);
  const struct {
    const char* name;
    const char* caption;
  } boxes[kSettingPageCount] = {
      {"gbAbout", "关于Oruma歌词秀"},
      {"gbStandardSet", "基本设置"},
      {"gbNetSet", "网络设置"},
      {"gbOption", "选项设置"},
      {"gbLyricsShowSet", "歌词显示设置"},
      {"gbFontAndColor", "歌词显示的字体及配色方案"},
      {"gbLyricsDownload", "歌词下载"},
      {"gbLyricsSearch", "歌词搜索选项"},
      {"gbDiskSearch", "本地歌词搜索库"},
      {"gbLyricsLink", "歌词关联"},
      {"gbSkin", "外观设置"},
      {"gbControl", "系统托盘栏播放器控制"},
  };
  for (int i = 0; i < kSettingPageCount; ++i) {
    EXPECT_STREQ(SettingPageRows[i].BoxName, boxes[i].name) << i;
    EXPECT_STREQ(SettingPageRows[i].BoxCaption, boxes[i].caption) << i;
  }
}
