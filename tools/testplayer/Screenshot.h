#pragma once
#include <string>

// Saves what is on the screen as a 24-bit BMP file; false on failure.
bool SaveScreenshot(const std::string& path);
