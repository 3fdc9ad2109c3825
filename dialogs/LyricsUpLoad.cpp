// The upload dialog. Sending lyrics to the service is not offered: the dialog
// shows its controls, every edit and button disabled, and sends nothing.
#include "core/LyricsInfo.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogOpeners.h"

namespace {

// Labels are as wide as their text needs in the form's font (they size
// themselves to it), up to the control beside them.
// name                    kind                  left top   w    h   text  tab  flags
const TDlgItem kLayout[] = {
    {"webHead", TDlgKind::Banner, 16, 8, 609, 65, "", 16},
    {"lblUploadPath", TDlgKind::Label, 16, 88, 72, 13, "目录:"},
    {"txtUploadPath", TDlgKind::Edit, 96, 85, 353, 19, "", 1, dfDisabled},
    {"btnUploadBrowse", TDlgKind::Button, 464, 80, 73, 25, "浏览", 2, dfDisabled},
    {"btnUploadUpdate", TDlgKind::Button, 552, 80, 73, 25, "更新", 3, dfDisabled},
    {"vstUpload", TDlgKind::ListView, 16, 112, 329, 313, "", 0},
    {"lblUploadFileName", TDlgKind::Label, 360, 119, 90, 13, "文件名:"},
    {"txtUploadFileName", TDlgKind::Edit, 456, 116, 169, 19, "", 4, dfDisabled},
    {"lblUploadSongster", TDlgKind::Label, 360, 149, 90, 13, "歌手:"},
    {"txtUploadSongster", TDlgKind::Edit, 456, 144, 169, 19, "", 5, dfDisabled},
    {"lblUploadMusic", TDlgKind::Label, 360, 176, 90, 13, "歌名:"},
    {"txtUploadMusic", TDlgKind::Edit, 456, 172, 169, 19, "", 6, dfDisabled},
    {"lblUploadSpecial", TDlgKind::Label, 360, 204, 90, 13, "专辑(可选):"},
    {"txtUploadSpecial", TDlgKind::Edit, 456, 200, 169, 19, "", 7, dfDisabled},
    {"lblUploadDescription", TDlgKind::Label, 360, 231, 90, 13, "描述:"},
    {"txtUploadDescription", TDlgKind::Edit, 456, 228, 169, 19, "", 15, dfDisabled},
    {"btnUploadUpdateLRC", TDlgKind::Button, 360, 256, 265, 25, "更新.Lrc文件标签", 8, dfDisabled},
    {"lblUploadWarn", TDlgKind::Label, 360, 314, 265, 13, "注意:歌词文件标准命名格式为:歌手 - 歌曲名"},
    {"lblUploadExample", TDlgKind::Label, 360, 346, 265, 13, "例如,命名为"},
    {"txtUploadExample", TDlgKind::Edit, 360, 368, 265, 19, "", 9, dfDisabled},
    {"btnUploadReName", TDlgKind::Button, 360, 396, 265, 25, "重命名", 10, dfDisabled},
    {"btnUpload", TDlgKind::Button, 16, 435, 89, 25, "上传", 11, dfDisabled},
    {"btnHowUpload", TDlgKind::Button, 120, 435, 89, 25, "如何上传...", 12, dfDisabled},
    {"btnUploadEdit", TDlgKind::Button, 224, 435, 89, 25, "编辑", 13, dfDisabled},
    {"btnUploadCancel", TDlgKind::Button, 328, 435, 89, 25, "取消", 14, dfDisabled},
};

class TfrmUpLoad : public TDialogForm {
 public:
  TfrmUpLoad() {
    // The form's own font, for every control.
    TDialogArgs args = PluginDialogArgs("参数设置", 640, 480, &TSetInfo::UploadWnd, false);
    args.FontName = kFormFontName;
    args.FontHeight = kFormFontHeight;
    if (!CreateDialogForm(args, kLayout)) return;
    ShowBanner(*this);
    TDialogControl& list = Item("vstUpload");
    list.AddColumn("文件名", 200);
    list.AddColumn("上传结果", 105);
    list.ClearRows();
    Ready = true;
  }
};

}  // namespace

HWND CreateUpLoadDialog() {
  if (!LyricsInfo) return nullptr;
  TfrmUpLoad* dialog = ShowNewDialog<TfrmUpLoad>();
  return dialog ? dialog->Handle() : nullptr;
}
