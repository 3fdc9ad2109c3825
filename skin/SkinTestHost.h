#pragma once
// A plain form to carry a skin frame in the Windows tests, and a message box
// stand-in that records what would have been shown.
#include <string>
#include <vector>

#include "forms/Form.h"

class TSkinTestHost : public TForm {
 public:
  ~TSkinTestHost() override { DestroyHandle(); }
  bool Make(int clientWidth = 300, int clientHeight = 120) {
    TFormArgs args;
    args.ClassName = "OrumaSkinTestHost";
    args.Caption = "Skin test";
    args.ClientWidth = clientWidth;
    args.ClientHeight = clientHeight;
    return CreateForm(args);
  }
};

// Installs a message box that answers IDOK and keeps the texts; puts the
// previous one back when it goes.
class TRecordedMessageBoxes {
 public:
  TRecordedMessageBoxes();
  ~TRecordedMessageBoxes();
  static std::vector<std::string> Texts;
};
