#pragma once
// A real mouse on the X display the Wine desktop is shown on (xdotool), for
// tests that need the input to come the way a user's does.
#include <windows.h>

// Starts a left-button drag from one screen point to another (button 1 of the
// mouse; the user's right button when buttons are swapped is button 3), and
// returns at once: the caller pumps its messages while it runs. False when
// the tool could not be started.
bool StartRealDrag(int fromX, int fromY, int toX, int toY, int button = 1);
