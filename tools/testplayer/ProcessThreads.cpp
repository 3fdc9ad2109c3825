/*
 * Counts this process's threads by owner id, since the snapshot lists those of the whole system;
 * -1 means no snapshot could be taken.
 */
#include "tools/testplayer/ProcessThreads.h"

#include <windows.h>
#include <tlhelp32.h>

int ProcessThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int n = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    n += entry.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snapshot);
  return n;
}
