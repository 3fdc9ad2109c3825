#pragma once
// The places inside the plug-in a host can leave it from, and how the test
// player gets there: what a user or the host would do to open each one, and
// what tells from outside that it is open. The host then leaves from its own
// timer, run by whatever loop is running (ours, inside the place): DoQuit and
// FreeLibrary, or FreeLibrary alone. A Windows Media Player-style host uses a
// thread timer, a Winamp-style one a timer of its main window. "request"
// leaves from a message the host's other thread sends while the online
// request is out (the user-interface thread answers it in whatever loop runs:
// the host's own, since a request no longer holds that thread).
#include <windows.h>

#include <functional>
#include <string>

class TFakePlayer;
class TPluginHost;

struct TLeaving {
  TPluginHost* Plugin = nullptr;
  TFakePlayer* Player = nullptr;
  HWND Lyrics = nullptr;  // the window DoInit gave
  bool Quit = true;       // DoQuit before FreeLibrary
  int Kind = 1;           // 1 Winamp-style, 2 Windows Media Player-style
  std::string PluginFolder;  // with a trailing backslash
  // Set: the host loads the plug-in again at once after it left, from where it
  // left (inside the place); false when that went wrong (it said why).
  std::function<bool()> LoadAgain;
};

// Clicks the button of that text in the shown window of that title, as a
// user's click does (posted); false when there is no such button.
bool ClickButtonOf(const char* windowTitle, const char* buttonText);

// Names every place, one a line (for the usage text).
const char* LeavingPlaceNames();

// Writes what a place needs into the plug-in's folder before start-up (the
// online service's address for "request"). False when the place is unknown.
bool PrepareLeavingPlace(const std::string& place, const TLeaving& leaving);

// Opens the place, leaves from inside it, and comes back once the host's own
// loop runs again with the plug-in gone (or, after FreeLibrary alone, still
// loaded under its open windows). Whatever went wrong is printed to standard
// error and makes the result false; a host left inside our loop by FreeLibrary
// alone ends the process from there with code 0, unless it loads the plug-in
// again: then it comes back once it has.
bool LeaveInside(const std::string& place, const TLeaving& leaving);
