#pragma once
// The player messages we send: WM_USER with the request number in LParam.
#include <windows.h>

enum : LPARAM {
  IPC_GETOUTPUTTIME = 105,
  IPC_GETLISTPOS = 125,
  IPC_GETSKIN = 201,
  IPC_GETPLAYLISTFILE = 211,
  IPC_GETWND = 260,
  IPC_GET_EMBEDIF = 505,
  IPC_SKINKIND = 633,
};

// The player's embed-window record (284 bytes); we fill flags and r, the
// player fills me.
struct embedWindowState {
  HWND me;
  int flags;
  RECT r;
  void* user_ptr;
  int extra_data[64];
};
static_assert(sizeof(embedWindowState) == 284, "the player's record is 284 bytes");

// The player's embed-window function (C calling convention).
using TEmbedWindowFunc = HWND (*)(embedWindowState*);

inline LRESULT SendPlayer(HWND player, WPARAM wParam, LPARAM request) {
  return player ? SendMessageA(player, WM_USER, wParam, request) : 0;
}
