#pragma once
// The player's windows: its auxiliary windows, and the docking targets.

// Fills PlaylistWnd, MiniBrowserWnd, EqualizerWnd and VideoWnd (kind 1).
void FindAuxiliaryWindows();

// Each rebuilds DockMainWnd and the zero-ended PlayerWnds.
void FindOldWinampWindows();
void FindClassicWindows();
void FindModernSkinWindows();
// Picks one of the three by the player's version and skin kind.
void FindDockingTargets();
