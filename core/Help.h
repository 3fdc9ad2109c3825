#pragma once
// The plug-in's HTML Help file.
#include <string>

// Plug-in folder + "Help.chm".
std::string HelpFileName();

// Opens the help file at its default topic; nothing happens when the HTML
// Help control cannot be loaded.
void ShowHelp();
