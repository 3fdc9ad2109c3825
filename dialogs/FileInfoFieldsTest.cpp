/*
 * Checks the file-information logic on plain values, without a window. One source with both files
 * present is the starting point; tests switch off one side of it to see that side go empty and its
 * buttons go dead while the other side stays. The last test runs the copy function over its button
 * tags and one tag outside the range.
 */
#include "dialogs/FileInfoFields.h"

#include <gtest/gtest.h>

namespace {

// Each side has gaps where the other has a value, so a mix-up of the two sides would show. The
// song's By is filled to prove that it is dropped.
TFileInfoSource Source() {
  TFileInfoSource s;
  s.MusicExists = true;
  s.MusicFile = "C:\\m\\a.mp3";
  s.SongTags = {"Song", "Singer", "", "2001", "ignored"};
  s.LyricsExists = true;
  s.LyricsFile = "C:\\m\\a.lrc";
  s.LyricsTags = {"LrcSong", "", "LrcAlbum", "", "Me"};
  return s;
}

std::vector<std::string> Values(const TLrcTags& t) { return {t.Title, t.Artist, t.Album, t.Year, t.By}; }

}  // namespace

TEST(FileInfoFields, SongTagsStandBesideTheLyricsHeaderTags) {
  TFileInfoFields f = FillFileInfo(Source());
  EXPECT_EQ(f.MusicPath, "C:\\m\\a.mp3");
  EXPECT_EQ(Values(f.Song), (std::vector<std::string>{"Song", "Singer", "", "2001", ""}));
  EXPECT_EQ(f.LyricsPath, "C:\\m\\a.lrc");
  EXPECT_EQ(Values(f.Lyrics), (std::vector<std::string>{"LrcSong", "", "LrcAlbum", "", "Me"}));
  EXPECT_TRUE(f.CopyEnabled[0]);
  EXPECT_TRUE(f.CopyEnabled[1]);
  EXPECT_FALSE(f.CopyEnabled[2]);  // no album to copy
  EXPECT_TRUE(f.CopyEnabled[3]);
  EXPECT_TRUE(f.SaveEnabled);
}

TEST(FileInfoFields, WithoutASongFileTheSongSideIsEmptyAndNothingCopies) {
  TFileInfoSource s = Source();
  s.MusicExists = false;
  TFileInfoFields f = FillFileInfo(s);
  EXPECT_EQ(f.MusicPath, "");
  // Five empty strings, one for each tag that Values lists.
  EXPECT_EQ(Values(f.Song), (std::vector<std::string>(5)));
  for (bool enabled : f.CopyEnabled) EXPECT_FALSE(enabled);
  EXPECT_TRUE(f.SaveEnabled);
}

TEST(FileInfoFields, WithoutALyricsFileTheLyricsSideIsEmptyAndCannotBeSaved) {
  TFileInfoSource s = Source();
  s.LyricsExists = false;
  TFileInfoFields f = FillFileInfo(s);
  EXPECT_EQ(f.LyricsPath, "");
  EXPECT_EQ(Values(f.Lyrics), (std::vector<std::string>(5)));
  EXPECT_FALSE(f.SaveEnabled);
}

TEST(FileInfoFields, CopyButtonsCopyOneTagOrAllFourButNeverTheEditor) {
  // The empty artist shows that a copy may also blank a lyrics tag: tag 2 turns "a" into "".
  const TLrcTags song{"S", "", "L", "Y", "x"};
  const struct {
    int tag;
    std::vector<std::string> after;
  } cases[] = {
      {0, {"S", "", "L", "Y", "e"}},   {1, {"S", "a", "b", "c", "e"}},
      {2, {"t", "", "b", "c", "e"}},   {3, {"t", "a", "L", "c", "e"}},
      {4, {"t", "a", "b", "Y", "e"}},  {5, {"t", "a", "b", "c", "e"}},
  };
  // The lyrics tags are made anew for each case, so no copy carries over into the next. Tag 5 lies
  // outside the range and changes nothing.
  for (const auto& c : cases) {
    TLrcTags lyrics{"t", "a", "b", "c", "e"};
    CopySongTags(song, c.tag, lyrics);
    EXPECT_EQ(Values(lyrics), c.after) << c.tag;
  }
}
