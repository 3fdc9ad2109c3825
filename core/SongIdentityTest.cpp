/*
 * Checks how a song gets its artist, title, album and year, using small MP3 and WMA files built in
 * memory and written to a temporary folder. Identify fills the state object's file fields, runs
 * ReadMusicTags and hands back the four tag fields for ExpectTags to compare. File names and tags
 * carry different texts in most cases, so the result shows which source was used. The sharing
 * tests hold a second handle on the song meanwhile, and the last two tests turn to the byte source
 * underneath.
 */
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FileByteSource.h"
#include "core/LyricsInfo.h"
#include "core/tags/TagFixtures.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Serves for both the result and the expectation. The order matters in the braces below: artist
// comes first here, while Id3v1 and AsfContentDescription take the title first.
struct TExpected {
  std::string Artist, Title, Album, Year;
};

// Identifies the song file as the track-change check hands it over: its full
// name, its base name and its lower-case extension.
TExpected Identify(TLyricsInfo& info, const std::string& folder, const std::string& baseName,
                   const std::string& ext) {
  // ReadMusicTags opens MusicFile but takes the type from MusicExt and the fallback name from
  // MusicBaseName, so the three must describe the same file. They are joined without a separator,
  // so folder has to end in a backslash.
  info.MusicFile = folder + baseName + ext;
  info.MusicBaseName = baseName;
  info.MusicExt = ext;
  info.ReadMusicTags();
  return {info.TagArtist, info.TagTitle, info.TagAlbum, info.TagYear};
}

void ExpectTags(const TExpected& got, const TExpected& want) {
  EXPECT_EQ(got.Artist, want.Artist);
  EXPECT_EQ(got.Title, want.Title);
  EXPECT_EQ(got.Album, want.Album);
  EXPECT_EQ(got.Year, want.Year);
}

// Encoding 0 stores the bytes of the text as they are; Wide below uses encoding 1, which is UTF-16
// in ID3v2.
TId3Frame Frame(std::string id, std::string text) { return {std::move(id), TextData(0, text)}; }

TId3Frame Wide(std::string id, std::u16string text) {
  return {std::move(id), TextData(1, Utf16Le(text, true))};
}

// Filler in place of sound data. It contains neither "ID3" nor "TAG", so it adds no tag of its
// own.
const std::string Audio(4096, '\x55');

}  // namespace

// The ID3v2 tag comes first, the trailer is consulted only if artist or title is missing, and the
// file name comes last. That is why the first case has no album or year although its trailer holds
// both. With an artist from the tag the whole name becomes the title; the name is split at " - "
// only when both are missing.
TEST(ReadMusicTags, FollowsThePrecedenceOfTagsAndFileName) {
  TTempFolder folder;
  const std::string v1 = Id3v1("V1 title", "V1 artist", "V1 album", "1999");
  std::vector<TAsfObject> wma = AsfStereoSong();
  wma.push_back(AsfContentDescription(u"\u60C5\u6B4C", u"\u6B4C\u624B\u7532"));
  wma.push_back(AsfExtendedContent({AsfString(u"WM/AlbumTitle", u"Album")}));
  struct {
    const char* Name;
    std::string Ext, Bytes;
    TExpected Want;
  } cases[] = {
      {"ID3v2 with artist and title; the trailer is not read", ".mp3",
       Id3v2(3, 0, {Wide("TPE1", u"\u6B4C\u624B\u7532"), Frame("TIT2", "V2 title")}) + Audio + v1,
       {"歌手甲", "V2 title", "", ""}},
      {"ID3v2 with a title only; the trailer gives the rest", ".mp3",
       Id3v2(4, 0, {Frame("TIT2", "V2 title")}) + Audio + v1,
       {"V1 artist", "V2 title", "V1 album", "1999"}},
      {"ID3v2 with an artist only; the whole name is the title", ".mp3",
       Id3v2(3, 0, {Frame("TPE1", "V2 artist")}) + Audio,
       {"V2 artist", "Name artist - Name title", "", ""}},
      {"no tags: the name is split", ".mp3", Audio, {"Name artist", "Name title", "", ""}},
      {"a WMA file", ".wma", Asf(wma) + Audio, {"歌手甲", "情歌", "Album", ""}},
      {"a type without reader", ".ogg", Id3v2(3, 0, {Frame("TIT2", "V2 title")}) + Audio,
       {"Name artist", "Name title", "", ""}},
  };
  // One state object for the whole loop: ReadMusicTags assigns the four fields each time, so an
  // empty expectation also proves that the previous case's value is gone.
  auto info = std::make_unique<TLyricsInfo>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(folder.Write("Name artist - Name title" + c.Ext, c.Bytes));
    ExpectTags(Identify(*info, folder.Path(), "Name artist - Name title", c.Ext), c.Want);
  }
}

// The first song has no tags, so its two-byte name has to be split correctly; the second has tags,
// and they supply an artist its name lacks.
TEST(ReadMusicTags, ReadsASongWithAChineseFileName) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("歌手甲 - 情歌.mp3", Audio));
  ASSERT_TRUE(folder.Write("晴天.mp3",
                           Id3v2(3, 0, {Frame("TIT2", "晴天"), Frame("TPE1", "周杰伦")}) + Audio));
  auto info = std::make_unique<TLyricsInfo>();
  ExpectTags(Identify(*info, folder.Path(), "歌手甲 - 情歌", ".mp3"),
             {"歌手甲", "情歌", "", ""});
  ExpectTags(Identify(*info, folder.Path(), "晴天", ".mp3"), {"周杰伦", "晴天", "", ""});
}

TEST(ReadMusicTags, AMissingFileIsNamedByItsFileName) {
  TTempFolder folder;
  auto info = std::make_unique<TLyricsInfo>();
  // A file that cannot be opened still goes through IdentifySong, with a null source, and the old
  // album has to be overwritten with empty text.
  info->TagAlbum = "left over";
  ExpectTags(Identify(*info, folder.Path(), "Artist - Title", ".mp3"), {"Artist", "Title", "", ""});
}

TEST(ReadMusicTags, ReadsAFileThePlayerHoldsOpenForWriting) {
  TTempFolder folder;
  ASSERT_TRUE(folder.Write("Song.mp3", Id3v2(3, 0, {Frame("TIT2", "Title"), Frame("TPE1", "A")})));
  // The handle has write access for the whole test, so opening the song succeeds only if the
  // reader in turn allows others to write.
  HANDLE player = CreateFileA((folder / "Song.mp3").c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  ASSERT_NE(player, INVALID_HANDLE_VALUE);
  auto info = std::make_unique<TLyricsInfo>();
  ExpectTags(Identify(*info, folder.Path(), "Song", ".mp3"), {"A", "Title", "", ""});
  CloseHandle(player);
}

// The MP3 readers let the player write the file meanwhile; the WMA reader
// lets others only read it, so a WMA file open for writing is named by its
// file name.
TEST(ReadMusicTags, AWmaFileOpenForWritingElsewhereIsNamedByItsFileName) {
  TTempFolder folder;
  std::vector<TAsfObject> wma = AsfStereoSong();
  wma.push_back(AsfContentDescription(u"Tag title", u"Tag artist"));
  ASSERT_TRUE(folder.Write("A - B.wma", Asf(wma) + Audio));
  ASSERT_TRUE(folder.Write("A - B.mp3", Id3v2(3, 0, {Frame("TIT2", "Tag title"),
                                                      Frame("TPE1", "Tag artist")}) + Audio));
  // Windows refuses an open that does not share writing while another handle has write access,
  // with or without read access. The source then stays closed and the name "A - B" is split.
  struct {
    const char* Name;
    const char* Ext;
    DWORD Access;
    TExpected Want;
  } cases[] = {
      {"WMA open for writing", ".wma", GENERIC_READ | GENERIC_WRITE, {"A", "B", "", ""}},
      {"WMA open for writing only", ".wma", GENERIC_WRITE, {"A", "B", "", ""}},
      {"WMA open for reading", ".wma", GENERIC_READ, {"Tag artist", "Tag title", "", ""}},
      {"MP3 open for writing", ".mp3", GENERIC_READ | GENERIC_WRITE,
       {"Tag artist", "Tag title", "", ""}},
  };
  auto info = std::make_unique<TLyricsInfo>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The other handle shares both reading and writing, so a refusal can only come from the
    // sharing the reader asks for.
    HANDLE other = CreateFileA((folder / ("A - B" + std::string(c.Ext))).c_str(), c.Access,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    ExpectTags(Identify(*info, folder.Path(), "A - B", c.Ext), c.Want);
    CloseHandle(other);
  }
  // Once the other program has let go, the tags count again.
  ExpectTags(Identify(*info, folder.Path(), "A - B", ".wma"), {"Tag artist", "Tag title", "", ""});
}

TEST(FileByteSource, ReadsBeyondFourGigabytes) {
  TTempFolder folder;
  const std::string path = folder / "big.mp3";
  // The trailer starts at 4294971264, beyond 32 bits. An offset cut to 32 bits would be 3968 and
  // would read unwritten bytes instead.
  const uint64_t size = (uint64_t{1} << 32) + 4096;
  // A sparse file: only the trailer at its end is written.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size - 128);
  const std::string trailer = Id3v1("Far title", "Far artist");
  DWORD written = 0;
  bool ok = SetFilePointerEx(h, at, nullptr, FILE_BEGIN) &&
            WriteFile(h, trailer.data(), 128, &written, nullptr) && written == 128;
  CloseHandle(h);
  // The handle is closed by now, so a disk that cannot take such a file skips the test without
  // leaving it open.
  if (!ok) GTEST_SKIP() << "no room for a sparse 4 GB file here";

  TFileByteSource source(path, true);
  ASSERT_TRUE(source.IsOpen());
  EXPECT_EQ(source.Size(), size);
  char tag[3] = {};
  ASSERT_TRUE(source.ReadAt(size - 128, tag, 3));
  EXPECT_EQ(std::string(tag, 3), "TAG");
  // Only two bytes are left at this offset, and a request for three fails as a whole instead of
  // giving a part.
  EXPECT_FALSE(source.ReadAt(size - 2, tag, 3));  // past the end

  auto info = std::make_unique<TLyricsInfo>();
  // The same offset through the full path: if the trailer were missed, the title would be "big"
  // and the artist would not be "Far artist".
  ExpectTags(Identify(*info, folder.Path(), "big", ".mp3"), {"Far artist", "Far title", "", ""});
}

// A source that failed to open may still be asked: it has size 0 and refuses reads. ReadMusicTags
// does not depend on this, since it passes a null pointer for a closed source.
TEST(FileByteSource, AFileThatCannotBeOpenedReadsNothing) {
  TTempFolder folder;
  TFileByteSource source(folder / "missing.mp3", true);
  char c;
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(source.Size(), 0u);
  EXPECT_FALSE(source.ReadAt(0, &c, 1));
}
