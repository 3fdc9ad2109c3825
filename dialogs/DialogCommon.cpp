/*
 * Connects dialogs to the shared state object LyricsInfo, which supplies the owner window, the
 * field for the dialog's handle and the banner address.
 */
#include "dialogs/DialogCommon.h"

#include "core/BannerPage.h"
#include "core/LyricsInfo.h"
#include "forms/BannerPane.h"

TDialogArgs PluginDialogArgs(const char* caption, int clientWidth, int clientHeight,
                             HWND TSetInfo::*handleField, bool closeBoxOnly) {
  TDialogArgs args;
  args.Caption = caption;
  args.ClientWidth = clientWidth;
  args.ClientHeight = clientHeight;
  args.CloseBoxOnly = closeBoxOnly;
  // Without a state object, Owner and HandleField keep the defaults of TDialogArgs.
  if (TLyricsInfo* info = LyricsInfo) {
    args.Owner = info->PlayerWnd;
    args.HandleField = &(info->*handleField);
  }
  return args;
}

std::string BannerAddress() {
  TLyricsInfo* info = LyricsInfo;
  if (!info) return {};
  if (info->UseInternetLink == 1) return WriteLocalBannerPage(info->PluginFolder());
  return info->GetAdPage();
}

void ShowBanner(TDialogForm& dialog) {
  TDialogControl* pane = dialog.FindItem("webHead");
  // Dialogs without a webHead row, or whose row has no banner, are left alone.
  if (pane && pane->Banner()) pane->Banner()->Navigate(BannerAddress());
}
