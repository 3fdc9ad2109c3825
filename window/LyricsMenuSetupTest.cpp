/*
 * Checks how the lyrics menu is laid out by BuildLyricsMenu and then filled and marked from the
 * settings by the setup functions. Fixture tests put values into info, write skin folders or
 * Colors.xml into a temporary folder, run a setup function and read back both the menu and info,
 * because a fallback rewrites the settings as well as the marks. Settings and files have to be in
 * place before the Add call, and so does the count of stored items, which tells added items from
 * laid-out ones. The LyricsMenuLayout tests use no fixture and compare the bare layout with
 * expected values.
 */
#include "window/LyricsMenuSetup.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Holds one menu, the named pointers into it, the settings and a temporary plugin folder. The
// loops over cases point m at a menu local to the pass, so after such a loop m must not be used
// again without another BuildLyricsMenu.
class LyricsMenuSetup : public testing::Test {
 protected:
  void SetUp() override {
    m = BuildLyricsMenu(menu, [](TMenuItem&) {});
    // The starting player is kind 1, version 50. Tests overwrite it where the player matters:
    // version 28 loses the Winamp-made skin item, and kind 2 gets other colour defaults.
    info.PlayerKind = 1;
    info.PlayerVersion = 50;
  }

  // The items a submenu got at run time (after its stored ones).
  std::vector<TMenuItem*> Added(TMenuItem* submenu, size_t stored) {
    // Relies on new items being appended: everything from index stored onward counts as added. The
    // caller therefore takes Count() before the Add call; taken afterwards, the result would be
    // empty.
    std::vector<TMenuItem*> items;
    for (size_t i = stored; i < submenu->Count(); ++i) items.push_back(&(*submenu)[i]);
    return items;
  }

  // A chosen radio-style item is both checked and disabled, so the choice in force cannot be
  // clicked again. Toggles such as mnuKaraoka are tested by Checked alone.
  static bool Chosen(const TMenuItem* item) { return item->Checked && !item->Enabled; }

  // Five entries of which two give items. Blue has spaces around its name, which must be trimmed,
  // and Five has a built-in name that is shown as "Winamp5 Default". NoIni has no Skin.ini, the
  // name in Empty is blank after trimming, and loose.ini lies directly in Skins instead of in a
  // folder of its own.
  void WriteSkins() {
    folder.Write("Skins\\Blue\\Skin.ini", "[SkinInfo]\r\nName= My Blue \r\n");
    folder.Write("Skins\\NoIni\\readme.txt", "x");
    folder.Write("Skins\\Empty\\Skin.ini", "[SkinInfo]\r\nName=   \r\nDesigner=x\r\n");
    folder.Write("Skins\\Five\\Skin.ini", "[SkinInfo]\r\nName=WINAMP5DEFAULT\r\n");
    folder.Write("Skins\\loose.ini", "[SkinInfo]\r\nName=Loose\r\n");
  }

  // Three sets that count and one element that does not: COLOR in capitals is accepted, <other> is
  // skipped, and "bare" has neither a name nor colours. The values mix the notations the reader
  // must take: "$" hex, "#" hex and decimal "r,g,b".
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
  // Null pointers until SetUp assigns the result of BuildLyricsMenu.
  TLyricsMenuItems m{};
  TLyricsInfo info;
};

}  // namespace

TEST_F(LyricsMenuSetup, BuildsTheCharsetItemsFromTheirTable) {
  // 134 is the value of the third table row, so index 2 is the one item that may be chosen below.
  info.FontCharset = 134;
  AddCharsetItems(m, info, [](TMenuItem&) {});
  auto items = Added(m.mnuCharset, 0);
  ASSERT_EQ(items.size(), 18u);
  struct TRow {
    const char* Caption;
    const char* Hint;
    int32_t Tag;
  };
  // A separator starts a new tag group and the numbering restarts in it: Thai to Hangul run from
  // 5243101 to 5243105, and Arabic after the next "-" is 5244101. Separators themselves have Tag 0
  // and Hint "0"; on the other rows the Hint is the charset value in decimal.
  const TRow rows[18] = {
      {"系统默认(&D)", "1", 5241101}, {"-", "0", 0},          {"简体中文(&S)", "134", 5242101},
      {"繁体中文(&T)", "136", 5242102}, {"-", "0", 0},         {"Thai", "222", 5243101},
      {"Vietnamese", "163", 5243102}, {"韩文(&K)", "130", 5243103}, {"日文(&J)", "128", 5243104},
      {"Hangul", "129", 5243105},     {"-", "0", 0},          {"Arabic", "178", 5244101},
      {"Baltic", "186", 5244102},     {"East Urope", "238", 5244103}, {"Greek", "161", 5244104},
      {"Hebrew", "177", 5244105},     {"Turkish", "162", 5244106}, {"Russian", "204", 5244107},
  };
  for (size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(items[i]->Tag, rows[i].Tag) << i;
    EXPECT_EQ(items[i]->Caption, rows[i].Caption) << i;
    EXPECT_EQ(items[i]->Hint, rows[i].Hint) << i;
    EXPECT_EQ(Chosen(items[i]), i == 2) << i;
    // Checked for the separators too: each of the 18 items gets the click handler.
    EXPECT_TRUE(items[i]->OnClick) << i;
  }
  EXPECT_EQ(items[2]->Caption, "简体中文(&S)");
  EXPECT_EQ(items[13]->Caption, "East Urope");
}

TEST_F(LyricsMenuSetup, ListsSkinFoldersWithANameAndMarksTheSavedOne) {
  WriteSkins();
  // The flag reads the other way round from its name: 1 means a skin of the menu's own choice, 0
  // the player's skin, as the fallback cases in the next test show.
  info.UsePlayerSkin = 1;
  info.SkinPath = folder.Path() + "Skins\\Blue\\Skin.ini";
  const size_t stored = m.mnuSkin->Count();
  AddSkinItems(m, info, folder.Path(), [](TMenuItem&) {});
  auto items = Added(m.mnuSkin, stored);
  ASSERT_EQ(items.size(), 2u);  // Blue and Five, in the order the folder lists them
  // The order of the two folders is left to the file system, so the items are looked up by
  // caption. Only the tags are tied to the position: the first listed gets 5224901, the second
  // 5224902.
  std::map<std::string, TMenuItem*> byCaption;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->Tag, 5224901 + int32_t(i));
    byCaption[items[i]->Caption] = items[i];
  }
  ASSERT_TRUE(byCaption.count("My Blue"));
  ASSERT_TRUE(byCaption.count("Winamp5 Default"));
  EXPECT_EQ(byCaption["Winamp5 Default"]->Hint, folder.Path() + "Skins\\Five\\Skin.ini");
  EXPECT_TRUE(Chosen(byCaption["My Blue"]));
  EXPECT_FALSE(Chosen(byCaption["Winamp5 Default"]));
  // SkinName was not set by the test; it is filled in from the item whose path matches SkinPath.
  EXPECT_EQ(info.SkinName, "My Blue");
  EXPECT_EQ(info.UsePlayerSkin, 1);
  EXPECT_FALSE(m.mnuPlayerSkin->Checked);
}

TEST_F(LyricsMenuSetup, FallsBackToThePlayersSkinWhenTheSavedOneIsGone) {
  struct Case {
    int usePlayerSkin;
    const char* skinPath;
    const char* skinName;
    // A pointer to member instead of an item pointer, because m is rebuilt for each case and only
    // m.*chosen finds the item in the current menu.
    TMenuItem* TLyricsMenuItems::*chosen;
    bool fallsBack;
  } cases[] = {
      {0, "", "", &TLyricsMenuItems::mnuPlayerSkin, false},
      {1, "C:\\gone\\Skin.ini", "Gone", &TLyricsMenuItems::mnuPlayerSkin, true},
      {1, "", "WinAmp2Default", &TLyricsMenuItems::mnuWinamp2Skin, false},
      {1, "", "winamp5default", &TLyricsMenuItems::mnuWinamp5Skin, false},
      {1, "", "Other", &TLyricsMenuItems::mnuPlayerSkin, true},
  };
  // With no Skins folder, a saved path can match nothing, so "C:\\gone\\Skin.ini" falls back. With
  // an empty path the name decides: the two built-in names match in any case of letters, while
  // "Other" falls back to the player's skin.
  for (const Case& c : cases) {
    TPopupMenu fresh;
    m = BuildLyricsMenu(fresh, [](TMenuItem&) {});
    info.UsePlayerSkin = c.usePlayerSkin;
    info.SkinPath = c.skinPath;
    info.SkinName = c.skinName;
    AddSkinItems(m, info, folder.Path(), [](TMenuItem&) {});  // no Skins folder at all
    EXPECT_TRUE(Chosen(m.*c.chosen)) << c.skinName;
    if (c.fallsBack) {
      // Falling back clears all three settings together, so no path or name of the lost skin stays
      // behind with the flag at 0.
      EXPECT_EQ(info.UsePlayerSkin, 0);
      EXPECT_EQ(info.SkinPath, "");
      EXPECT_EQ(info.SkinName, "");
    } else {
      // The name keeps the spelling it was saved with: "winamp5default" is not rewritten to the
      // caption "Winamp5 Default".
      EXPECT_EQ(info.SkinName, c.skinName);
    }
  }
}

TEST_F(LyricsMenuSetup, ListsColourSetsAndTakesTheSavedOnesColours) {
  WriteColors();
  info.UsePlayerMatchColor = 1;
  // Saved in lower case while the file has "Ocean": ids are matched without regard to case.
  info.ColorID = "ocean";
  const size_t stored = m.mnuColor->Count();
  AddColorItems(m, info, folder.Path(), 1, [](TMenuItem&) {});
  auto items = Added(m.mnuColor, stored);
  // "bare" still gets an item, with an empty caption, and <other> uses up no tag: the three tags
  // are consecutive.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Caption, "经典");
  EXPECT_EQ(items[0]->Hint, "Winamp2Default");
  EXPECT_EQ(items[0]->Tag, 5252901);
  EXPECT_EQ(items[1]->Caption, "海洋");
  EXPECT_EQ(items[1]->Hint, "ocean");
  EXPECT_EQ(items[1]->Tag, 5252902);
  EXPECT_EQ(items[2]->Caption, "");
  EXPECT_EQ(items[2]->Tag, 5252903);
  EXPECT_TRUE(Chosen(items[1]));
  EXPECT_EQ(info.ColorName, "海洋");
  // The hex digits become the TColor value as they stand, with no swap of red and blue: "#804000"
  // gives 0x804000. The background also goes into CurBackColor, the colour in force.
  EXPECT_EQ(info.BackColor, 0x804000u);
  EXPECT_EQ(info.CurBackColor, 0x804000u);
  EXPECT_EQ(info.ForeColor, RGB(0, 255, 0));
  EXPECT_EQ(info.SelectColor, 0x00FFFFu);
  EXPECT_FALSE(m.mnuSkinColor->Checked);
}

TEST_F(LyricsMenuSetup, GivesTheDefaultColoursOfTheSkinKindAndFallsBack) {
  WriteColors();
  // The saved id picks the item, but for a built-in id the colours follow the skin kind: kind 1
  // player with skin kind 1 gives green on black, with skin kind 0 white on blue. The second case
  // shows that the set in Colors.xml with the same id does not supply them. For player kind 2 the
  // built-in id is not accepted, and the choice falls back to mnuSkinColor with the flag at 0.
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
    // A leftover name that AddColorItems has to replace, since each case ends with an empty
    // ColorName.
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
      // "bare" is the last set in Colors.xml, so its item is the last in the submenu. It is chosen
      // although it brings no colours of its own.
      EXPECT_TRUE(Chosen(&(*m.mnuColor)[m.mnuColor->Count() - 1]));
    }
  }
}

TEST_F(LyricsMenuSetup, KeepsGoingWithoutItemsWhenColorsXmlIsBroken) {
  // One document cut off inside its first element, one that declares an entity, and two bytes that
  // are no document at all.
  const char* const broken[] = {"<colors><color id=\"a\" name=\"A\"",
                                "<!DOCTYPE x [<!ENTITY e \"x\">]><colors/>", "\xFF\xFE"};
  for (const char* bytes : broken) {
    TPopupMenu fresh;
    m = BuildLyricsMenu(fresh, [](TMenuItem&) {});
    folder.Write("Colors.xml", bytes);
    const size_t stored = m.mnuColor->Count();
    info.UsePlayerMatchColor = 1;
    // The id from the cut-off document. If sets read before the error were kept, "a" would get an
    // item and be chosen, instead of the fallback to mnuSkinColor.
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
  info.PlayerVersion = 28;
  info.WinampCreateSkin = 1;
  SetInitialMenuState(m, info);
  HideUnusedItems(m);
  EXPECT_TRUE(Chosen(m.mnuSingleLineLyrics));
  EXPECT_FALSE(m.mnuMultiLineLyrics->Checked);
  EXPECT_TRUE(Chosen(m.mnuMiniStyle));
  // The item not chosen stays enabled, or the user could not switch back from mini style.
  EXPECT_TRUE(m.mnuStandardStyle->Enabled);
  EXPECT_TRUE(Chosen(m.mnuBackTransparency));
  EXPECT_TRUE(m.mnuKaraoka->Checked);
  EXPECT_FALSE(m.mnuWinampCreateSkin->Visible);
  EXPECT_EQ(info.WinampCreateSkin, 0);  // an old player cannot make the skin
  // The result of both calls: SetInitialMenuState hides the effect items, HideUnusedItems the
  // upload, editor, submenu and update items.
  for (TMenuItem* item : {m.N55, m.N66, m.N67, m.N68, m.N59, m.N60, m.mnuHalfTransparency, m.N4,
                          m.N23, m.N24, m.N25, m.N39, m.N50, m.N17})
    EXPECT_FALSE(item->Visible) << item->Caption;
  EXPECT_TRUE(m.mnuDownload->Visible);

  // The same menu is set up a second time, so the item hidden for version 28 has to be made
  // visible again.
  info.PlayerVersion = 50;
  info.WinampCreateSkin = 0;
  SetInitialMenuState(m, info);
  EXPECT_TRUE(m.mnuWinampCreateSkin->Visible);
  EXPECT_TRUE(m.mnuWinampCreateSkin->Checked);
}

// The item each value of a radio-style setting chooses at creation (null: none).
TEST_F(LyricsMenuSetup, ChoosesTheItemOfEachSettingsValue) {
  // Each row sets one field to one value. A null chosen means that a value outside the known ones
  // leaves the whole group without a mark.
  const struct {
    int32_t TSetInfo::*field;
    int32_t value;
    TMenuItem* TLyricsMenuItems::*chosen;
  } rows[] = {
      {&TSetInfo::CurDspStyle, 0, &TLyricsMenuItems::mnuMultiLineLyrics},
      {&TSetInfo::CurDspStyle, 1, &TLyricsMenuItems::mnuDoubleLineLyrics},
      {&TSetInfo::CurDspStyle, 2, &TLyricsMenuItems::mnuSingleLineLyrics},
      {&TSetInfo::CurDspStyle, 3, &TLyricsMenuItems::mnuLevelScrollLyrics},
      {&TSetInfo::CurDspStyle, 4, nullptr},
      {&TSetInfo::GcWStyle, 0, &TLyricsMenuItems::mnuStandardStyle},
      {&TSetInfo::GcWStyle, 1, &TLyricsMenuItems::mnuMiniStyle},
      {&TSetInfo::GcWStyle, 2, nullptr},
      {&TSetInfo::GcWTransparency, 0, &TLyricsMenuItems::mnuNoTransparency},
      {&TSetInfo::GcWTransparency, 1, &TLyricsMenuItems::mnuBackTransparency},
      {&TSetInfo::GcWTransparency, 2, nullptr},
  };
  TMenuItem* TLyricsMenuItems::*const radios[] = {
      &TLyricsMenuItems::mnuMultiLineLyrics,  &TLyricsMenuItems::mnuDoubleLineLyrics,
      &TLyricsMenuItems::mnuSingleLineLyrics, &TLyricsMenuItems::mnuLevelScrollLyrics,
      &TLyricsMenuItems::mnuStandardStyle,    &TLyricsMenuItems::mnuMiniStyle,
      &TLyricsMenuItems::mnuNoTransparency,   &TLyricsMenuItems::mnuBackTransparency};
  for (const auto& r : rows) {
    TPopupMenu fresh;
    TLyricsMenuItems items = BuildLyricsMenu(fresh, [](TMenuItem&) {});
    TLyricsInfo settings;
    // 9 chooses nothing in any of the three groups, so a mark found below can come only from the
    // field of this row. For GcWStyle = 1, mnuMiniStyle must be chosen and the other seven radios
    // must not be.
    settings.CurDspStyle = settings.GcWStyle = settings.GcWTransparency = 9;  // none chosen
    settings.*r.field = r.value;
    SetInitialMenuState(items, settings);
    for (TMenuItem* TLyricsMenuItems::*radio : radios)
      EXPECT_EQ(Chosen(items.*radio), r.chosen == radio)
          << (items.*radio)->Caption << " for the value " << r.value;
  }
  // The passes share one menu, so the value 2 after 1 also shows that an earlier mark is taken
  // away.
  for (int32_t karaoke : {0, 1, 2}) {
    info.GcWKaraoka = karaoke;
    SetInitialMenuState(m, info);
    EXPECT_EQ(m.mnuKaraoka->Checked, karaoke == 1) << karaoke;
  }
}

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
  // Searching from the root must reach both a top-level item, as here, and one inside a submenu,
  // as mnuDown in N20.
  EXPECT_EQ(menu.Items.FindShortCut(MakeShortCut('U', 0)), m.N4);
  EXPECT_EQ(menu.Items.FindShortCut(MakeShortCut(VK_DOWN, 0)), m.mnuDown);
  EXPECT_EQ(&menu.Items[menu.Items.Count() - 1], m.N35);
}

namespace {

// One expected item. name is the component name that Items.Find looks up, not the caption, and
// shift counts only when key is not 0.
struct TLayoutCase {
  const char* name;
  const char* parent;  // "" at the top level
  const char* caption;
  int32_t tag;
  WORD key;  // 0: no shortcut
  TShiftState shift;
};

// Every item with a Tag, as the menu's command table has it.
const TLayoutCase kLayoutCases[] = {
    {"mnuDownload", "", "下载歌词(&D)...", 5110000, 'D', 0},
    {"N4", "", "上传歌词(&U)...", 5120000, 'U', 0},
    {"N2", "", "关联歌词(&L)...", 5130000, 'L', 0},
    {"mnuOptionSet", "N6", "参数设置(&P)...", 5211100, 'P', 0},
    {"N9", "N6", "显示选项(&O)...", 5212100, 0, 0},
    {"N10", "N6", "基本设置(&B)...", 5212200, 0, 0},
    {"N11", "N6", "皮肤浏览器(&S)...", 5212300, 0, 0},
    {"N12", "N6", "歌词搜索目录(&D)...", 5212400, 0, 0},
    {"N13", "N6", "歌词下载选项(L)...", 5212500, 0, 0},
    {"N41", "mnuSkin", "皮肤浏览器...", 5221100, 0, 0},
    {"N42", "mnuSkin", "<<下载更多的皮肤>>", 5222100, 0, 0},
    {"mnuPlayerSkin", "mnuSkin", "使用播放器皮肤", 5223100, 0, 0},
    {"mnuWinampCreateSkin", "mnuSkin", "用Winamp自建皮肤", 5223200, 0, 0},
    {"mnuWinamp2Skin", "mnuSkin", "Winamp2 Default", 5224100, 0, 0},
    {"mnuWinamp5Skin", "mnuSkin", "Winamp5 Default", 5224200, 0, 0},
    {"N46", "N36", "显示选项...", 5231100, 0, 0},
    {"mnuMultiLineLyrics", "N36", "多行显示风格", 5232100, 0, 0},
    {"mnuDoubleLineLyrics", "N36", "双行显示风格", 5232200, 0, 0},
    {"mnuSingleLineLyrics", "N36", "普通单行显示风格", 5232300, 0, 0},
    {"mnuLevelScrollLyrics", "N36", "水平滚动显示风格", 5232400, 0, 0},
    {"mnuKaraoka", "N36", "卡拉OK效果", 5233100, 0, 0},
    {"N55", "N36", "渐变显示当前行歌词", 5233200, 0, 0},
    {"N66", "N36", "歌词滚动淡入淡出", 5233300, 0, 0},
    {"N67", "N36", "轮廓", 5233400, 0, 0},
    {"N68", "N36", "阴影", 5233500, 0, 0},
    {"mnuNoTransparency", "N36", "不透明", 5234100, 0, 0},
    {"mnuHalfTransparency", "N36", "半透明", 5234200, 0, 0},
    {"mnuBackTransparency", "N36", "使用背景色作为透明色", 5234300, 0, 0},
    {"N60", "N36", "反锯齿", 5235100, 0, 0},
    {"mnuColorSet", "mnuColor", "浏览配色方案...", 5251100, 0, 0},
    {"mnuSkinColor", "mnuColor", "自适应皮肤", 5251200, 0, 0},
    {"mnuWinamp2Color", "mnuColor", "Winamp2 Default", 5252100, 0, 0},
    {"mnuWinamp5Color", "mnuColor", "Winamp5 Default", 5252200, 0, 0},
    {"mnuFileInfo", "", "文件信息...", 5310000, 'I', 0},
    {"mnuLyricsEdit", "", "歌词编辑...", 5320000, 'E', 0},
    {"N21", "N20", "保存歌词...", 5331100, 'S', ssCtrl},
    {"N26", "N20", "刷新歌词", 5331200, VK_F5, 0},
    {"N23", "N20", "使用记事本打开歌词", 5332100, 0, 0},
    {"N25", "N20", "使用Oruma歌词编辑器", 5332200, 0, 0},
    {"mnuDown", "N20", "提前0.5秒", 5333100, VK_DOWN, 0},
    {"mnuUp", "N20", "后退0.5秒", 5333200, VK_UP, 0},
    {"mnuMiniStyle", "", "迷你模式", 5410000, 'M', 0},
    {"mnuStandardStyle", "", "普通模式", 5420000, 'G', 0},
    {"mnuShowTop", "", "总在最前面", 5510000, 'T', 0},
    {"N32", "", "帮助", 5620000, 0, 0},
    {"N7", "N32", "帮助", 5521100, VK_F1, 0},
    {"N17", "N32", "检查新版本", 5521300, 0, 0},
    {"N31", "N32", "关于Oruma歌词插件...", 5521400, 'A', 0},
    {"N35", "", "退出", 5610000, VK_F4, ssAlt},
};

}  // namespace

TEST(LyricsMenuLayout, EveryItemHasItsCaptionTagPlaceAndShortcut) {
  TPopupMenu menu;
  BuildLyricsMenu(menu, [](TMenuItem&) {});
  for (const TLayoutCase& c : kLayoutCases) {
    TMenuItem* item = menu.Items.Find(c.name);
    // Has to stop the test, because the lines below dereference item.
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->Caption, c.caption) << c.name;
    EXPECT_EQ(item->Tag, c.tag) << c.name;
    // A top-level item has the menu's root as its parent, and the root's empty name matches the ""
    // in the table.
    EXPECT_EQ(item->Parent()->Name, c.parent) << c.name;
    EXPECT_EQ(item->ShortCut, c.key ? MakeShortCut(c.key, c.shift) : TShortCut(0)) << c.name;
    if (c.key) {
      // Finding this very item also shows that no other item takes the same key first.
      EXPECT_EQ(menu.Items.FindShortCut(MakeShortCut(c.key, c.shift)), item) << c.name;
    }
  }
  // The top level in its order ("-" a separator).
  std::vector<std::string> top;
  // Separators are reduced to "-", so their position counts but not their names.
  for (size_t i = 0; i < menu.Items.Count(); ++i)
    top.push_back(menu.Items[i].IsSeparator() ? "-" : menu.Items[i].Name);
  EXPECT_EQ(top, (std::vector<std::string>{"mnuDownload", "N4", "N2", "-", "N6", "mnuSkin", "N36",
                                           "mnuCharset", "mnuColor", "-", "mnuFileInfo",
                                           "mnuLyricsEdit", "N20", "N39", "N50", "-",
                                           "mnuMiniStyle", "mnuStandardStyle", "-", "mnuShowTop",
                                           "N32", "-", "N35"}));
}

TEST_F(LyricsMenuSetup, ListsAtMost99SkinsAnd99ColourSetsSoEveryTagHasItsCommand) {
  std::string colors = "<colors>";
  // 101 of each is two more than kMaxListedSets, so both lists have to be cut.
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
  // 5224901 + 98 = 5224999 is the 99th tag. A hundredth item would get 5225000 and leave the range
  // that starts with 52249; for the colour sets the same step leads from 5252999 to 5253000.
  EXPECT_EQ(skins.back()->Tag, 5224999);
  EXPECT_EQ(sets.front()->Tag, 5252901);
  EXPECT_EQ(sets.back()->Tag, 5252999);
}
