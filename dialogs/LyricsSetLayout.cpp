// Positions are pixels at 96 DPI with the dialogs' 12-pixel "宋体": rows 24
// pixels apart, labels 14 high and 4 lower than the edit beside them, check
// boxes and radio buttons 17, edits 20, buttons 25; 16 pixels of margin
// inside every group box. Group boxes are sized for the controls they show;
// the hidden ones may lie outside.
#include "dialogs/LyricsSetLayout.h"

#include <iterator>

namespace {

using K = TDlgKind;
// Marks a row whose control is created but starts out of sight. The twelve page boxes carry it
// because they share one rectangle, and showing a page means revealing its box. Rows inside a page
// carry it for controls that exist and can be filled but are not offered. Such a row keeps its tab
// number, so in gbLyricsSearch the first visible stop is 1, not 0. Dropping the flag also needs
// room made: chkFoobar2000 ends at 72 + 17 = 89 in a box 80 high, and chkAutoSearchFromMp3 would
// cover lblSearchInfo.
constexpr unsigned H = dfHidden;
// Used for text the program fills in and the user only reads: the memos memPlugInfo and
// memSkinInfo, and the count in txtDiskLyricsNumber. Flags are bits in one unsigned value, so a
// row that needs two joins them with a bar, as txtDiskLyricsNumber does with H | RO. The flags
// needed by a single row, dfPassword and dfNoHeader, are written out there in full.
constexpr unsigned RO = dfReadOnly;

}  // namespace

// Left and top count from the parent named in the last column, or from the dialog when there is
// none. Nested boxes therefore add up: txtProxyHost lands at x = 176 + 16 + 16 + 120 = 328 and y =
// 8 + 108 + 72 + 24 = 212. Each nesting level takes 32 pixels of width, 449 to 417 to 385. Tab
// numbers restart at 0 in each parent, and -1 marks labels that take no stop. A parent's row
// stands above the rows naming it. Page boxes run in page order, with tab equal to page plus one.
const TDlgItem SettingLayout[] = {
    // name                  kind            left top  w    h    text                      tab flags parent
    {"vstOptionSet",         K::TreeView,      16,   8, 145, 425, "",                          0},
    {"gbAbout",              K::GroupBox,     176,   8, 449, 377, "关于Oruma歌词秀",           1, H},
    {"gbStandardSet",        K::GroupBox,     176,   8, 449, 377, "基本设置",                  2, H},
    {"gbNetSet",             K::GroupBox,     176,   8, 449, 377, "网络设置",                  3, H},
    {"gbOption",             K::GroupBox,     176,   8, 449, 377, "选项设置",                  4, H},
    {"gbLyricsShowSet",      K::GroupBox,     176,   8, 449, 377, "歌词显示设置",              5, H},
    {"gbFontAndColor",       K::GroupBox,     176,   8, 449, 377, "歌词显示的字体及配色方案",  6, H},
    {"gbLyricsDownload",     K::GroupBox,     176,   8, 449, 377, "歌词下载",                  7, H},
    {"gbLyricsSearch",       K::GroupBox,     176,   8, 449, 377, "歌词搜索选项",              8, H},
    {"gbDiskSearch",         K::GroupBox,     176,   8, 449, 377, "本地歌词搜索库",            9, H},
    {"gbLyricsLink",         K::GroupBox,     176,   8, 449, 377, "歌词关联",                 10, H},
    {"gbSkin",               K::GroupBox,     176,   8, 449, 377, "外观设置",                 11, H},
    {"gbControl",            K::GroupBox,     176,   8, 449, 377, "系统托盘栏播放器控制",     12, H},
    {"gbLinkURL",            K::GroupBox,     176, 392, 449,  73, "相关链接"},
    {"btnExitSet",           K::Button,        16, 440, 145,  25, "退出设置窗口",             13},

    // Page 0, about
    {"memPlugInfo",          K::Memo,          16,  24, 417, 248, "",                          0, RO, "gbAbout"},
    {"lblPlugVer",           K::Label,         16, 288,  60,  14, "插件版本:",                -1, 0,  "gbAbout"},
    {"lblPlugVersion",       K::Label,         80, 288,  60,  14, "",                         -1, 0,  "gbAbout"},
    {"lblInternet",          K::LinkLabel,     16, 312, 300,  14, "",                         -1, 0,  "gbAbout"},
    {"lblEmail",             K::LinkLabel,     16, 336, 300,  14, "",                         -1, 0,  "gbAbout"},

    // Page 1, basic
    {"lblLanguage",          K::Label,         16,  28, 100,  14, "软件所用语言包:",          -1, 0,  "gbStandardSet"},
    {"cmbLanguage",          K::ComboBox,     124,  24, 180,  20, "",                          0, 0,  "gbStandardSet"},
    {"lblMusicLanguage",     K::Label,         16,  60, 100,  14, "本地语言 歌曲名:",         -1, 0,  "gbStandardSet"},
    {"cmbMusicLanguage",     K::ComboBox,     124,  56, 180,  20, "",                          1, 0,  "gbStandardSet"},
    {"gbSupportPlayer",      K::GroupBox,      16,  96, 417,  80, "以下播放器启动时运行Oruma歌词秀", 2, 0, "gbStandardSet"},
    {"chkWinamp2",           K::CheckBox,      16,  24, 120,  17, "Winamp2",                   0, 0,  "gbSupportPlayer"},
    {"chkWinamp5",           K::CheckBox,      16,  48, 120,  17, "Winamp5",                   1, 0,  "gbSupportPlayer"},
    {"chkFoobar2000",        K::CheckBox,      16,  72, 120,  17, "Foobar2000",                2, H,  "gbSupportPlayer"},
    {"chkRealOne",           K::CheckBox,     136,  24, 120,  17, "RealOne Player",            3, H,  "gbSupportPlayer"},
    {"chkQCDPlayer",         K::CheckBox,     136,  48, 120,  17, "QCDPlayer",                 4, H,  "gbSupportPlayer"},
    {"chkItunes",            K::CheckBox,     136,  72, 120,  17, "iTunes",                    5, H,  "gbSupportPlayer"},
    {"chkJukebox",           K::CheckBox,     256,  24, 160,  17, "MUSICMATCH Jukebox",        6, H,  "gbSupportPlayer"},
    {"chkWmp9",              K::CheckBox,     256,  48, 160,  17, "Windows Media Player 9.0",  7, H,  "gbSupportPlayer"},

    // Page 2, network
    {"gbNetLinkStyle",       K::GroupBox,      16,  24, 417,  72, "网络连接",                  0, 0,  "gbNetSet"},
    {"rbnInternetLink",      K::RadioButton,   16,  24, 240,  17, "连接到互联网",              0, 0,  "gbNetLinkStyle"},
    {"rbnNoLink",            K::RadioButton,   16,  46, 240,  17, "不连接到互联网",            1, 0,  "gbNetLinkStyle"},
    {"gbHttpSet",            K::GroupBox,      16, 108, 417, 240, "HTTP 代理服务器设置",       1, 0,  "gbNetSet"},
    {"rbnNoProxy",           K::RadioButton,   16,  24, 300,  17, "不使用代理服务器",          0, 0,  "gbHttpSet"},
    {"rbnUseProxy",          K::RadioButton,   16,  46, 300,  17, "使用以下代理设置(没有则留空白)", 1, 0, "gbHttpSet"},
    {"gbProxy",              K::GroupBox,      16,  72, 385, 152, "代理设置",                  2, 0,  "gbHttpSet"},
    {"lblProxyHost",         K::Label,         16,  28,  96,  14, "代理服务器地址:",          -1, 0,  "gbProxy"},
    {"txtProxyHost",         K::Edit,         120,  24, 249,  20, "",                          0, 0,  "gbProxy"},
    {"lblProxyPort",         K::Label,         16,  60,  96,  14, "端口:",                    -1, 0,  "gbProxy"},
    {"txtProxyPort",         K::Edit,         120,  56,  64,  20, "",                          1, 0,  "gbProxy"},
    {"lblProxyUser",         K::Label,         16,  92,  96,  14, "用户名:",                  -1, 0,  "gbProxy"},
    {"txtProxyUser",         K::Edit,         120,  88, 249,  20, "",                          2, 0,  "gbProxy"},
    {"lblProxyPassword",     K::Label,         16, 124,  96,  14, "密码:",                    -1, 0,  "gbProxy"},
    {"txtProxyPassword",     K::Edit,         120, 120, 249,  20, "",                          3, dfPassword, "gbProxy"},

    // Page 3, options
    {"chkShowTop",           K::CheckBox,      16,  24, 400,  17, "窗口总在最前面",            0, 0,  "gbOption"},
    {"chkMagnetic",          K::CheckBox,      16,  48, 400,  17, "拖动时自动靠近播放器、桌面及任务栏", 1, 0, "gbOption"},
    {"chkWithWinampFocus",   K::CheckBox,      16,  72, 400,  17, "跟随Winamp窗口一起激活、最小化、恢复", 2, 0, "gbOption"},
    {"chkAutoReSizeW",       K::CheckBox,      16,  96, 400,  17, "自动调整窗口宽度",          3, 0,  "gbOption"},
    {"chkMiniAutoReSizeH",   K::CheckBox,      16, 120, 400,  17, "在迷你模式下自动调整窗口高度", 4, 0, "gbOption"},
    {"gbLyricsShowPos",      K::GroupBox,      16, 152, 417,  72, "Oruma歌词秀显示位置",       5, 0,  "gbOption"},
    {"rbnShowSystembar",     K::RadioButton,   16,  24, 240,  17, "只在系统栏",                0, 0,  "gbLyricsShowPos"},
    {"rbnNoShow",            K::RadioButton,   16,  46, 240,  17, "不显示",                    1, 0,  "gbLyricsShowPos"},
    {"lblLyricsSoft",        K::Label,         16, 244,  72,  14, "歌词程序:",                -1, H,  "gbOption"},
    {"btnSoftBrowse",        K::Button,       358, 240,  75,  25, "浏览",                      6, H,  "gbOption"},
    {"btnShowAllTipInfo",    K::Button,        16, 276, 160,  25, "显示所有的操作提示",        7, H,  "gbOption"},

    // Page 4, lyrics display
    {"gbLyricsShowStyle",    K::GroupBox,      16,  24, 200, 120, "歌词显示风格",              0, 0,  "gbLyricsShowSet"},
    {"rbnLyricsMultiLine",   K::RadioButton,   16,  24, 168,  17, "多行显示",                  0, 0,  "gbLyricsShowStyle"},
    {"rbnLyricsDouble",      K::RadioButton,   16,  46, 168,  17, "双行显示",                  1, 0,  "gbLyricsShowStyle"},
    {"rbnLyricsSingle",      K::RadioButton,   16,  68, 168,  17, "单行显示",                  2, 0,  "gbLyricsShowStyle"},
    {"rbnLyricsLevelScroll", K::RadioButton,   16,  90, 168,  17, "水平滚动",                  3, 0,  "gbLyricsShowStyle"},
    {"gbLyricsAlign",        K::GroupBox,     233,  24, 200, 120, "歌词放置方式",              1, 0,  "gbLyricsShowSet"},
    {"rbnAlignLeft",         K::RadioButton,   16,  24, 168,  17, "居左",                      0, 0,  "gbLyricsAlign"},
    {"rbnAlignCenter",       K::RadioButton,   16,  46, 168,  17, "居中",                      1, 0,  "gbLyricsAlign"},
    {"rbnAlignRight",        K::RadioButton,   16,  68, 168,  17, "居右",                      2, 0,  "gbLyricsAlign"},
    {"chkKaraoka",           K::CheckBox,      16, 156, 400,  17, "卡拉OK显示方式",            2, 0,  "gbLyricsShowSet"},
    {"chkNoLyricsHideWindow",K::CheckBox,      16, 180, 400,  17, "没有歌词时自动隐藏窗口",    3, 0,  "gbLyricsShowSet"},
    {"gbTransparency",       K::GroupBox,      16, 212, 417,  72, "透明设置",                  4, 0,  "gbLyricsShowSet"},
    {"rbnNoTransparency",    K::RadioButton,   16,  24, 300,  17, "不透明",                    0, 0,  "gbTransparency"},
    {"rbnTransparencyUseBG", K::RadioButton,   16,  46, 300,  17, "使用背景色作为透明色",      1, 0,  "gbTransparency"},
    {"rbnSetTransparency",   K::RadioButton,   16,  68, 168,  17, "设置透明度 (100 - 255):",   2, H,  "gbTransparency"},
    {"txtTransparency",      K::Edit,         188,  66,  48,  20, "",                          3, H,  "gbTransparency"},

    // Page 5, font and colours
    {"btnDefaultFontAndColor", K::Button,      16,  24, 180,  25, "预设的字体和配色方案",      0, 0,  "gbFontAndColor"},
    {"chkUseCurrentFontAndColor", K::CheckBox, 16,  60, 400,  17, "使用当前外观的字体和配色方案", 1, 0, "gbFontAndColor"},
    {"gbCurrentFontAndColor", K::GroupBox,     16,  88, 417, 136, "当前的字体和配色设置",      2, 0,  "gbFontAndColor"},
    {"btnSelectFont",        K::Button,        16,  24, 100,  25, "选择字体",                  0, 0,  "gbCurrentFontAndColor"},
    {"lblLineSpace",         K::Label,         16,  66,  48,  14, "行间距:",                  -1, 0,  "gbCurrentFontAndColor"},
    {"txtLineSpace",         K::Edit,          68,  62,  48,  20, "",                          1, 0,  "gbCurrentFontAndColor"},
    {"lblLightColor",        K::Label,         16, 104,  48,  14, "高亮色:",                  -1, 0,  "gbCurrentFontAndColor"},
    {"btnLightColor",        K::Button,        68, 100,  48,  20, "",                          2, 0,  "gbCurrentFontAndColor"},
    {"lblLowColor",          K::Label,        148, 104,  48,  14, "低调色:",                  -1, 0,  "gbCurrentFontAndColor"},
    {"btnLowColor",          K::Button,       200, 100,  48,  20, "",                          3, 0,  "gbCurrentFontAndColor"},
    {"lblBackground",        K::Label,        280, 104,  48,  14, "背景色:",                  -1, 0,  "gbCurrentFontAndColor"},
    {"btnBackground",        K::Button,       332, 100,  48,  20, "",                          4, 0,  "gbCurrentFontAndColor"},

    // Page 6, lyrics download
    {"chkAutoDownloadLyrics", K::CheckBox,     16,  24, 400,  17, "允许自动下载歌词",          0, 0,  "gbLyricsDownload"},
    {"chkMultiLyricsDlg",    K::CheckBox,      16,  48, 400,  17, "有多首可以下载时弹出歌词下载对话框", 1, 0, "gbLyricsDownload"},
    {"gbLyricsSavePath",     K::GroupBox,      16,  76, 417,  84, "选择下载歌词保存目录",      2, 0,  "gbLyricsDownload"},
    {"chkSaveLyricsAtMusic", K::CheckBox,      16,  24, 380,  17, "将下载的歌词保存到歌曲所在的目录", 0, 0, "gbLyricsSavePath"},
    {"btnLyricsSavePath",    K::Button,        16,  48, 385,  25, "",                          1, 0,  "gbLyricsSavePath"},
    {"gbDownloadFialTimes",  K::GroupBox,      16, 172, 417,  56, "限制",                      3, 0,  "gbLyricsDownload"},
    {"lblDownloadFailTimes", K::Label,         16,  28, 112,  14, "下载失败重试次数:",        -1, 0,  "gbDownloadFialTimes"},
    {"txtDownloadFailTimes", K::Edit,         132,  24,  48,  20, "",                          0, 0,  "gbDownloadFialTimes"},
    {"gbLyricsExists",       K::GroupBox,      16, 240, 417,  96, "如果歌词已经存在，那么",    4, 0,  "gbLyricsDownload"},
    {"rbnExistsRename",      K::RadioButton,   16,  24, 300,  17, "自动更名新的文件",          0, 0,  "gbLyricsExists"},
    {"rbnExistsOvercast",    K::RadioButton,   16,  46, 300,  17, "覆盖已经存在的文件",        1, 0,  "gbLyricsExists"},
    {"rbnExistsCancel",      K::RadioButton,   16,  68, 300,  17, "取消下载",                  2, 0,  "gbLyricsExists"},

    // Page 7, lyrics search
    {"chkAutoSearchFromMp3", K::CheckBox,      16,  24, 400,  17, "自动从MP3文件中搜索歌词",   0, H,  "gbLyricsSearch"},
    {"lblSearchInfo",        K::Label,         16,  28, 300,  14, "打勾可以搜索子目录",       -1, 0,  "gbLyricsSearch"},
    {"clbSearchPath",        K::CheckListView, 16,  48, 329, 248, "",                          1, dfNoHeader, "gbLyricsSearch"},
    {"btnAddSearchPath",     K::Button,       358,  48,  75,  25, "添加",                      2, 0,  "gbLyricsSearch"},
    {"btnDelSearchPath",     K::Button,       358,  80,  75,  25, "删除",                      3, 0,  "gbLyricsSearch"},
    {"lblDescription",       K::Label,         16, 312, 417,  30, "如果您有上千首歌词,您可以通过创建本地歌词搜索库,以加快歌词搜索的速度", -1, 0, "gbLyricsSearch"},

    // Page 8, catalogue (no tree node)
    {"lblDiskSearchInfo",    K::Label,         16,  24, 417,  30, "如果您有上千首歌词,您可以通过创建本地歌词搜索库,以加快歌词搜索的速度,并可减少系统资源占用!", -1, 0, "gbDiskSearch"},
    {"lblDiskLyricsPath",    K::Label,         16,  72,  88,  14, "本地歌词目录:",            -1, H,  "gbDiskSearch"},
    {"txtDiskLyricsPath",    K::Edit,         108,  68, 241,  20, "",                          0, H,  "gbDiskSearch"},
    {"btnDiskLyricsPath",    K::Button,       358,  66,  75,  25, "浏览",                      1, H,  "gbDiskSearch"},
    {"lblLyricsNumber",      K::Label,         16, 104,  88,  14, "歌词数目:",                -1, H,  "gbDiskSearch"},
    {"txtDiskLyricsNumber",  K::Edit,         108, 100,  80,  20, "",                          2, H | RO, "gbDiskSearch"},
    {"btnCreateLyrics",      K::Button,        16, 136, 100,  25, "创建歌词库",                3, H,  "gbDiskSearch"},
    {"btnDeleteLyrics",      K::Button,       124, 136, 100,  25, "删除数据库",                4, H,  "gbDiskSearch"},

    // Page 9, associations (no tree node)
    {"vstLyricsLink",        K::ListView,      16,  24, 417, 300, "",                          0, 0,  "gbLyricsLink"},
    {"btnLyricsReLink",      K::Button,        16, 336, 100,  25, "重新关联",                  1, 0,  "gbLyricsLink"},
    {"btnLyricsCancelLink",  K::Button,       124, 336, 100,  25, "取消关联",                  2, 0,  "gbLyricsLink"},

    // Page 10, skins
    {"lblSkinList",          K::Label,         16,  24, 200,  14, "安装的外观:",              -1, 0,  "gbSkin"},
    {"lstSkinList",          K::ListBox,       16,  44, 200, 280, "",                          0, 0,  "gbSkin"},
    {"lblCurrentSkin",       K::Label,        233,  24, 200,  14, "当前外观信息:",            -1, 0,  "gbSkin"},
    {"memSkinInfo",          K::Memo,         233,  44, 200, 243, "",                          1, RO, "gbSkin"},
    {"btnSkinPath",          K::Button,       233, 299, 200,  25, "设置外观目录",              2, 0,  "gbSkin"},
    {"lblDownloadSkin",      K::LinkLabel,     16, 340, 200,  14, "下载更多外观",             -1, 0,  "gbSkin"},

    // Page 11, tray control (no tree node)
    {"chkControl1",          K::CheckBox,      16,  24, 120,  17, "控制图标 1",                0, 0,  "gbControl"},
    {"imgControl1",          K::Label,        144,  22,  20,  20, "",                         -1, 0,  "gbControl"},
    {"chkControl2",          K::CheckBox,      16,  52, 120,  17, "控制图标 2",                1, 0,  "gbControl"},
    {"imgControl2",          K::Label,        144,  50,  20,  20, "",                         -1, 0,  "gbControl"},
    {"chkControl3",          K::CheckBox,      16,  80, 120,  17, "控制图标 3",                2, 0,  "gbControl"},
    {"imgControl3",          K::Label,        144,  78,  20,  20, "",                         -1, 0,  "gbControl"},
    {"chkControl4",          K::CheckBox,      16, 108, 120,  17, "控制图标 4",                3, 0,  "gbControl"},
    {"imgControl4",          K::Label,        144, 106,  20,  20, "",                         -1, 0,  "gbControl"},
};

// The header declares the array without a bound, so other files can't measure it and need this
// count beside it. std::size works here because the initializer above fixes the bound, which means
// a row can be added or removed without touching a number. The value is a compile-time constant,
// so it is ready before any static initializer in another file runs. A namespace-level const is
// private to its file by default; the extern declarations in the included header are what let the
// linker see both this and the table.
const size_t SettingLayoutCount = std::size(SettingLayout);
