#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IniFiles.h"
#include "core/IniSections.h"
#include "core/Text.h"
#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/LyricsReader.h"
#include "dialogs/DialogOpeners.h"
#include "dialogs/DialogTestSupport.h"
#include "forms/ScriptedDialogService.h"
#include "window/TrackChange.h"

namespace {

using TStrings = std::vector<std::string>;

// Asks Windows directly, so the result does not depend on the program's own file helpers. It is
// true for a folder too.
bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The song "My Song.mp3" (Singer, Song) in "音乐\" with "My Song.lrc" beside
// it; its section in "Link.db" links a first (fl1), b and c (lk2, lk3) and
// keeps e unlinked (ul4).
class LyricsLink : public TDialogTest {
 protected:
  void SetUp() override {
    info_.MusicFile = Music() + "My Song.mp3";
    info_.MusicBaseName = "My Song";
    info_.TagTitle = "Song";
    info_.TagArtist = "Singer";
    info_.SearchFoldersLoaded = true;
    folder_.Write("\xD2\xF4\xC0\xD6\\My Song.mp3", std::string(64, '\0'));
    a_ = Lrc("l\\a.lrc");
    b_ = Lrc("l\\b.lrc");
    c_ = Lrc("l\\c.lrc");
    e_ = Lrc("l\\e.lrc");
    // Has no key in the section below; the finder lists it because it lies beside the song under
    // the same base name.
    d_ = Lrc("\xD2\xF4\xC0\xD6\\My Song.lrc");
    // Makes a.lrc the current lyrics, so the rename test can see the state object follow the file.
    info_.LyricsFile = a_;
    // Must be written before Open(), because the dialog reads the links as it fills. The number in
    // a key stays when its prefix changes, for example lk2 to ul2, and the expected sections rely
    // on that.
    folder_.Write("plugin\\Link.db", "[mysong7]\r\nMusicFile=" + info_.MusicFile + "\r\nfl1=" + a_ +
                                         "\r\nlk2=" + b_ + "\r\nlk3=" + c_ + "\r\nul4=" + e_ +
                                         "\r\n");
  }

  std::string Music() const { return folder_ / "\xD2\xF4\xC0\xD6\\"; }  // 音乐
  std::string LinkDb() const { return folder_ / "plugin\\Link.db"; }
  std::string Lrc(const std::string& name) {
    EXPECT_TRUE(folder_.Write(name, "[00:01.00]x"));
    return folder_ / name;
  }

  TDialogForm& Open() {
    EXPECT_NE(CreateLinkDialog(), nullptr);
    Pump();
    // The dialog leaves its window handle in LinkWnd, and the form is looked up from there.
    form_ = FormOf(info_.LinkWnd);
    EXPECT_NE(form_, nullptr);
    return *form_;
  }
  TDialogControl& List() { return form_->Item("lstLinkList"); }

  // Each row's file name, "+" with its box set, "-" without.
  TStrings Shown() {
    TStrings shown;
    for (int i = 0; i < List().RowCount(); ++i)
      shown.push_back(ExtractFileName(List().RowText(i, 0)) + (List().RowChecked(i) ? "+" : "-"));
    return shown;
  }
  int RowOf(const std::string& name) {
    for (int i = 0; i < List().RowCount(); ++i)
      if (ExtractFileName(List().RowText(i, 0)) == name) return i;
    // Fails the test with the missing name but does not stop it; the caller goes on with -1.
    ADD_FAILURE() << name;
    return -1;
  }
  void Select(const std::string& name) { List().SelectRow(RowOf(name)); }
  // The user clicks a row's box.
  void UserCheck(const std::string& name, bool checked) {
    // Sets the state on the list view itself, so that the control sends its own notification and
    // the check handler runs as it does for a click.
    ListView_SetCheckState(List().Handle(), RowOf(name), checked ? TRUE : FALSE);
    Pump();
  }
  // The rename button with the rename dialog answered: the name typed over the
  // one it offered, then the button clicked. The offered name.
  std::string Rename(const std::string& name, const char* button = "btnOK") {
    std::string offered;
    // The script has to be in place before the click below, because that click returns only when
    // the rename dialog has closed.
    TModalScript modal("更改后的新文件名", [&](HWND hwnd) {
      TDialogForm& rename = *FormOf(hwnd);
      // Read before SetText() overwrites it.
      offered = rename.Item("txtFilename").Text();
      rename.Item("txtFilename").SetText(name);
      Click(rename.Item(button));
    });
    Click(form_->Item("btnLinkReName"));
    EXPECT_TRUE(modal.Ran());
    return offered;
  }
  // "key=file name" for the song's section, in file order.
  TStrings Section() const {
    TStrings lines;
    // Keys are taken in file order, so comparing the result also checks where a changed key ended
    // up.
    for (const std::string& key : IniSectionKeys(LinkDb(), "mysong7")) {
      std::string value = IniReadString(LinkDb(), "mysong7", key, "");
      // Folders are cut off to keep the expected values short: "fl1=...\l\a.lrc" becomes
      // "fl1=a.lrc", and the song's own path becomes "song".
      lines.push_back(key + "=" + (key == "MusicFile" ? "song" : ExtractFileName(value)));
    }
    return lines;
  }

  TDialogForm* form_ = nullptr;
  TScriptedDialogService service_;
  std::string a_, b_, c_, d_, e_;
};

}  // namespace

TEST_F(LyricsLink, OpensWithTheSongAndEveryCandidateCheckedAsLinked) {
  TDialogForm& form = Open();
  EXPECT_EQ(FrameOf(form.Handle()), (TDialogFrame{"歌词关联", 640, 480}));
  EXPECT_EQ(form.Item("txtLinkFileName").Text(), info_.MusicFile);
  EXPECT_EQ(form.Item("txtLinkMusicName").Text(), "Song");
  EXPECT_EQ(form.Item("txtLinkSinger").Text(), "Singer");
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "c.lrc+", "b.lrc+", "My Song.lrc-", "e.lrc-"}));
  EXPECT_EQ(List().RowText(3, 0), d_);
  // The list in the form's own font, the rest in the dialogs' font.
  EXPECT_EQ(FontFaceOf(List().Handle()), "MS Sans Serif -11");
  EXPECT_EQ(FontFaceOf(form.Item("txtLinkFileName").Handle()), "宋体 -12");
}

// The lyrics window's notice of a new song (or new lyrics) fills the dialog
// again from the state object and "Link.db", dropping what was typed.
TEST_F(LyricsLink, TheChangeNoticeFillsItAgain) {
  TDialogForm& form = Open();
  form.Item("txtLinkMusicName").SetText("typed");
  form.Item("txtLinkSinger").SetText("typed");
  folder_.Write("plugin\\Link.db", "[mysong7]\r\nMusicFile=" + info_.MusicFile + "\r\nfl1=" + a_ +
                                       "\r\nlk2=" + b_ + "\r\nul3=" + c_ + "\r\nlk4=" + e_ +
                                       "\r\n");
  PostMessageA(info_.LinkWnd, WM_LRC_CHANGED, 0, 0);
  Pump();
  EXPECT_EQ(form.Item("txtLinkMusicName").Text(), "Song");
  EXPECT_EQ(form.Item("txtLinkSinger").Text(), "Singer");
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "e.lrc+", "b.lrc+", "My Song.lrc-", "c.lrc-"}));
}

TEST_F(LyricsLink, CheckMarksChangeLinkDbAtOnce) {
  Open();
  UserCheck("b.lrc", false);        // lk2 becomes ul2
  UserCheck("e.lrc", true);         // ul4 becomes lk4
  UserCheck("a.lrc", false);        // the first link stays stored, and checked
  UserCheck("My Song.lrc", true);   // a new link
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "c.lrc+", "b.lrc-", "My Song.lrc+", "e.lrc+"}));
  TStrings section = Section();
  ASSERT_EQ(section.size(), 6u);
  EXPECT_EQ(TStrings(section.begin(), section.begin() + 5),
            (TStrings{"MusicFile=song", "fl1=a.lrc", "lk3=c.lrc", "ul2=b.lrc", "lk4=e.lrc"}));
  EXPECT_EQ(section[5].substr(0, 2), "lk");
  EXPECT_EQ(section[5].substr(section[5].find('=')), "=My Song.lrc");
}

TEST_F(LyricsLink, SelectingTheTopRowDisablesFirstLink) {
  TDialogForm& form = Open();
  // A lower row comes first, to show that the button is on before row 0 turns it off.
  Select("c.lrc");
  EXPECT_TRUE(form.Item("btnLinkLink").Enabled());
  Select("a.lrc");
  EXPECT_FALSE(form.Item("btnLinkLink").Enabled());
}

TEST_F(LyricsLink, FirstLinkMovesTheRowToTheTop) {
  TDialogForm& form = Open();
  Select("e.lrc");
  Click(form.Item("btnLinkLink"));
  EXPECT_EQ(Shown(), (TStrings{"e.lrc+", "a.lrc+", "c.lrc+", "b.lrc+", "My Song.lrc-"}));
  // The old first link is demoted from fl1 to lk1 and e rises from ul4 to fl4, both keeping their
  // numbers and both written at the end, the new first link last.
  EXPECT_EQ(Section(),
            (TStrings{"MusicFile=song", "lk2=b.lrc", "lk3=c.lrc", "lk1=a.lrc", "fl4=e.lrc"}));
}

TEST_F(LyricsLink, ABrowsedFileBecomesTheFirstLink) {
  TDialogForm& form = Open();
  // The upper-case extension shows that the kind of file is judged without regard to case.
  const std::string other = Lrc("elsewhere\\other.LRC");
  service_.Files = {other};
  Click(form.Item("btnLinkBrowse"));
  EXPECT_EQ(Shown().front(), "other.LRC+");
  TStrings section = Section();
  // Counted from the end: the demoted first link is written just before the new fl key.
  EXPECT_EQ(section[section.size() - 2], "lk1=a.lrc");
  EXPECT_EQ(section.back().substr(0, 2), "fl");

  // One answer for each of the two clicks: a path with no file behind it, then a file that exists
  // but is not .lrc.
  service_.Files = {folder_ / "elsewhere\\missing.lrc", Lrc("elsewhere\\x.txt")};
  Click(form.Item("btnLinkBrowse"));
  Click(form.Item("btnLinkBrowse"));
  EXPECT_EQ(Section(), section);  // neither a missing file nor another kind is linked
}

TEST_F(LyricsLink, UnlinkAllLeavesNoRowChecked) {
  TDialogForm& form = Open();
  Click(form.Item("btnLinkUnLink"));
  // With no links left, the file beside the song comes before those stored under ul keys.
  EXPECT_EQ(Shown(), (TStrings{"My Song.lrc-", "a.lrc-", "b.lrc-", "c.lrc-", "e.lrc-"}));
  // Here the keys keep their places, with ul4 still last, unlike clearing a single mark, which
  // moves its key to the end.
  EXPECT_EQ(Section(),
            (TStrings{"MusicFile=song", "ul1=a.lrc", "ul2=b.lrc", "ul3=c.lrc", "ul4=e.lrc"}));
}

TEST_F(LyricsLink, DeleteAnsweredYesRemovesFileRowAndKey) {
  TDialogForm& form = Open();
  Select("b.lrc");
  service_.BoxAnswers = {IDYES};
  Click(form.Item("btnLinkDeleteFile"));
  ASSERT_EQ(service_.Boxes.size(), 1u);
  EXPECT_EQ(service_.Boxes[0].Text, b_);
  EXPECT_EQ(service_.Boxes[0].Caption, "是否删除此歌词文件?");
  EXPECT_EQ(service_.Boxes[0].Type & MB_TYPEMASK, UINT(MB_YESNO));
  EXPECT_EQ(service_.Boxes[0].Type & MB_DEFMASK, UINT(MB_DEFBUTTON2));  // "No" is the default
  EXPECT_FALSE(Exists(b_));
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "c.lrc+", "My Song.lrc-", "e.lrc-"}));
  EXPECT_EQ(Section(), (TStrings{"MusicFile=song", "fl1=a.lrc", "lk3=c.lrc", "ul4=e.lrc"}));

  // A file found beside the song has no key to remove.
  Select("My Song.lrc");
  service_.BoxAnswers = {IDYES};
  Click(form.Item("btnLinkDeleteFile"));
  EXPECT_FALSE(Exists(d_));
  EXPECT_EQ(Shown(), (TStrings{"a.lrc+", "c.lrc+", "e.lrc-"}));
  EXPECT_EQ(Section(), (TStrings{"MusicFile=song", "fl1=a.lrc", "lk3=c.lrc", "ul4=e.lrc"}));
}

TEST_F(LyricsLink, DeleteAnsweredNoChangesNothing) {
  TDialogForm& form = Open();
  Select("b.lrc");
  service_.BoxAnswers = {IDNO};
  Click(form.Item("btnLinkDeleteFile"));
  EXPECT_TRUE(Exists(b_));
  EXPECT_EQ(Shown().size(), 5u);
  // Five lines are the MusicFile entry and the four links, none of them gone.
  EXPECT_EQ(Section().size(), 5u);
}

TEST_F(LyricsLink, AFailedDeleteIsReportedAndKeepsRowAndKey) {
  TDialogForm& form = Open();
  // Windows does not delete a file marked read-only, which forces the failure.
  ASSERT_TRUE(SetFileAttributesA(c_.c_str(), FILE_ATTRIBUTE_READONLY));
  Select("c.lrc");
  service_.BoxAnswers = {IDYES};
  Click(form.Item("btnLinkDeleteFile"));
  // Reset before the assertions, since a failing ASSERT leaves the function and the file would
  // stay read-only.
  SetFileAttributesA(c_.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(service_.Boxes.size(), 2u);
  // Box 0 is the question and box 1 the warning, which has to name the file.
  EXPECT_NE(service_.Boxes[1].Text.find(c_), std::string::npos);
  EXPECT_TRUE(Exists(c_));
  EXPECT_EQ(Shown().size(), 5u);
  EXPECT_EQ(Section().size(), 5u);
}

TEST_F(LyricsLink, OnlyLyricsFilesAreDeleted) {
  const std::string song = folder_ / "l\\notes.txt";
  folder_.Write("l\\notes.txt", "keep");
  // Written before Open(), so that the finder offers the text file as a row.
  IniWriteString(LinkDb(), "mysong7", "lk9", song);  // a link to a file of another kind
  TDialogForm& form = Open();
  Select("notes.txt");
  service_.BoxAnswers = {IDYES};
  Click(form.Item("btnLinkDeleteFile"));
  ASSERT_EQ(service_.Boxes.size(), 2u);
  EXPECT_TRUE(Exists(song));
  EXPECT_EQ(RowOf("notes.txt") >= 0, true);
  EXPECT_EQ(IniReadString(LinkDb(), "mysong7", "lk9", ""), song);
}

TEST_F(LyricsLink, ARenamedFileKeepsItsRowAndLinkUnderTheNewName) {
  Open();
  Select("a.lrc");
  EXPECT_EQ(Rename("a2"), "a");
  EXPECT_FALSE(Exists(a_));
  EXPECT_TRUE(Exists(folder_ / "l\\a2.lrc"));
  EXPECT_EQ(Shown().front(), "a2.lrc+");
  // Index 0 is the MusicFile entry. The key keeps its name and its place; just the value changes.
  EXPECT_EQ(Section()[1], "fl1=a2.lrc");
  EXPECT_EQ(info_.LyricsFile, folder_ / "l\\a2.lrc");  // the current lyrics follow too
  EXPECT_TRUE(service_.Boxes.empty());
}

TEST_F(LyricsLink, RenameOntoAnExistingNameIsRefused) {
  Open();
  Select("a.lrc");
  // Differs from "b" in case only, which on Windows still names the existing b.lrc.
  Rename("B");
  EXPECT_TRUE(Exists(a_));
  EXPECT_EQ(folder_.Read("l\\b.lrc"), "[00:01.00]x");
  ASSERT_EQ(service_.Boxes.size(), 1u);  // reported
  EXPECT_EQ(Shown().front(), "a.lrc+");
  EXPECT_EQ(Section()[1], "fl1=a.lrc");
}

TEST_F(LyricsLink, RenameCancelledOrToARefusedNameChangesNothing) {
  Open();
  Select("a.lrc");
  Rename("zz", "btnCancel");
  EXPECT_TRUE(service_.Boxes.empty());
  Rename("");
  EXPECT_EQ(service_.Boxes.size(), 1u);  // an empty name is refused, and said so
  EXPECT_TRUE(Exists(a_));
  // The name that an empty input plus the extension would have made.
  EXPECT_FALSE(Exists(folder_ / "l\\.lrc"));
}

TEST_F(LyricsLink, ButtonsForARowDoNothingWithoutOne) {
  TDialogForm& form = Open();
  // A freshly opened dialog has no row selected. No script waits for the rename dialog, so if it
  // did open, its modal loop would hold the test.
  for (const char* name : {"btnLinkDeleteFile", "btnLinkReName", "btnLinkEdit", "btnLinkLink"})
    Click(form.Item(name));
  EXPECT_TRUE(service_.Boxes.empty());
  EXPECT_EQ(Shown().size(), 5u);
  EXPECT_EQ(Section().size(), 5u);
}

TEST_F(LyricsLink, OpeningTwiceRaisesTheOneDialog) {
  Open();
  HWND first = info_.LinkWnd;
  // With a dialog already open this must not create a second one, so the stored handle stays the
  // same.
  OpenDialog(TDialogKind::Link);
  EXPECT_EQ(info_.LinkWnd, first);
  SendMessageA(first, WM_CHAR, 27, 1);  // Esc
  Pump();
  // Closing has to clear the stored handle as well as destroy the window.
  EXPECT_EQ(info_.LinkWnd, nullptr);
  EXPECT_FALSE(IsWindow(first));
}

// The song's automatic lookup is still out when the user links a file here:
// its answer saves no file and changes no link.
TEST_F(LyricsLink, AnAutomaticAnswerAfterALinkWasChosenHereSavesNothing) {
  TCatalogBuilder catalogue;
  catalogue.Add(1, "Lonely", "Singer", "by");
  info_.LyricsReader = new TLyricsReader(folder_ / "db\\");
  info_.LyricsReader->Assign(catalogue.Index, catalogue.Titles, catalogue.Singers, catalogue.By);
  info_.ChiefLrcSavePath = folder_ / "download\\";
  folder_.Write("download\\keep", "");
  info_.AutoLinkToMusic = 0;
  info_.PlayerKind = 2;
  folder_.Write("music\\Singer - Lonely.mp3", std::string(64, '\0'));
  info_.HostFileName.Set(folder_ / "music\\Singer - Lonely.mp3");
  THeldLookup lookup;
  info_.UseInternetLink = 0;
  CheckTrackChange(lookup);
  info_.UseInternetLink = 1;
  ASSERT_EQ(lookup.Fetches.size(), 1u) << "the automatic fetch is out";
  const std::string section = info_.LinkSection;

  TDialogForm& form = Open();
  const std::string chosen = Lrc("elsewhere\\chosen.lrc");
  service_.Files = {chosen};
  Click(form.Item("btnLinkBrowse"));
  ASSERT_EQ(Shown(), (TStrings{"chosen.lrc+"}));
  const std::string linkDb = folder_.Read("plugin\\Link.db");

  lookup.Fetches[0]("[00:01.00]automatic\n");
  EXPECT_FALSE(Exists(folder_ / "download\\Singer - Lonely.lrc"));
  EXPECT_EQ(folder_.Read("plugin\\Link.db"), linkDb);
  EXPECT_NE(linkDb.find("chosen.lrc"), std::string::npos);
  EXPECT_EQ(info_.LyricsFile, "");
  EXPECT_FALSE(LookupWaiting());
}
