#pragma once
// The banner strip across the top of a dialog. It never renders a web page:
// the local banner page is shown as the image beside it ("Info.Gif" in the
// page's folder), decoded by the system's picture loader; any other address
// (an online page) is shown as its text.
#include <windows.h>
// After windows.h, which it needs.
#include <ole2.h>
#include <olectl.h>

#include <string>

#include "forms/Control.h"

class TBannerPane : public TControl {
 public:
  // args: its place and style. font: not owned.
  TBannerPane(TControlArgs args, HFONT font);
  ~TBannerPane() override;

  // What the pane shows: the image of a local page, else the address itself.
  void Navigate(const std::string& address);
  const std::string& Address() const { return address_; }
  bool HasImage() const { return picture_ != nullptr; }
  SIZE ImageSize() const { return size_; }  // pixels; 0 x 0 without an image

 protected:
  bool EraseHook(HDC) override { return true; }
  bool PaintHook(HDC dc, const RECT& update) override;

 private:
  void DropPicture();

  std::string address_;
  IPicture* picture_ = nullptr;  // owned
  OLE_XSIZE_HIMETRIC width_ = 0;  // the picture's own size
  OLE_YSIZE_HIMETRIC height_ = 0;
  SIZE size_{0, 0};               // the same in screen pixels
  HFONT font_;                   // not owned
};
