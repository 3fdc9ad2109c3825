#pragma once
// The test player's windows as the user handles them: windows of the player's
// classes made on request, moved, hidden and shown. Moving the main window
// takes along every window docked to it (touching it, or touching one that is
// taken along), as the player's own docked windows go with it; it is the
// foreground window meanwhile, as when the user drags it.
#include <windows.h>

#include <vector>

class TPlayerWindowGroup {
 public:
  explicit TPlayerWindowGroup(HWND main) : main_(main) {}
  ~TPlayerWindowGroup();
  TPlayerWindowGroup(const TPlayerWindowGroup&) = delete;
  TPlayerWindowGroup& operator=(const TPlayerWindowGroup&) = delete;

  // A window that moves with the group when docked (not owned).
  void Add(HWND hwnd) { members_.push_back(hwnd); }
  // A top-level window of a player class, with a child window when asked, in
  // the group and destroyed with it. Class names: "Winamp Gen", "BaseWindow_RootWnd".
  HWND Make(const char* className, const char* title, RECT bounds, bool visible, bool withChild);

  // The main window to (x, y), with the docked windows.
  void MoveMain(int x, int y);
  // One window by itself, the foreground window meanwhile (the user drags it away).
  void MoveAlone(HWND hwnd, int x, int y);
  // The player's own way of hiding: far off the screen, and back.
  void Park();
  void Unpark(int x, int y);
  // Every window of the group hidden or shown again.
  void ShowAll(bool show);

 private:
  HWND main_;  // not owned
  std::vector<HWND> members_;  // not owned, except those in made_
  std::vector<HWND> made_;
  std::vector<HWND> shown_;  // what ShowAll(false) hid
};

// Whether two window rectangles share an edge (and overlap along it).
bool Touching(const RECT& a, const RECT& b);
