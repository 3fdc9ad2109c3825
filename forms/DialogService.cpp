#include "forms/DialogService.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "forms/MessageBox.h"
#include "core/ModalLoop.h"

namespace {

TDialogService systemService;
TDialogService* current = &systemService;

int CALLBACK StartInFolder(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  // The selection can be set only once the dialog's window exists; TRUE says that data is a path
  // string, not an item list.
  if (msg == BFFM_INITIALIZED && data) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

}  // namespace

int TDialogService::ShowBox(HWND owner, const std::string& text, const std::string& caption,
                               UINT type) {
  return SystemMessageBox(owner, text, caption, type);
}

bool TDialogService::PickFont(HWND owner, LOGFONTA& font, COLORREF& color, bool effects) {
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  // The dialog reads and writes the caller's LOGFONTA directly; only the colour needs copying
  // back.
  cf.lpLogFont = &font;
  cf.rgbColors = color;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | (effects ? CF_EFFECTS : 0);
  TModalLoop loop;
  if (!ChooseFontA(&cf)) return false;
  color = cf.rgbColors;
  return true;
}

bool TDialogService::PickColor(HWND owner, COLORREF& color) {
  // Static, because the dialog stores the user's custom colours here and later calls offer them
  // again.
  static COLORREF custom[16] = {};
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = color;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  TModalLoop loop;
  if (!ChooseColorA(&cc)) return false;
  color = cc.rgbResult;
  return true;
}

bool TDialogService::PickFolder(HWND owner, const std::string& title, std::string& folder) {
  const HRESULT init = CoInitialize(nullptr);
  BROWSEINFOA bi{};
  bi.hwndOwner = owner;
  bi.lpszTitle = title.c_str();
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = StartInFolder;
  bi.lParam = folder.empty() ? 0 : reinterpret_cast<LPARAM>(folder.c_str());
  bool chosen = false;
  TModalLoop loop;
  if (LPITEMIDLIST list = SHBrowseForFolderA(&bi)) {
    char path[MAX_PATH] = "";
    if (SHGetPathFromIDListA(list, path)) {
      folder = path;
      chosen = true;
    }
    CoTaskMemFree(list);
  }
  // S_FALSE (COM already initialized on this thread) counts as success and needs its
  // CoUninitialize too; a failed call must not be balanced.
  if (SUCCEEDED(init)) CoUninitialize();
  return chosen;
}

bool TDialogService::PickOpenFile(HWND owner, const std::string& filter, std::string& file) {
  std::vector<char> pairs(filter.begin(), filter.end());
  for (char& c : pairs)
    if (c == '|') c = '\0';
  // One zero ends the last string and the second ends the list: "A|*.a" becomes A, 0, *.a, 0, 0.
  pairs.push_back('\0');
  pairs.push_back('\0');
  char name[MAX_PATH * 2] = "";
  lstrcpynA(name, file.c_str(), sizeof name);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = pairs.data();
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  // OFN_NOCHANGEDIR keeps browsing from moving the current directory of the whole process.
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  TModalLoop loop;
  if (!GetOpenFileNameA(&ofn)) return false;
  file = name;
  return true;
}

TDialogService& DialogService() { return *current; }

TDialogService* SetDialogService(TDialogService* service) {
  TDialogService* previous = current;
  current = service ? service : &systemService;
  return previous;
}
