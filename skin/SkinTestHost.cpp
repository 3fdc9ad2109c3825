/*
 * While a recorder lives, message boxes go to Record, which appends the text to a shared list and
 * answers at once.
 */
#include "skin/SkinTestHost.h"

#include "forms/MessageBox.h"

std::vector<std::string> TRecordedMessageBoxes::Texts;

namespace {

TMessageBoxFunction previous = nullptr;

int Record(HWND, const std::string& text, const std::string&, UINT) {
  TRecordedMessageBoxes::Texts.push_back(text);
  return IDOK;
}

}  // namespace

TRecordedMessageBoxes::TRecordedMessageBoxes() {
  // Drops texts left by an earlier recorder.
  Texts.clear();
  previous = SetMessageBoxFunction(&Record);
}

TRecordedMessageBoxes::~TRecordedMessageBoxes() { SetMessageBoxFunction(previous); }
