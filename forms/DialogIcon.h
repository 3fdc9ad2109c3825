#pragma once
// The icon every dialog of the plug-in shows: a copy of the lyrics window's
// tray icon when one is set, otherwise the first icon of this module, of the
// host program, or the system's application icon.
#include <windows.h>

// Where the tray icon comes from: returns it (not owned) or null.
using TDialogIconSource = HICON (*)();
// Installs the source (null: none); returns the previous one.
TDialogIconSource SetDialogIconSource(TDialogIconSource source);

// A new icon that the caller owns (DestroyIcon); null only when Windows has none.
HICON CopyDialogIcon();
