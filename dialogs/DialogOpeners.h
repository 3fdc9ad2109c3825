#pragma once
// The five modeless dialogs the lyrics window's menu opens. Each is
// single-instance: its window handle sits in the state object (DownloadWnd,
// UploadWnd, LinkWnd, FileInfoWnd, SettingWnd) while it is open, and opening
// it again only brings that window to the front.
#include <windows.h>

enum class TDialogKind { DownLoad, UpLoad, Link, FileInfo, Setting };

// Raises the open dialog of that kind (restored if minimised) or creates and
// shows a new one. The settings dialog opens at SettingPageIndex.
// User-interface thread only; never throws.
void OpenDialog(TDialogKind kind);

// Closes and frees every open dialog (shut-down, before the lyrics window goes).
void CloseOpenDialogs();

// Each dialog's own creator: makes the dialog form, shows it modeless and
// returns its window. The dialog itself stores that window in its handle field
// and clears the field when the window is destroyed, whatever the path.
HWND CreateDownLoadDialog();
HWND CreateUpLoadDialog();
HWND CreateLinkDialog();
HWND CreateFileInfoDialog();
HWND CreateSettingDialog();
