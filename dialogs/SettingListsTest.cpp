#include "dialogs/SettingLists.h"

#include <gtest/gtest.h>

TEST(SettingLists, LinkRowTakesTheFirstMusicFileAndTheFirstFlLink) {
  const std::optional<TLinkListRow> row = LinkListRow({{"lk1", "x.lrc"},
                                                   {"MusicFile", ""},
                                                   {"FL20", "a.lrc"},
                                                   {"musicfile", "C:\\a.mp3"},
                                                   {"fl30", "b.lrc"},
                                                   {"MUSICFILE", "C:\\b.mp3"}});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->MusicFile, "C:\\a.mp3");
  EXPECT_EQ(row->FirstLink, "a.lrc");

  const std::optional<TLinkListRow> musicOnly = LinkListRow({{"MusicFile", "C:\\c.mp3"}});
  ASSERT_TRUE(musicOnly);
  EXPECT_EQ(musicOnly->FirstLink, "");
  EXPECT_FALSE(LinkListRow({{"ul5", "d.lrc"}, {"fl", ""}, {"MusicFile", ""}}));
  EXPECT_FALSE(LinkListRow({}));

  // A first link without the song's name still makes a row.
  const std::optional<TLinkListRow> linkOnly = LinkListRow({{"lk1", "x.lrc"}, {"fl1", "e.lrc"}});
  ASSERT_TRUE(linkOnly);
  EXPECT_EQ(linkOnly->MusicFile, "");
  EXPECT_EQ(linkOnly->FirstLink, "e.lrc");
}
