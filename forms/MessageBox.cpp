#include "forms/MessageBox.h"

#include "forms/ModalLoop.h"

namespace {

int SystemMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) {
  return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

TMessageBoxFunction current = SystemMessageBox;

}  // namespace

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  TModalLoop loop;
  return current(owner, text, caption, type);
}

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function) {
  TMessageBoxFunction previous = current;
  current = function ? function : SystemMessageBox;
  return previous;
}
