#include "forms/BannerPane.h"

#include "core/FileIo.h"

namespace {

constexpr size_t kMaxImageBytes = 4 * 1024 * 1024;

bool IsLocalPage(const std::string& address) {
  // "C:\..." or "\\server\...": a file, not an address with a scheme.
  return address.size() > 2 &&
         ((address[1] == ':' && address[2] == '\\') || (address[0] == '\\' && address[1] == '\\'));
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The system's picture loader on the bytes of an image file (GIF, JPEG, BMP).
IPicture* LoadPicture(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return nullptr;
  if (void* data = GlobalLock(memory)) {
    CopyMemory(data, bytes.data(), bytes.size());
    GlobalUnlock(memory);
  }
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return nullptr;
  }
  // The decoder may be a COM object: make sure COM is up on this thread.
  const HRESULT init = CoInitialize(nullptr);
  IPicture* picture = nullptr;
  if (FAILED(OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(&picture))))
    picture = nullptr;
  stream->Release();
  if (SUCCEEDED(init)) CoUninitialize();
  return picture;
}

}  // namespace

TBannerPane::TBannerPane(TControlArgs args, HFONT font) : font_(font) {
  args.ClassName = "OrumaBannerPane";
  CreateHandle(args);
}

TBannerPane::~TBannerPane() {
  DestroyHandle();
  DropPicture();
}

void TBannerPane::DropPicture() {
  if (picture_) picture_->Release();
  picture_ = nullptr;
  width_ = height_ = 0;
  size_ = SIZE{0, 0};
}

void TBannerPane::Navigate(const std::string& address) {
  address_ = address;
  DropPicture();
  if (IsLocalPage(address)) {
    if (std::optional<std::string> bytes = ReadWholeFile(FolderOf(address) + "Info.Gif",
                                                         kMaxImageBytes))
      picture_ = LoadPicture(*bytes);
  }
  if (picture_) {
    picture_->get_Width(&width_);
    picture_->get_Height(&height_);
    HDC screen = GetDC(nullptr);
    // HIMETRIC is hundredths of a millimetre; 2540 of them make an inch.
    size_.cx = MulDiv(width_, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    size_.cy = MulDiv(height_, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    ReleaseDC(nullptr, screen);
  }
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

bool TBannerPane::PaintHook(HDC dc, const RECT&) {
  RECT rc{};
  GetClientRect(Handle(), &rc);
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (picture_) {
    // Centred across, at the top, as the local page places it.
    const int x = (rc.right - size_.cx) / 2;
    picture_->Render(dc, x, 0, size_.cx, size_.cy, 0, height_, width_, -height_, nullptr);
    return true;
  }
  if (!address_.empty()) {
    HGDIOBJ old = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 255));
    RECT text = rc;
    InflateRect(&text, -8, 0);
    DrawTextA(dc, address_.c_str(), -1, &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    SelectObject(dc, old);
  }
  return true;
}
