#pragma once
// Every message box of the plug-in goes through ShowMessageBox, which asks the
// dialog service (forms/DialogService.h), so that a test can answer it instead
// of a user.
#include <windows.h>

#include <string>

using TMessageBoxFunction = int (*)(HWND owner, const std::string& text,
                                    const std::string& caption, UINT type);

// The dialog service's message box; returns IDYES, IDNO, IDOK ...
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// The system service's message box: MessageBoxA unless another function is
// installed (null puts MessageBoxA back); returns the previous one.
TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function);
int SystemMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
