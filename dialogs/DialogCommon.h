#pragma once
// What the modeless dialogs of the plug-in share on top of the dialog form
// (forms/DialogForm.h): their owner window, their handle field in the state
// object and the banner pane's address.
#include <windows.h>

#include <string>

#include "core/SetInfo.h"
#include "forms/DialogForm.h"

// A dialog of the plug-in: owned by the player's window, its window kept in
// the state object's field while it exists.
TDialogArgs PluginDialogArgs(const char* caption, int clientWidth, int clientHeight,
                             HWND TSetInfo::*handleField, bool closeBoxOnly);

// The banner's address: GetAdPage, or the local page without any probe when the
// user said there is no Internet connection (UseInternetLink = 1).
std::string BannerAddress();

// Points the dialog's banner pane (the row named webHead) at BannerAddress().
void ShowBanner(TDialogForm& dialog);

// Makes a dialog form and shows it modeless; null (and nothing left behind)
// when Windows refused its window.
template <typename TDialog>
TDialog* ShowNewDialog() {
  auto* dialog = new TDialog();
  if (!dialog->Handle()) {
    delete dialog;
    return nullptr;
  }
  dialog->Show();
  return dialog;
}
