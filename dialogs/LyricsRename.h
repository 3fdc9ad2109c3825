#pragma once
// The rename dialog: asks for a lyrics file's new name, modally. The name
// travels through the state object's EditFileName: the caller puts the
// current name (without extension) there, and OK leaves the typed one.
#include <windows.h>

// Shows the dialog and returns when it is closed. owner (not owned) is
// disabled meanwhile. User-interface thread only.
void ShowRenameDialog(HWND owner);
