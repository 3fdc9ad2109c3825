#pragma once
// Small helpers for the dialogs' tests: the form behind a dialog window, the
// message pump, a script run inside a modal dialog's loop, and the state
// object a dialog test works on, and an automatic lookup held out.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/LyricsInfo.h"
#include "dialogs/DialogOpeners.h"
#include "forms/DialogForm.h"
#include "tools/testsupport/TempFolder.h"
#include "window/TrackChange.h"

inline BOOL CALLBACK FindDialogControl(HWND child, LPARAM out) {
  if (TDialogControl* c = TDialogControl::FromHandle(child)) {
    *reinterpret_cast<TDialogForm**>(out) = &c->Form();
    return FALSE;
  }
  return TRUE;
}

// The dialog form whose window is hwnd (found through one of its controls).
inline TDialogForm* FormOf(HWND hwnd) {
  TDialogForm* form = nullptr;
  EnumChildWindows(hwnd, &FindDialogControl, reinterpret_cast<LPARAM>(&form));
  return form;
}

inline void Pump() {
  MSG msg;
  for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline void Click(TDialogControl& button) { SendMessageA(button.Handle(), BM_CLICK, 0, 0); }

inline std::string WindowText(HWND hwnd) {
  char text[256] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// The face and pixel height of the font a control draws with.
inline std::string FontFaceOf(HWND control) {
  LOGFONTA lf{};
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  if (!font || !GetObjectA(font, sizeof lf, &lf)) return "";
  return std::string(lf.lfFaceName) + " " + std::to_string(lf.lfHeight);
}

// A dialog window's caption and client size, for one expectation.
struct TDialogFrame {
  std::string Caption;
  LONG Width = 0, Height = 0;
  bool operator==(const TDialogFrame&) const = default;
};

inline void PrintTo(const TDialogFrame& frame, std::ostream* out) {
  *out << '"' << frame.Caption << "\" " << frame.Width << " x " << frame.Height;
}

inline TDialogFrame FrameOf(HWND hwnd) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  return {WindowText(hwnd), rc.right - rc.left, rc.bottom - rc.top};
}

// Runs script on the first top-level window with the caption, once it shows:
// from a timer, so also inside a modal loop that the test started. The timer
// ends when the script has run or after about five seconds.
class TModalScript {
 public:
  TModalScript(std::string caption, std::function<void(HWND)> script) {
    Current() = this;
    caption_ = std::move(caption);
    script_ = std::move(script);
    timer_ = SetTimer(nullptr, 0, 10, &TModalScript::Tick);
  }
  ~TModalScript() {
    if (timer_) KillTimer(nullptr, timer_);
    Current() = nullptr;
  }
  bool Ran() const { return ran_; }

 private:
  static TModalScript*& Current() {
    static TModalScript* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    TModalScript* self = Current();
    if (!self || self->ran_) return;
    HWND found = FindWindowA(nullptr, self->caption_.c_str());
    if (!found && ++self->ticks_ < 500) return;
    KillTimer(nullptr, self->timer_);
    self->timer_ = 0;
    if (!found) return;
    self->ran_ = true;
    self->script_(found);
  }
  std::string caption_;
  std::function<void(HWND)> script_;
  UINT_PTR timer_ = 0;
  int ticks_ = 0;
  bool ran_ = false;
};

// A dialog test's own state object, installed as LyricsInfo: its plug-in folder
// is "plugin\\" of a scratch folder and the banner shows the local page (no
// probe). Every dialog still open is closed before the old one comes back.
class TDialogTest : public testing::Test {
 protected:
  TDialogTest() : saved_(LyricsInfo) {
    LyricsInfo = &info_;
    info_.ModuleFile = folder_ / "plugin\\OrumaLyrics.dll";
    info_.UseInternetLink = 1;
    CreateDirectoryA((folder_ / "plugin").c_str(), nullptr);
  }
  ~TDialogTest() override {
    CloseOpenDialogs();
    Pump();
    LyricsInfo = saved_;
  }

  TTempFolder folder_;
  TLyricsInfo info_;

 private:
  TLyricsInfo* saved_;
};

// The automatic lookup's network, answered when the test says so.
class THeldLookup : public TTrackCheckHost {
 public:
  void Probe(std::function<void(bool)> done) override { done(true); }
  void Fetch(const std::string&, std::function<void(const TFetched&)> done) override {
    Fetches.push_back(std::move(done));
  }
  std::vector<std::function<void(const TFetched&)>> Fetches;
};
