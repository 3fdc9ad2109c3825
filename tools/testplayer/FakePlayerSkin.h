#pragma once
// The test player's skin side: the frame windows its embed function makes
// (a "Winamp Gen" frame, inside a "BaseWindow_RootWnd" container for a modern
// skin), each keeping its child filling its client area, and a fixture skin
// folder for the skin-folder request.
#include <windows.h>

#include <string>

// Registers the frame classes of this program (once).
void RegisterFakeFrameClasses();

// A hidden frame at r (screen), owned by owner. With a modern skin the frame
// is a child of a container at r, which shows and hides with it. Returns the
// frame.
HWND MakeFakeEmbedFrame(HWND owner, const RECT& r, bool modernSkin);

// The colours the fixture skin's files name.
constexpr COLORREF kFixturePleditBack = RGB(0, 0, 0x80);     // NormalBG #000080
constexpr COLORREF kFixturePleditText = RGB(0xFF, 0xC0, 0);  // Normal #FFC000
constexpr COLORREF kFixturePleditCurrent = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kFixtureModernBack = RGB(40, 0, 60);
constexpr COLORREF kFixtureModernText = RGB(200, 200, 0);
constexpr COLORREF kFixtureModernCurrent = RGB(0, 255, 255);
// The main colour of the fixture "pledit.bmp" and "titlebar.bmp".
constexpr COLORREF kFixtureSkinColor = RGB(0x90, 0x20, 0x20);

// Writes "pledit.bmp", "titlebar.bmp", "pledit.txt" and "xml\system-colors.xml"
// into folder (made as needed); false on failure.
bool WriteFixtureSkin(const std::string& folder);
