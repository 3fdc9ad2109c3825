#pragma once
// The flat look of the dialogs' controls: one-pixel grey frames, plain faces,
// flat check marks and radio dots.
#include <windows.h>

COLORREF FlatBorderColor();         // a control's frame
COLORREF FlatFocusedBorderColor();  // the frame of the control with the focus
void FrameFlatRect(HDC dc, const RECT& rc, COLORREF color);

// A push button's face, frame and centred caption; face: the button's colour.
void DrawFlatButton(HDC dc, const RECT& rc, const char* caption, COLORREF face, bool pressed,
                    bool focused, bool enabled, bool showCaption);
// The 13 x 13 box of a check box or radio button at (x, y).
void DrawFlatCheckMark(HDC dc, int x, int y, bool radio, bool checked, bool enabled);
