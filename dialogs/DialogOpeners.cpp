// Opening the modeless dialogs: one window per kind, found again through its
// handle field in the state object.
#include "dialogs/DialogOpeners.h"

#include "core/LyricsInfo.h"

namespace {

struct TDialogEntry {
  HWND TSetInfo::*Field;
  HWND (*Create)();
};

TDialogEntry EntryOf(TDialogKind kind) {
  switch (kind) {
    case TDialogKind::DownLoad:
      return {&TSetInfo::DownloadWnd, CreateDownLoadDialog};
    case TDialogKind::UpLoad:
      return {&TSetInfo::UploadWnd, CreateUpLoadDialog};
    case TDialogKind::Link:
      return {&TSetInfo::LinkWnd, CreateLinkDialog};
    case TDialogKind::FileInfo:
      return {&TSetInfo::FileInfoWnd, CreateFileInfoDialog};
    case TDialogKind::Setting:
      break;
  }
  return {&TSetInfo::SettingWnd, CreateSettingDialog};
}

constexpr TDialogKind AllKinds[] = {TDialogKind::DownLoad, TDialogKind::UpLoad,
                                    TDialogKind::Link, TDialogKind::FileInfo,
                                    TDialogKind::Setting};

}  // namespace

void OpenDialog(TDialogKind kind) {
  TLyricsInfo* info = LyricsInfo;
  if (!info) return;
  const TDialogEntry entry = EntryOf(kind);
  HWND& field = info->*entry.Field;
  // A field still set for a window that is gone must not block a new dialog.
  if (field && !IsWindow(field)) field = nullptr;
  if (field) {
    if (IsIconic(field)) ShowWindow(field, SW_RESTORE);
    BringWindowToTop(field);
    return;
  }
  try {
    entry.Create();
  } catch (...) {
    // A dialog that cannot be made leaves the lyrics window as it was.
  }
}

void CloseOpenDialogs() {
  TLyricsInfo* info = LyricsInfo;
  if (!info) return;
  for (TDialogKind kind : AllKinds) {
    HWND& field = info->*EntryOf(kind).Field;
    const HWND dialog = field;
    // Closed as by its close box, so the dialog frees itself; one that stays is destroyed.
    if (dialog && IsWindow(dialog)) SendMessageA(dialog, WM_CLOSE, 0, 0);
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    field = nullptr;
  }
}
