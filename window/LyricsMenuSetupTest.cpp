/*
 * Checks how the lyrics menu and the settings look after the setup functions have run. The fixture
 * gives each test its own folder, menu and settings; a test writes the skin folders or colour file
 * it needs, calls the setup and then reads back both the added items and the settings the call
 * changed. Added items follow the stored ones in a submenu, so their number has to be taken before
 * the call. Loops over cases build a fresh menu each round, because added items would otherwise
 * pile up.
 */
#include "window/LyricsMenuSetup.h"

#include <map>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "tools/testsupport/TempFolder.h"

namespace {

class LyricsMenuSetup : public testing::Test {
 protected:
  // Kind 1 with version 50 is only the starting point; tests about another kind or an older player
  // overwrite it before the call.
  void SetUp() override {
    m = BuildLyricsMenu(menu, [](TMenuItem&) {});
    info.PlayerKind = 1;
    info.PlayerVersion = 50;
  }

  // The items a submenu got at run time (after its stored ones).
  std::vector<TMenuItem*> Added(TMenuItem* submenu, size_t stored) {
    std::vector<TMenuItem*> items;
    for (size_t i = stored; i < submenu->Count(); ++i) items.push_back(&(*submenu)[i]);
    return items;
  }

  // A choice in force is both checked and disabled. An item that is checked but can still be
  // clicked does not count, so plain on/off items are tested through Checked alone.
  static bool Chosen(const TMenuItem* item) { return item->Checked && !item->Enabled; }

  // Of these five entries only Blue and Five may give an item. NoIni has no Skin.ini, the name in
  // Empty is blank once trimmed, and loose.ini lies outside a skin folder.
  void WriteSkins() {
    folder.Write("Skins\\Blue\\Skin.ini", "[SkinInfo]\r\nName= My Blue \r\n");
    folder.Write("Skins\\NoIni\\readme.txt", "x");
    folder.Write("Skins\\Empty\\Skin.ini", "[SkinInfo]\r\nName=   \r\nDesigner=x\r\n");
    folder.Write("Skins\\Five\\Skin.ini", "[SkinInfo]\r\nName=WINAMP5DEFAULT\r\n");
    folder.Write("Skins\\loose.ini", "[SkinInfo]\r\nName=Loose\r\n");
  }

  // Three sets and one foreign element that must be skipped. The upper-case COLOR still counts as
  // a set, the colours come in three notations ($ and # hexadecimal, decimal triple), and "bare"
  // has neither name nor colours.
  void WriteColors() {
    folder.Write("Colors.xml",
                 "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
                 "<colors>\r\n"
                 " <color id=\"WinAmp2DefaultColor\" name=\"经典\" backcolor=\"$000000\""
                 " forecolor=\"$00D800\" selectcolor=\"$FFFFFF\"/>\r\n"
                 " <other id=\"skipped\"/>\r\n"
                 " <COLOR id=\"Ocean\" name=\"海洋\" backcolor=\"#804000\" forecolor=\"0,255,0\""
                 " selectcolor=\"$00FFFF\"/>\r\n"
                 " <color id=\"bare\"/>\r\n"
                 "</colors>\r\n");
  }

  TTempFolder folder;
  TPopupMenu menu;
  // Points into the menu it was built from, so a test with a fresh menu has to rebuild m as well
  // and must not use it once that menu is gone.
  TLyricsMenuItems m{};
  TLyricsInfo info;
};

}  // namespace

TEST_F(LyricsMenuSetup, BuildsTheCharsetItemsFromTheirTable) {
  info.FontCharset = 134;
  AddCharsetItems(m, info, [](TMenuItem&) {});
  auto items = Added(m.mnuCharset, 0);
  ASSERT_EQ(items.size(), 18u);
  // Entries 1, 4 and 10 carry Tag 0 but still get a caption, a hint and a click handler like the
  // others.
  const int32_t tags[18] = {5241101, 0,       5242101, 5242102, 0,       5243101,
                            5243102, 5243103, 5243104, 5243105, 0,       5244101,
                            5244102, 5244103, 5244104, 5244105, 5244106, 5244107};
  for (size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(items[i]->Tag, tags[i]) << i;
    EXPECT_EQ(items[i]->Caption, CharsetCaptions[i]);
    // The hint carries the character set's number as decimal text, here "134" for entry 2, the one
    // that must be marked.
    EXPECT_EQ(items[i]->Hint, std::to_string(CharsetValues[i]));
    EXPECT_EQ(Chosen(items[i]), i == 2) << i;
    EXPECT_TRUE(items[i]->OnClick) << i;
  }
  EXPECT_EQ(items[2]->Caption, "简体中文(&S)");
  EXPECT_EQ(items[13]->Caption, "East Urope");
}

TEST_F(LyricsMenuSetup, ListsSkinFoldersWithANameAndMarksTheSavedOne) {
  WriteSkins();
  info.UsePlayerSkin = 1;
  info.SkinPath = folder.Path() + "Skins\\Blue\\Skin.ini";
  const size_t stored = m.mnuSkin->Count();
  AddSkinItems(m, info, folder.Path(), [](TMenuItem&) {});
  auto items = Added(m.mnuSkin, stored);
  ASSERT_EQ(items.size(), 2u);  // Blue and Five, in the order the folder lists them
  // The folder decides the listing order, so items are looked up by caption; only the tags are
  // tied to the position.
  std::map<std::string, TMenuItem*> byCaption;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->Tag, 5224901 + int32_t(i));
    byCaption[items[i]->Caption] = items[i];
  }
  // These must stop the test on failure: the map's [] would insert a null pointer for a missing
  // caption, and Chosen would dereference it.
  ASSERT_TRUE(byCaption.count("My Blue"));
  ASSERT_TRUE(byCaption.count("Winamp5 Default"));
  EXPECT_EQ(byCaption["Winamp5 Default"]->Hint, folder.Path() + "Skins\\Five\\Skin.ini");
  EXPECT_TRUE(Chosen(byCaption["My Blue"]));
  EXPECT_FALSE(Chosen(byCaption["Winamp5 Default"]));
  // The saved skin was matched by its path alone; its name is filled in from the file, without the
  // surrounding blanks.
  EXPECT_EQ(info.SkinName, "My Blue");
  EXPECT_EQ(info.UsePlayerSkin, 1);
  EXPECT_FALSE(m.mnuPlayerSkin->Checked);
}

TEST_F(LyricsMenuSetup, FallsBackToThePlayersSkinWhenTheSavedOneIsGone) {
  // An empty path with a built-in skin's name selects that skin whatever the letter case. A path
  // that is gone, or an unknown name without a path, falls back. The item is a pointer to member
  // because m is rebuilt in every round.
  struct Case {
    int usePlayerSkin;
    const char* skinPath;
    const char* skinName;
    TMenuItem* TLyricsMenuItems::*chosen;
    bool fallsBack;
  } cases[] = {
      {0, "", "", &TLyricsMenuItems::mnuPlayerSkin, false},
      {1, "C:\\gone\\Skin.ini", "Gone", &TLyricsMenuItems::mnuPlayerSkin, true},
      {1, "", "WinAmp2Default", &TLyricsMenuItems::mnuWinamp2Skin, false},
      {1, "", "winamp5default", &TLyricsMenuItems::mnuWinamp5Skin, false},
      {1, "", "Other", &TLyricsMenuItems::mnuPlayerSkin, true},
  };
  for (const Case& c : cases) {
    TPopupMenu fresh;
    m = BuildLyricsMenu(fresh, [](TMenuItem&) {});
    // All three settings are written each round, since a fallback in the round before has cleared
    // them.
    info.UsePlayerSkin = c.usePlayerSkin;
    info.SkinPath = c.skinPath;
    info.SkinName = c.skinName;
    AddSkinItems(m, info, folder.Path(), [](TMenuItem&) {});  // no Skins folder at all
    EXPECT_TRUE(Chosen(m.*c.chosen)) << c.skinName;
    if (c.fallsBack) {
      EXPECT_EQ(info.UsePlayerSkin, 0);
      EXPECT_EQ(info.SkinPath, "");
      EXPECT_EQ(info.SkinName, "");
    } else {
      EXPECT_EQ(info.SkinName, c.skinName);
    }
  }
}

TEST_F(LyricsMenuSetup, ListsColourSetsAndTakesTheSavedOnesColours) {
  WriteColors();
  info.UsePlayerMatchColor = 1;
  // Differs in case from the file's "Ocean", so the match has to ignore case.
  info.ColorID = "ocean";
  const size_t stored = m.mnuColor->Count();
  AddColorItems(m, info, folder.Path(), 1, [](TMenuItem&) {});
  auto items = Added(m.mnuColor, stored);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Caption, "经典");
  EXPECT_EQ(items[0]->Hint, "Winamp2Default");
  EXPECT_EQ(items[0]->Tag, 5252901);
  EXPECT_EQ(items[1]->Caption, "海洋");
  EXPECT_EQ(items[1]->Hint, "ocean");
  EXPECT_EQ(items[1]->Tag, 5252902);
  // A set without a name is listed too and uses up a tag.
  EXPECT_EQ(items[2]->Caption, "");
  EXPECT_EQ(items[2]->Tag, 5252903);
  EXPECT_TRUE(Chosen(items[1]));
  EXPECT_EQ(info.ColorName, "海洋");
  // "#804000" is taken as the number 0x804000 itself, without swapping red and blue.
  EXPECT_EQ(info.BackColor, 0x804000u);
  EXPECT_EQ(info.CurBackColor, 0x804000u);
  EXPECT_EQ(info.ForeColor, RGB(0, 255, 0));
  EXPECT_EQ(info.SelectColor, 0x00FFFFu);
  EXPECT_FALSE(m.mnuSkinColor->Checked);
}

TEST_F(LyricsMenuSetup, GivesTheDefaultColoursOfTheSkinKindAndFallsBack) {
  WriteColors();
  // Kind 1 gets its default colours by skin kind, while kind 2 gets the black, green and white
  // ones even with skin kind 0, and a built-in colour id falls back there. A null item stands for
  // the last one added from the file.
  struct Case {
    int kind;
    int skinKind;
    const char* colorId;
    TColor back, fore, select;
    TMenuItem* TLyricsMenuItems::*chosen;
    int usePlayerMatchColor;
  } cases[] = {
      {1, 1, "winamp5defaultcolor", 0, 0x0000D800, 0x00FFFFFF, &TLyricsMenuItems::mnuWinamp5Color,
       1},
      {1, 0, "winamp2defaultcolor", RGB(28, 61, 125), RGB(255, 255, 255), RGB(187, 210, 255),
       &TLyricsMenuItems::mnuWinamp2Color, 1},
      {2, 0, "WINAMP5DEFAULTCOLOR", 0, 0x0000D800, 0x00FFFFFF, &TLyricsMenuItems::mnuSkinColor, 0},
      {1, 1, "bare", 0, 0x0000D800, 0x00FFFFFF, nullptr, 1},
  };
  for (const Case& c : cases) {
    TPopupMenu fresh;
    m = BuildLyricsMenu(fresh, [](TMenuItem&) {});
    info.PlayerKind = c.kind;
    info.UsePlayerMatchColor = 1;
    info.ColorID = c.colorId;
    // A leftover name makes it visible that each case replaces it. For winamp2defaultcolor the
    // result is empty although the file names a set with that id: the built-in item wins.
    info.ColorName = "old";
    AddColorItems(m, info, folder.Path(), c.skinKind, [](TMenuItem&) {});
    SCOPED_TRACE(c.colorId);
    EXPECT_EQ(info.BackColor, c.back);  // "bare" has no colours: the defaults
    EXPECT_EQ(info.ForeColor, c.fore);
    EXPECT_EQ(info.SelectColor, c.select);
    EXPECT_EQ(info.UsePlayerMatchColor, c.usePlayerMatchColor);
    if (c.chosen) {
      EXPECT_TRUE(Chosen(m.*c.chosen));
      EXPECT_EQ(info.ColorName, "");
    } else {
      EXPECT_EQ(info.ColorName, "");  // the set's empty name
      // "bare" is the last set in the file, so its item is the last in the submenu.
      EXPECT_TRUE(Chosen(&(*m.mnuColor)[m.mnuColor->Count() - 1]));
    }
  }
}

TEST_F(LyricsMenuSetup, KeepsGoingWithoutItemsWhenColorsXmlIsBroken) {
  // The first text breaks off after a complete id and name, and the saved id below is that same
  // "a". A reader that kept what it had parsed so far would add the item and fail the count.
  const char* const broken[] = {"<colors><color id=\"a\" name=\"A\"",
                                "<!DOCTYPE x [<!ENTITY e \"x\">]><colors/>", "\xFF\xFE"};
  for (const char* bytes : broken) {
    TPopupMenu fresh;
    m = BuildLyricsMenu(fresh, [](TMenuItem&) {});
    folder.Write("Colors.xml", bytes);
    const size_t stored = m.mnuColor->Count();
    info.UsePlayerMatchColor = 1;
    info.ColorID = "a";
    AddColorItems(m, info, folder.Path(), 1, [](TMenuItem&) {});
    EXPECT_EQ(m.mnuColor->Count(), stored);
    EXPECT_EQ(info.UsePlayerMatchColor, 0);
    EXPECT_TRUE(Chosen(m.mnuSkinColor));
  }
}

TEST_F(LyricsMenuSetup, MarksTheSettingsInForceAndHidesTheUnusedItems) {
  info.CurDspStyle = 2;
  info.GcWStyle = 1;
  info.GcWTransparency = 1;
  info.GcWKaraoka = 1;
  // Too old for the Winamp-made skin, so the item must vanish and the setting of 1 must be reset.
  info.PlayerVersion = 28;
  info.WinampCreateSkin = 1;
  SetInitialMenuState(m, info);
  HideUnusedItems(m);
  EXPECT_TRUE(Chosen(m.mnuSingleLineLyrics));
  EXPECT_FALSE(m.mnuMultiLineLyrics->Checked);
  EXPECT_TRUE(Chosen(m.mnuMiniStyle));
  EXPECT_TRUE(m.mnuStandardStyle->Enabled);
  EXPECT_TRUE(Chosen(m.mnuBackTransparency));
  EXPECT_TRUE(m.mnuKaraoka->Checked);
  EXPECT_FALSE(m.mnuWinampCreateSkin->Visible);
  EXPECT_EQ(info.WinampCreateSkin, 0);  // an old player cannot make the skin
  for (TMenuItem* item : {m.N55, m.N66, m.N67, m.N68, m.N59, m.N60, m.mnuHalfTransparency, m.N4,
                          m.N23, m.N24, m.N25, m.N39, m.N50, m.N17})
    EXPECT_FALSE(item->Visible) << item->Caption;
  EXPECT_TRUE(m.mnuDownload->Visible);

  // Runs on the same menu, so the setup must also show an item again that an earlier call has
  // hidden.
  info.PlayerVersion = 50;
  info.WinampCreateSkin = 0;
  SetInitialMenuState(m, info);
  EXPECT_TRUE(m.mnuWinampCreateSkin->Visible);
  EXPECT_TRUE(m.mnuWinampCreateSkin->Checked);
}

// Looks at the stored layout alone, so it needs no settings or files and no setup function has
// changed the menu yet.
TEST(LyricsMenuLayout, HasTheCommandItemsWithTheirTagsAndShortcuts) {
  TPopupMenu menu;
  TLyricsMenuItems m = BuildLyricsMenu(menu, [](TMenuItem&) {});
  EXPECT_EQ(m.mnuDownload->Tag, 5110000);
  EXPECT_EQ(m.mnuDownload->Caption, "下载歌词(&D)...");
  EXPECT_EQ(m.N35->Tag, 5610000);
  EXPECT_EQ(m.N35->ShortCut, MakeShortCut(VK_F4, ssAlt));
  EXPECT_EQ(m.N21->ShortCut, MakeShortCut('S', ssCtrl));
  EXPECT_EQ(m.N32->Tag, 5620000);
  EXPECT_EQ(m.mnuLevelScrollLyrics->Parent(), m.N36);
  EXPECT_EQ(menu.Items.FindShortCut(MakeShortCut('U', 0)), m.N4);
  EXPECT_EQ(menu.Items.FindShortCut(MakeShortCut(VK_DOWN, 0)), m.mnuDown);
  EXPECT_EQ(&menu.Items[menu.Items.Count() - 1], m.N35);
}

TEST_F(LyricsMenuSetup, ListsAtMost99SkinsAnd99ColourSetsSoEveryTagHasItsCommand) {
  std::string colors = "<colors>";
  // Two more than the limit. Tags start at 5224901, so item 99 gets 5224999, while a hundredth
  // would get 5225000 and leave the range; the colour sets run from 5252901 to 5252999 likewise.
  for (int n = 1; n <= 101; ++n) {
    const std::string id = std::to_string(1000 + n);
    folder.Write("Skins\\S" + id + "\\Skin.ini", "[SkinInfo]\r\nName=S" + id + "\r\n");
    colors += "<color id=\"c" + id + "\" name=\"C" + id + "\"/>";
  }
  folder.Write("Colors.xml", colors + "</colors>");
  const size_t storedSkins = m.mnuSkin->Count(), storedColors = m.mnuColor->Count();
  AddSkinItems(m, info, folder.Path(), [](TMenuItem&) {});
  AddColorItems(m, info, folder.Path(), 1, [](TMenuItem&) {});
  const std::vector<TMenuItem*> skins = Added(m.mnuSkin, storedSkins);
  const std::vector<TMenuItem*> sets = Added(m.mnuColor, storedColors);
  ASSERT_EQ(skins.size(), 99u);
  ASSERT_EQ(sets.size(), 99u);
  EXPECT_EQ(skins.front()->Tag, 5224901);
  EXPECT_EQ(skins.back()->Tag, 5224999);
  EXPECT_EQ(sets.front()->Tag, 5252901);
  EXPECT_EQ(sets.back()->Tag, 5252999);
}
