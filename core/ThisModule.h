#pragma once
// The module this code is linked into: the plug-in DLL, or a test program.
#include <windows.h>

HMODULE ThisModule();
