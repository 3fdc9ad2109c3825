#pragma once
// The player's windows: its auxiliary windows, and the docking targets.
#include <windows.h>

#include "core/DockTargetFinders.h"

class TSetInfo;

inline TWindowId WindowId(HWND hwnd) { return reinterpret_cast<TWindowId>(hwnd); }
inline HWND WindowHandle(TWindowId id) { return reinterpret_cast<HWND>(id); }

// Fills PlaylistWnd, MiniBrowserWnd, EqualizerWnd and VideoWnd (kind 1).
void FindAuxiliaryWindows();

// The player's windows as the finders see them; the top-level windows are
// listed only when asked for.
TDesktopSnapshot TakeDesktopSnapshot(const TSetInfo& info, bool withTopLevel);
// DockMainWnd and the zero-ended PlayerWnds; the end mark's rectangle is cleared.
void StoreDockTargets(TSetInfo& info, const TDockTargets& targets);

// Each rebuilds DockMainWnd and the zero-ended PlayerWnds.
void FindOldWinampWindows();
void FindClassicWindows();
void FindModernSkinWindows();
// Picks one of the three by the player's version and skin kind.
void FindDockingTargets();
