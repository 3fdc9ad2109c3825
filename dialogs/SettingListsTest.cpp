#include "dialogs/SettingLists.h"

#include <gtest/gtest.h>

TEST(SettingLists, SkinNamesAreTrimmedAndTheBuiltInOnesSpelledOut) {
  const struct {
    const char* name;
    std::optional<std::string> caption;
  } cases[] = {
      {"Blue", "Blue"},
      {"  Blue Sky \t", "Blue Sky"},
      {"WINAMP5DEFAULT", "Winamp5 Default"},
      {" winamp2default ", "Winamp2 Default"},
      {"winamp2default2", "winamp2default2"},
      {"蓝色", "蓝色"},
      {"   ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SkinListCaption(c.name), c.caption) << c.name;
}

TEST(SettingLists, LinkRowTakesTheFirstMusicFileAndTheFirstFlLink) {
  const std::optional<TLinkRow> row = LinkListRow({{"lk1", "x.lrc"},
                                                   {"MusicFile", ""},
                                                   {"FL20", "a.lrc"},
                                                   {"musicfile", "C:\\a.mp3"},
                                                   {"fl30", "b.lrc"},
                                                   {"MUSICFILE", "C:\\b.mp3"}});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->MusicFile, "C:\\a.mp3");
  EXPECT_EQ(row->FirstLink, "a.lrc");

  const std::optional<TLinkRow> musicOnly = LinkListRow({{"MusicFile", "C:\\c.mp3"}});
  ASSERT_TRUE(musicOnly);
  EXPECT_EQ(musicOnly->FirstLink, "");
  EXPECT_FALSE(LinkListRow({{"ul5", "d.lrc"}, {"fl", ""}, {"MusicFile", ""}}));
  EXPECT_FALSE(LinkListRow({}));
}
