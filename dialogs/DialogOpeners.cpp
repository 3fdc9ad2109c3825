// Opening the modeless dialogs: one window per kind, found again through its
// handle field in the state object.
#include "dialogs/DialogOpeners.h"

#include <iterator>

#include "core/LyricsInfo.h"

namespace {

struct TDialogEntry {
  HWND TSetInfo::*Field;
  HWND (*Create)();
};

// In the order of TDialogKind.
constexpr TDialogEntry kEntries[] = {
    {&TSetInfo::DownloadWnd, CreateDownLoadDialog},
    {&TSetInfo::UploadWnd, CreateUpLoadDialog},
    {&TSetInfo::LinkWnd, CreateLinkDialog},
    {&TSetInfo::FileInfoWnd, CreateFileInfoDialog},
    {&TSetInfo::SettingWnd, CreateSettingDialog},
};
static_assert(std::size(kEntries) == static_cast<size_t>(TDialogKind::Setting) + 1);

}  // namespace

void OpenDialog(TDialogKind kind) {
  TLyricsInfo* info = LyricsInfo;
  if (!info) return;
  const TDialogEntry& entry = kEntries[static_cast<size_t>(kind)];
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
  for (const TDialogEntry& entry : kEntries) {
    HWND& field = info->*entry.Field;
    const HWND dialog = field;
    // Closed as by its close box, so the dialog frees itself; one that stays is destroyed.
    if (dialog && IsWindow(dialog)) SendMessageA(dialog, WM_CLOSE, 0, 0);
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    field = nullptr;
  }
}
