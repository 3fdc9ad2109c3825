#pragma once
// A scriptable stand-in for the host player: its main window and auxiliary
// windows, the player messages the plug-in sends, and an embed-window function.
#include <windows.h>

#include "core/WinampIpc.h"
#include "tools/testplayer/PlayerWindowGroup.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct TFakePlayerOptions {
  int Kind = 1;                  // 1 Winamp message interface, 2 Windows Media Player
  std::string VersionText = "50";
  LRESULT SkinKind = 1;          // answer to 633: 1 classic skin
  bool AnswerEmbed = true;       // answer 505 with the embed function (else 0)
  bool ShowAuxiliaryWindows = true;
  bool ShowFrames = false;       // the embed function's frame comes shown (one it remembers open)
};

class TFakePlayer {
 public:
  explicit TFakePlayer(const TFakePlayerOptions& options);
  ~TFakePlayer();
  TFakePlayer(const TFakePlayer&) = delete;
  TFakePlayer& operator=(const TFakePlayer&) = delete;

  const TFakePlayerOptions& Options() const { return options_; }
  HWND MainWnd() const { return main_; }
  HWND PlaylistWnd() const { return playlist_; }
  HWND EqualizerWnd() const { return equalizer_; }
  HWND MiniBrowserWnd() const { return miniBrowser_; }
  HWND VideoWnd() const { return video_; }
  // Frame windows made by the embed-window function.
  std::vector<HWND> Frames() const;

  // Playlist and transport. The position advances in real time while playing.
  void SetPlaylist(std::vector<std::string> files);
  void Play(const std::string& file);  // appends the file and plays it
  void Next();
  void Seek(int ms);
  void Pause();
  void SetLength(int seconds) { lengthSeconds_ = seconds; }
  void SetSkinFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    skinFolder_ = folder;
  }
  // Message 201 from another thread is answered only after ms milliseconds,
  // during which this thread goes on handling its messages; whileDelayed runs
  // once in that time.
  void DelaySkinAnswer(DWORD ms, std::function<void()> whileDelayed = {}) {
    skinAnswerDelay_ = ms;
    whileDelayed_ = std::move(whileDelayed);
  }
  // The main window and its auxiliary windows, as the user moves and hides them.
  TPlayerWindowGroup& Windows() { return *windows_; }
  int PositionMs() const;
  std::string CurrentFile() const;

  // Every player message answered, as "request wparam -> result".
  std::vector<std::string> Log() const;
  void ClearLog();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static HWND EmbedWindow(embedWindowState* state);
  LRESULT Answer(WPARAM wParam, LPARAM request);
  HWND MakeWindow(const char* className, const char* title, bool visible, int x, int y);

  TFakePlayerOptions options_;
  HWND main_ = nullptr, playlist_ = nullptr, equalizer_ = nullptr;
  HWND miniBrowser_ = nullptr, video_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<std::string> playlist_files_;
  int listPos_ = 0;
  std::string answeredFile_;  // the text message 211 points into
  DWORD startTick_ = 0;
  int startMs_ = 0;
  bool playing_ = false;
  int lengthSeconds_ = 240;
  std::string skinFolder_;
  std::vector<std::string> log_;
  std::vector<HWND> frames_;
  DWORD skinAnswerDelay_ = 0;
  std::function<void()> whileDelayed_;
  std::unique_ptr<TPlayerWindowGroup> windows_;
};
