/*
 * Builds one xdotool command line and starts it as its own process, so the drag plays out while
 * the caller goes on.
 */
#include "tools/testsupport/RealMouse.h"

#include <cstdio>

bool StartRealDrag(int fromX, int fromY, int toX, int toY, int button) {
  char command[512];
  // From (0, 0) to (100, 40) the pointer passes (50, 20) and (103, 43) before it settles on the
  // target.
  std::snprintf(command, sizeof command,
                "/usr/bin/xdotool mousemove %d %d sleep 0.2 mousedown %d sleep 0.2 "
                "mousemove %d %d sleep 0.1 mousemove %d %d sleep 0.1 mousemove %d %d "
                "sleep 0.3 mouseup %d",
                fromX, fromY, button, (fromX + toX) / 2, (fromY + toY) / 2, toX + 3, toY + 3,
                toX, toY, button);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  // Closing these handles doesn't stop the running tool.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}
