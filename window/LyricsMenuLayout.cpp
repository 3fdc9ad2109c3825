/*
 * Builds the lyrics window's popup menu from one table and hands back pointers to its named items.
 * The table is read from top to bottom: a top-level row becomes the parent of the nested rows that
 * follow it. Once all rows are added, the named items are looked up from the root, and other code
 * then marks, hides or extends them through these pointers. The row order is therefore both the
 * order on screen and what decides the nesting.
 */
#include "window/LyricsMenuLayout.h"

#include <windows.h>

#include <iterator>

namespace {

// One menu entry. Depth allows two levels only, because the builder keeps just two parents.
struct TLayoutRow {
  int Depth;  // 0 top level, 1 inside the submenu above it
  // Empty for items that no code looks up; a name used by the builder's lookups must match letter
  // for letter.
  const char* Name;
  const char* Caption;
  // Identifies the command to the click handler; 0 marks separators and plain submenu headings,
  // which get no handler.
  int32_t Tag;
  // A bare letter such as 'D' is a key without a modifier, and 0 means no shortcut.
  TShortCut ShortCut;
};

// The key code and the modifier flag are joined in one value.
constexpr TShortCut kCtrlS = 'S' | scCtrl;
constexpr TShortCut kAltF4 = VK_F4 | scAlt;

// The first row must be top level, since a nested row needs a parent above it. When adding a row,
// give it a Tag of its own that also stays clear of those made at run time: charset items count
// from 5241101, skins from 5224901 and colour sets from 5252901.
const TLayoutRow kLayout[] = {
    {0, "mnuDownload", "下载歌词(&D)...", 5110000, 'D'},
    {0, "N4", "上传歌词(&U)...", 5120000, 'U'},
    {0, "N2", "关联歌词(&L)...", 5130000, 'L'},
    {0, "", "-", 0, 0},
    {0, "N6", "软件设置", 0, 0},
    {1, "mnuOptionSet", "参数设置(&P)...", 5211100, 'P'},
    {1, "", "-", 0, 0},
    {1, "N9", "显示选项(&O)...", 5212100, 0},
    {1, "N10", "基本设置(&B)...", 5212200, 0},
    {1, "N11", "皮肤浏览器(&S)...", 5212300, 0},
    {1, "N12", "歌词搜索目录(&D)...", 5212400, 0},
    {1, "N13", "歌词下载选项(L)...", 5212500, 0},
    {0, "mnuSkin", "皮肤管理", 0, 0},
    {1, "N41", "皮肤浏览器...", 5221100, 0},
    {1, "", "-", 0, 0},
    {1, "N42", "<<下载更多的皮肤>>", 5222100, 0},
    {1, "", "-", 0, 0},
    {1, "mnuPlayerSkin", "使用播放器皮肤", 5223100, 0},
    {1, "mnuWinampCreateSkin", "用Winamp自建皮肤", 5223200, 0},
    {1, "", "-", 0, 0},
    {1, "mnuWinamp2Skin", "Winamp2 Default", 5224100, 0},
    {1, "mnuWinamp5Skin", "Winamp5 Default", 5224200, 0},
    {0, "N36", "显示选项", 0, 0},
    {1, "N46", "显示选项...", 5231100, 0},
    {1, "", "-", 0, 0},
    {1, "mnuMultiLineLyrics", "多行显示风格", 5232100, 0},
    {1, "mnuDoubleLineLyrics", "双行显示风格", 5232200, 0},
    {1, "mnuSingleLineLyrics", "普通单行显示风格", 5232300, 0},
    {1, "mnuLevelScrollLyrics", "水平滚动显示风格", 5232400, 0},
    {1, "", "-", 0, 0},
    {1, "mnuKaraoka", "卡拉OK效果", 5233100, 0},
    {1, "N55", "渐变显示当前行歌词", 5233200, 0},
    {1, "N66", "歌词滚动淡入淡出", 5233300, 0},
    {1, "N67", "轮廓", 5233400, 0},
    {1, "N68", "阴影", 5233500, 0},
    {1, "", "-", 0, 0},
    {1, "mnuNoTransparency", "不透明", 5234100, 0},
    {1, "mnuHalfTransparency", "半透明", 5234200, 0},
    {1, "mnuBackTransparency", "使用背景色作为透明色", 5234300, 0},
    {1, "N59", "-", 0, 0},
    {1, "N60", "反锯齿", 5235100, 0},
    {0, "mnuCharset", "字符编码", 0, 0},
    {0, "mnuColor", "配色方案", 0, 0},
    {1, "mnuColorSet", "浏览配色方案...", 5251100, 0},
    {1, "mnuSkinColor", "自适应皮肤", 5251200, 0},
    {1, "", "-", 0, 0},
    {1, "mnuWinamp2Color", "Winamp2 Default", 5252100, 0},
    {1, "mnuWinamp5Color", "Winamp5 Default", 5252200, 0},
    {0, "", "-", 0, 0},
    {0, "mnuFileInfo", "文件信息...", 5310000, 'I'},
    {0, "mnuLyricsEdit", "歌词编辑...", 5320000, 'E'},
    {0, "N20", "编辑歌词", 0, 0},
    {1, "N21", "保存歌词...", 5331100, kCtrlS},
    {1, "N26", "刷新歌词", 5331200, VK_F5},
    {1, "", "-", 0, 0},
    {1, "N23", "使用记事本打开歌词", 5332100, 0},
    {1, "N25", "使用Oruma歌词编辑器", 5332200, 0},
    {1, "N24", "-", 0, 0},
    {1, "mnuDown", "提前0.5秒", 5333100, VK_DOWN},
    {1, "mnuUp", "后退0.5秒", 5333200, VK_UP},
    {0, "N39", "内嵌歌词", 0, 0},
    {1, "", "从音乐文件中加载(&R)", 5341100, 0},
    {1, "", "从音乐文件中删除(&D)", 5341200, 0},
    {1, "", "保存到音乐文件(&S)", 5341300, 0},
    {0, "N50", "歌词管理", 0, 0},
    {1, "", "删除至回收站", 5351100, 0},
    {1, "", "直接删除", 5351200, 0},
    {1, "", "移动到目录...", 5351300, 0},
    {1, "", "复制到目录...", 5351400, 0},
    {1, "", "重命名...", 5351500, 0},
    {0, "", "-", 0, 0},
    {0, "mnuMiniStyle", "迷你模式", 5410000, 'M'},
    {0, "mnuStandardStyle", "普通模式", 5420000, 'G'},
    {0, "", "-", 0, 0},
    {0, "mnuShowTop", "总在最前面", 5510000, 'T'},
    {0, "N32", "帮助", 5620000, 0},
    {1, "N7", "帮助", 5521100, VK_F1},
    {1, "N17", "检查新版本", 5521300, 0},
    {1, "N31", "关于Oruma歌词插件...", 5521400, 'A'},
    {0, "", "-", 0, 0},
    {0, "N35", "退出", 5610000, kAltF4},
};

}  // namespace

// Adding a named item takes three steps: a row in the table, a field in TLyricsMenuItems and a
// lookup below. The compiler does not notice a lookup that is missing or misspelt.
TLyricsMenuItems BuildLyricsMenu(TPopupMenu& menu,
                                 const std::function<void(TMenuItem&)>& onClick) {
  // Emptied first, so a second call does not double the entries.
  menu.Items.Clear();
  // Indexed by Depth: slot 0 is always the menu's root, slot 1 the latest top-level item. Slot 1
  // is null until the first row has been added.
  TMenuItem* parents[2] = {&menu.Items, nullptr};
  for (const TLayoutRow& row : kLayout) {
    TMenuItem& item = parents[row.Depth]->Add(row.Name, row.Caption, row.Tag, row.ShortCut);
    // N32 is the one submenu heading with a Tag, so it gets the handler although it has children.
    if (row.Tag != 0) item.OnClick = onClick;
    // Separators are taken as parents too, which has no effect because a top-level row follows
    // each of them. For mnuSkin, the rows from N41 to mnuWinamp5Skin go under it until N36 takes
    // its place.
    if (row.Depth == 0) parents[1] = &item;
  }
  TMenuItem& root = menu.Items;
  auto f = [&](const char* name) { return root.Find(name); };
  // Starts with every pointer null, so a field without a lookup is null and not garbage. Later
  // code adds items to the skin, charset and colour submenus while using these pointers, so adding
  // must not move the existing items.
  TLyricsMenuItems m{};
  m.mnuDownload = f("mnuDownload"), m.N4 = f("N4"), m.N2 = f("N2");
  m.N6 = f("N6"), m.mnuOptionSet = f("mnuOptionSet"), m.N9 = f("N9"), m.N10 = f("N10");
  m.N11 = f("N11"), m.N12 = f("N12"), m.N13 = f("N13");
  m.mnuSkin = f("mnuSkin"), m.N41 = f("N41"), m.N42 = f("N42");
  m.mnuPlayerSkin = f("mnuPlayerSkin"), m.mnuWinampCreateSkin = f("mnuWinampCreateSkin");
  m.mnuWinamp2Skin = f("mnuWinamp2Skin"), m.mnuWinamp5Skin = f("mnuWinamp5Skin");
  m.N36 = f("N36"), m.N46 = f("N46"), m.mnuMultiLineLyrics = f("mnuMultiLineLyrics");
  m.mnuDoubleLineLyrics = f("mnuDoubleLineLyrics");
  m.mnuSingleLineLyrics = f("mnuSingleLineLyrics");
  m.mnuLevelScrollLyrics = f("mnuLevelScrollLyrics"), m.mnuKaraoka = f("mnuKaraoka");
  m.N55 = f("N55"), m.N66 = f("N66"), m.N67 = f("N67"), m.N68 = f("N68");
  m.mnuNoTransparency = f("mnuNoTransparency");
  m.mnuHalfTransparency = f("mnuHalfTransparency");
  m.mnuBackTransparency = f("mnuBackTransparency"), m.N59 = f("N59"), m.N60 = f("N60");
  // This submenu has no rows in the table; AddCharsetItems fills it.
  m.mnuCharset = f("mnuCharset");
  m.mnuColor = f("mnuColor"), m.mnuColorSet = f("mnuColorSet");
  m.mnuSkinColor = f("mnuSkinColor"), m.mnuWinamp2Color = f("mnuWinamp2Color");
  m.mnuWinamp5Color = f("mnuWinamp5Color");
  m.mnuFileInfo = f("mnuFileInfo"), m.mnuLyricsEdit = f("mnuLyricsEdit");
  m.N20 = f("N20"), m.N21 = f("N21"), m.N26 = f("N26"), m.N23 = f("N23"), m.N25 = f("N25");
  m.N24 = f("N24"), m.mnuDown = f("mnuDown"), m.mnuUp = f("mnuUp");
  m.N39 = f("N39"), m.N50 = f("N50");
  m.mnuMiniStyle = f("mnuMiniStyle"), m.mnuStandardStyle = f("mnuStandardStyle");
  m.mnuShowTop = f("mnuShowTop");
  m.N32 = f("N32"), m.N7 = f("N7"), m.N17 = f("N17"), m.N31 = f("N31"), m.N35 = f("N35");
  return m;
}
