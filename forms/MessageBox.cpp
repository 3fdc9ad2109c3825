/*
 * ShowMessageBox hands the request to the dialog service, while SystemMessageBox calls whichever
 * function is held in current.
 */
#include "forms/MessageBox.h"

#include "forms/DialogService.h"
#include "core/ModalLoop.h"

namespace {

int PlainMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

TMessageBoxFunction current = PlainMessageBox;

}  // namespace

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return DialogService().ShowBox(owner, text, caption, type);
}

int SystemMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  // Counts the box as a modal loop until it returns, so an action given to WhenModalLoopsReturned
  // waits until it has closed.
  TModalLoop loop;
  return current(owner, text, caption, type);
}

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function) {
  TMessageBoxFunction previous = current;
  current = function ? function : PlainMessageBox;
  return previous;
}
