#pragma once
// Every message box of the plug-in goes through ShowMessageBox, so that a test
// can answer it instead of a user.
#include <windows.h>

#include <string>

using TMessageBoxFunction = int (*)(HWND owner, const std::string& text,
                                    const std::string& caption, UINT type);

// MessageBoxA by default; returns IDYES, IDNO, IDOK ...
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// Installs another function (null puts MessageBoxA back); returns the previous one.
TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function);
