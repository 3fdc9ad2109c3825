#pragma once
// One registered window class per kind of control, all with the same static
// window procedure. A DLL's classes outlive it unless unregistered, so shut-down
// unregisters them once every window is gone.
#include <windows.h>

#include "core/ThisModule.h"

// Registers the class on first use; later calls just return its name.
const char* EnsureWindowClass(const char* className, UINT style, HCURSOR cursor);

// Unregisters every class registered so far (fails harmlessly while a window of
// the class still exists).
void UnregisterWindowClasses();
