/*
 * Plays the host player inside the test program: it makes the player's windows, keeps a playlist
 * and a clock, and answers messages sent to the main window. WindowProc finds the object through
 * the window's user data and passes WM_USER to Answer, which reads what the playlist and transport
 * methods set and logs the requests it knows. The embed function is handed out as a bare pointer
 * and reaches the object through current. mutex_ guards the playlist, clock, log and frame list;
 * it is not recursive, so a method holding it must not call one that locks.
 */
#include "tools/testplayer/FakePlayer.h"

#include <cstdio>

#include "core/WinampIpc.h"
#include "tools/testplayer/FakePlayerSkin.h"
#include "tools/testplayer/WindowClasses.h"

namespace {

TFakePlayer* current = nullptr;  // the embed function has no context argument

// The version as a number, as the loader hands it on: its first two digits ("50", "28").
int PlayerVersion(const std::string& text) {
  int v = 0;
  // "50" gives 5, then 5 * 10 + 0 = 50. Reading stops at the first character that is not a digit,
  // so an empty text gives 0.
  for (size_t i = 0; i < text.size() && i < 2 && text[i] >= '0' && text[i] <= '9'; ++i)
    v = v * 10 + (text[i] - '0');
  return v;
}

}  // namespace

TFakePlayer::TFakePlayer(const TFakePlayerOptions& options) : options_(options) {
  current = this;
  // Kind 2 gets a main window only: the auxiliary handles and windows_ stay null, so Windows()
  // must not be called on it.
  if (options_.Kind == 2) {
    RegisterClassOnce("WMPlayerApp", WindowProc);
    main_ = MakeWindow("WMPlayerApp", "Windows Media Player", true, 40, 40);
    return;
  }
  RegisterClassOnce("Winamp v1.x", WindowProc);
  for (const char* cls : {"Winamp PE", "Winamp EQ", "Winamp MB", "Winamp Video"})
    RegisterClassOnce(cls, PlainWindowProc);
  RegisterFakeFrameClasses();
  main_ = MakeWindow("Winamp v1.x", "Winamp", true, 40, 40);
  const bool show = options_.ShowAuxiliaryWindows;
  equalizer_ = MakeWindow("Winamp EQ", "Winamp Equalizer", show, 40, 156);
  playlist_ = MakeWindow("Winamp PE", "Winamp Playlist Editor", show, 40, 272);
  miniBrowser_ = MakeWindow("Winamp MB", "Winamp Minibrowser", false, 320, 40);
  video_ = MakeWindow("Winamp Video", "Winamp Video", false, 320, 160);
  windows_ = std::make_unique<TPlayerWindowGroup>(main_);
  for (HWND hwnd : {equalizer_, playlist_, miniBrowser_, video_}) windows_->Add(hwnd);
}

TFakePlayer::~TFakePlayer() {
  windows_.reset();
  // Frames() returns a copy, so mutex_ is not held while DestroyWindow sends its messages. The
  // frames go before main_, their owner, whose destruction would take them along.
  for (HWND frame : Frames()) {
    HWND top = GetAncestor(frame, GA_ROOT);  // a modern skin's container goes with its frame
    DestroyWindow(top ? top : frame);
  }
  for (HWND hwnd : {video_, miniBrowser_, playlist_, equalizer_, main_})
    if (hwnd) DestroyWindow(hwnd);
  // A player made later may have taken current over, and then keeps it.
  if (current == this) current = nullptr;
}

HWND TFakePlayer::MakeWindow(const char* className, const char* title, bool visible, int x,
                             int y) {
  HWND hwnd = CreateWindowExA(0, className, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, 275,
                              116, nullptr, nullptr, ProgramInstance(), this);
  if (hwnd && visible) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return hwnd;
}

std::vector<HWND> TFakePlayer::Frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

void TFakePlayer::SetPlaylist(std::vector<std::string> files) {
  std::lock_guard<std::mutex> lock(mutex_);
  playlist_files_ = std::move(files);
  listPos_ = 0;
}

void TFakePlayer::Play(const std::string& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  playlist_files_.push_back(file);
  listPos_ = static_cast<int>(playlist_files_.size()) - 1;
  startMs_ = 0;
  startTick_ = GetTickCount();
  playing_ = true;
}

void TFakePlayer::Next() {
  std::lock_guard<std::mutex> lock(mutex_);
  // With three files and position 2, (2 + 1) % 3 wraps to 0. An empty list is skipped because a
  // remainder by zero is undefined. playing_ keeps its value either way.
  if (!playlist_files_.empty())
    listPos_ = (listPos_ + 1) % static_cast<int>(playlist_files_.size());
  startMs_ = 0;
  startTick_ = GetTickCount();
}

void TFakePlayer::Seek(int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  startMs_ = ms;
  startTick_ = GetTickCount();
}

void TFakePlayer::Pause() {
  // Asked before the lock, since PositionMs takes mutex_ itself, and before playing_ is cleared,
  // since a stopped clock would give the old startMs_.
  int now = PositionMs();
  std::lock_guard<std::mutex> lock(mutex_);
  startMs_ = now;
  playing_ = false;
}

int TFakePlayer::PositionMs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A start at 5000 with 1200 ms gone gives 6200. The unsigned subtraction stays right when the
  // tick count wraps to zero.
  return playing_ ? startMs_ + static_cast<int>(GetTickCount() - startTick_) : startMs_;
}

std::string TFakePlayer::CurrentFile() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listPos_ < static_cast<int>(playlist_files_.size()) ? playlist_files_[listPos_] : "";
}

std::vector<std::string> TFakePlayer::Log() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}

void TFakePlayer::ClearLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
}

HWND TFakePlayer::EmbedWindow(embedWindowState* state) {
  if (!current || !state) return nullptr;
  HWND frame = MakeFakeEmbedFrame(current->main_, state->r, current->options_.SkinKind != 1);
  if (frame && current->options_.ShowFrames) {
    ShowWindow(frame, SW_SHOWNA);
    HWND top = GetAncestor(frame, GA_ROOT);  // a modern skin's container
    if (top != frame) ShowWindow(top, SW_SHOWNA);
  }
  state->me = frame;
  std::lock_guard<std::mutex> lock(current->mutex_);
  current->frames_.push_back(frame);
  return frame;
}

LRESULT TFakePlayer::Answer(WPARAM wParam, LPARAM request) {
  LRESULT result = 0;
  switch (request) {
    case IPC_GETOUTPUTTIME:
      result = wParam == 0 ? PositionMs() : wParam == 1 ? lengthSeconds_ : -1;
      break;
    case IPC_GETLISTPOS: {
      std::lock_guard<std::mutex> lock(mutex_);
      result = listPos_;
      break;
    }
    case IPC_GETPLAYLISTFILE: {
      std::lock_guard<std::mutex> lock(mutex_);
      if (wParam < playlist_files_.size()) {
        // The caller gets a pointer, not a copy. Keeping the text here leaves it valid when the
        // playlist changes, until the next request of this kind replaces it.
        answeredFile_ = playlist_files_[wParam];
        result = reinterpret_cast<LRESULT>(answeredFile_.c_str());
      }
      break;
    }
    case IPC_GETSKIN: {
      if (skinAnswerDelay_ && InSendMessage()) {
        // Moved out of the member first, so a skin request handled inside the loop below finds
        // none and the callback runs once. The delay itself stays set for later requests.
        auto whileDelayed = std::move(whileDelayed_);
        whileDelayed_ = nullptr;
        const DWORD start = GetTickCount();
        bool ran = false;
        while (GetTickCount() - start < skinAnswerDelay_) {
          MSG msg;
          while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
          }
          if (!ran && whileDelayed) whileDelayed();
          ran = true;
          Sleep(5);
        }
      }
      // Locked only after the wait: messages dispatched there can come back into Answer, which
      // locks mutex_ on this same thread.
      std::lock_guard<std::mutex> lock(mutex_);
      if (wParam) lstrcpynA(reinterpret_cast<char*>(wParam), skinFolder_.c_str(), MAX_PATH);
      result = reinterpret_cast<LRESULT>(skinFolder_.c_str());
      break;
    }
    case IPC_GETWND: {
      HWND windows[] = {equalizer_, playlist_, miniBrowser_, video_};
      result = wParam < 4 ? reinterpret_cast<LRESULT>(windows[wParam]) : 0;
      break;
    }
    case IPC_GET_EMBEDIF:
      result = options_.AnswerEmbed ? reinterpret_cast<LRESULT>(&TFakePlayer::EmbedWindow) : 0;
      break;
    case IPC_SKINKIND:
      // Winamp knows the request from 2.9 on; an older one answers it as unknown.
      result = PlayerVersion(options_.VersionText) >= 29 ? options_.SkinKind : 0;
      break;
    default:
      return 0;
  }
  // Unknown requests have returned above and leave no line. A list position of 0 is logged as "0",
  // any other as "set".
  char line[64];
  std::snprintf(line, sizeof line, "%ld %lu -> %s", static_cast<long>(request),
                static_cast<unsigned long>(wParam), result ? "set" : "0");
  std::lock_guard<std::mutex> lock(mutex_);
  log_.push_back(line);
  return result;
}

LRESULT CALLBACK TFakePlayer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The first chance to store the object; a message that comes before it finds null and gets the
  // default handling.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<TFakePlayer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (msg == WM_USER && self && self->options_.Kind == 1) return self->Answer(wParam, lParam);
  if (msg == WM_NCDESTROY) SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
