#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogOpeners.h"
#include "dialogs/DialogTestSupport.h"
#include "forms/ScriptedDialogService.h"
#include "window/TrackChange.h"

namespace {

using TStrings = std::vector<std::string>;

// Has no album, year or editor tag, so those three edits start empty. It is also the content a
// file must still have when nothing was saved.
constexpr const char* kLyrics = "[ti:Old]\r\n[ar:Someone]\r\n[00:01.00]x\r\n";

class MusicInfo : public TDialogTest {
 protected:
  // The song file is only zero bytes, because its tags come from the state object and the file
  // merely has to exist. TagAlbum is left unset for the disabled copy button.
  void SetUp() override {
    folder_.Write("m\\a.mp3", std::string(64, '\0'));
    folder_.Write("m\\a.lrc", kLyrics);
    info_.MusicFile = folder_ / "m\\a.mp3";
    info_.LyricsFile = folder_ / "m\\a.lrc";
    info_.TagTitle = "Song";
    info_.TagArtist = "Singer";
    info_.TagYear = "2001";
  }

  // EXPECT is used because the ASSERT macros return without a value, which a function returning a
  // reference cannot do.
  TDialogForm& Open() {
    EXPECT_NE(CreateFileInfoDialog(), nullptr);
    Pump();
    form_ = FormOf(info_.FileInfoWnd);
    EXPECT_NE(form_, nullptr);
    return *form_;
  }
  TStrings Texts(std::initializer_list<const char*> names) {
    TStrings texts;
    for (const char* name : names) texts.push_back(form_->Item(name).Text());
    return texts;
  }
  TStrings LyricsSide() {
    return Texts({"txtLyricsMusicName", "txtLyricsSinger", "txtLyricsAlbum", "txtLyricsYear",
                  "txtLyricsEditor"});
  }

  TDialogForm* form_ = nullptr;
  // Records message boxes in Boxes, so no test waits for a user to answer one.
  TScriptedDialogService service_;
};

}  // namespace

TEST_F(MusicInfo, ShowsTheSongsTagsBesideTheLyricsHeaderTags) {
  TDialogForm& form = Open();
  EXPECT_EQ(FrameOf(form.Handle()), (TDialogFrame{"文件信息", 640, 377}));
  EXPECT_EQ(Texts({"txtMusicPath", "txtMusicName", "txtSinger", "txtAlbum", "txtYear"}),
            (TStrings{info_.MusicFile, "Song", "Singer", "", "2001"}));
  EXPECT_EQ(form.Item("txtLyricsPath").Text(), info_.LyricsFile);
  EXPECT_EQ(LyricsSide(), (TStrings{"Old", "Someone", "", "", ""}));
  EXPECT_TRUE(form.Item("btnMusicName").Enabled());
  EXPECT_TRUE(form.Item("btnSinger").Enabled());
  EXPECT_FALSE(form.Item("btnAlbum").Enabled());  // no album tag to copy
  EXPECT_TRUE(form.Item("btnYear").Enabled());
  EXPECT_TRUE(form.Item("btnCopyInfo").Enabled());
  EXPECT_TRUE(form.Item("btnOK").Enabled());
  EXPECT_EQ(folder_.Read("m\\a.lrc"), kLyrics);  // opening reads only
}

TEST_F(MusicInfo, CopyButtonsFillTheLyricsSide) {
  TDialogForm& form = Open();
  form.Item("txtLyricsEditor").SetText("Me");
  // Copies a single field: title and artist keep the values from the file, and the typed editor
  // stays.
  Click(form.Item("btnYear"));
  EXPECT_EQ(LyricsSide(), (TStrings{"Old", "Someone", "", "2001", "Me"}));
  Click(form.Item("btnCopyInfo"));  // all four, the empty album too, never the editor
  EXPECT_EQ(LyricsSide(), (TStrings{"Song", "Singer", "", "2001", "Me"}));
}

TEST_F(MusicInfo, SaveWritesTheHeaderLinesAndCloses) {
  TDialogForm& form = Open();
  form.Item("txtLyricsMusicName").SetText(" New ");
  form.Item("txtLyricsSinger").SetText("");
  form.Item("txtLyricsAlbum").SetText("Album");
  Click(form.Item("btnOK"));
  Pump();
  // The title lost its outer spaces, the emptied artist took its whole line away, and the album,
  // which had no line before, got one. The timed line is unchanged.
  EXPECT_EQ(folder_.Read("m\\a.lrc"), "[ti:New]\r\n[al:Album]\r\n[00:01.00]x\r\n");
  EXPECT_EQ(info_.FileInfoWnd, nullptr);
  EXPECT_EQ(info_.LrcTitle, "Old");  // the state object keeps what it read
  EXPECT_TRUE(service_.Boxes.empty());
}

TEST_F(MusicInfo, ALyricsFileGoneMeanwhileIsReportedAndTheDialogCloses) {
  TDialogForm& form = Open();
  // Deleted only after opening, since the save button is disabled when there is no file at that
  // time.
  DeleteFileA(info_.LyricsFile.c_str());
  Click(form.Item("btnOK"));
  Pump();
  ASSERT_EQ(service_.Boxes.size(), 1u);
  EXPECT_EQ(service_.Boxes[0].Text, "歌词文件已经被删除或移动，无法保存信息");
  EXPECT_EQ(info_.FileInfoWnd, nullptr);
}

TEST_F(MusicInfo, SaveWritesIntoTheFileItShowsAlsoWhenTheLyricsChangedMeanwhile) {
  TDialogForm& form = Open();
  // Another song's lyrics became current without a refill (the dialog was hidden).
  folder_.Write("m\\b.lrc", "[ti:B]\r\n[by:Maker]\r\n");
  info_.LyricsFile = folder_ / "m\\b.lrc";
  form.Item("txtLyricsMusicName").SetText("New");
  Click(form.Item("btnOK"));
  Pump();
  EXPECT_EQ(folder_.Read("m\\b.lrc"), "[ti:B]\r\n[by:Maker]\r\n");
  EXPECT_EQ(folder_.Read("m\\a.lrc"), "[ti:New]\r\n[ar:Someone]\r\n[00:01.00]x\r\n");
  EXPECT_EQ(info_.FileInfoWnd, nullptr);
}

TEST_F(MusicInfo, AFileThatIsNotTextStaysByteForByteWithAMessage) {
  const auto utf16 = [](std::string_view ascii) {
    std::string out;
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Saved;  // "" when it must stay as it is
  } cases[] = {
      {"UTF-16 without its mark", utf16(kLyrics), ""},
      {"8-bit with NUL bytes", std::string("[ti:Old]\r\n\0\x01\0\xFF" "garbage\r\n", 23), ""},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16(kLyrics),
       "\xFF\xFE" + utf16("[ti:New]\r\n[ar:Someone]\r\n[00:01.00]x\r\n")},
  };
  for (const auto& c : cases) {
    folder_.Write("m\\a.lrc", c.Bytes);
    service_.Boxes.clear();
    TDialogForm& form = Open();
    form.Item("txtLyricsMusicName").SetText("New");
    Click(form.Item("btnOK"));
    Pump();
    if (c.Saved.empty()) {
      EXPECT_EQ(folder_.Read("m\\a.lrc"), c.Bytes) << c.Name;
      ASSERT_EQ(service_.Boxes.size(), 1u) << c.Name;
      EXPECT_EQ(service_.Boxes[0].Text,
                "歌词文件不是可以改写的文本文件，没有保存信息:\r\n" + info_.LyricsFile)
          << c.Name;
      EXPECT_NE(info_.FileInfoWnd, nullptr) << c.Name;
    } else {
      EXPECT_EQ(folder_.Read("m\\a.lrc"), c.Saved) << c.Name;
      EXPECT_TRUE(service_.Boxes.empty()) << c.Name;
    }
    CloseOpenDialogs();
    Pump();
  }
}

TEST_F(MusicInfo, AFileThatCannotBeWrittenKeepsItsContentAndTheDialogStays) {
  TDialogForm& form = Open();
  // A read-only file still exists and can be read, so the save gets as far as the write and fails
  // there.
  SetFileAttributesA(info_.LyricsFile.c_str(), FILE_ATTRIBUTE_READONLY);
  form.Item("txtLyricsMusicName").SetText("New");
  Click(form.Item("btnOK"));
  // Put back before the checks, because Windows does not delete a read-only file and the temporary
  // folder has to be removed.
  SetFileAttributesA(info_.LyricsFile.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(service_.Boxes.size(), 1u);
  EXPECT_EQ(folder_.Read("m\\a.lrc"), kLyrics);
  EXPECT_NE(info_.FileInfoWnd, nullptr);
}

TEST_F(MusicInfo, WithoutFilesBothSidesStayEmptyAndNothingCanBeSaved) {
  // TagTitle is still "Song" from SetUp, yet the title edit must be empty: a missing file hides
  // the tags too.
  info_.MusicFile = folder_ / "m\\gone.mp3";
  info_.LyricsFile = "";
  TDialogForm& form = Open();
  EXPECT_EQ(Texts({"txtMusicPath", "txtMusicName", "txtLyricsPath"}), (TStrings{"", "", ""}));
  // TStrings(5) is five empty strings, one for each lyrics edit.
  EXPECT_EQ(LyricsSide(), TStrings(5));
  for (const char* name : {"btnMusicName", "btnSinger", "btnAlbum", "btnYear", "btnOK"})
    EXPECT_FALSE(form.Item(name).Enabled()) << name;
}

TEST_F(MusicInfo, ANewSongRefillsTheDialog) {
  TDialogForm& form = Open();
  form.Item("txtLyricsMusicName").SetText("typed");
  folder_.Write("m\\b.lrc", "[ti:B]\r\n");
  info_.LyricsFile = folder_ / "m\\b.lrc";
  info_.TagTitle = "Other";
  // Posted, not sent, so the refill happens inside Pump. It replaces the typed title with B, and
  // the tags b.lrc lacks come up empty.
  PostMessageA(info_.FileInfoWnd, WM_LRC_CHANGED, 0, 0);
  Pump();
  EXPECT_EQ(form.Item("txtMusicName").Text(), "Other");
  EXPECT_EQ(LyricsSide(), (TStrings{"B", "", "", "", ""}));
}
