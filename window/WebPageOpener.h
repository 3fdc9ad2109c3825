#pragma once
// Opens a web page in the user's browser.
#include <string>

// True for an address beginning with "http://" or "https://" (any case).
bool IsWebAddress(const std::string& address);

// Opens a web address with the shell, shown normally; anything else (a file,
// a program, another scheme) is not opened. False when nothing was opened.
bool OpenWebPage(const std::string& address);
