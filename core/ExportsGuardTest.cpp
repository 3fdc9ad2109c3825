// The exports' catch-all wrappers, built here around start-up and shut-down
// functions that throw: nothing may reach the loader that called them.
#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HostInterface.h"

extern "C" {
int32_t WINAPI GetMainControl(HWND, const char*, const char*, const char*, int32_t);
HWND WINAPI DoInit();
void WINAPI DoShowLyricsWindow();
void WINAPI DoExecute(int32_t, double, const char*);
void WINAPI DoQuit();
}

namespace {

int kind = 0;  // what the host functions below throw
std::vector<std::string> calls;

[[noreturn]] void Fail(const char* where) {
  calls.push_back(where);
  switch (kind) {
    case 0:
      throw std::runtime_error(where);
    case 1:
      throw std::bad_alloc();
    default:
      throw 42;  // not even an exception class
  }
}

}  // namespace

int32_t HostGetMainControl(HWND, const char*, const char*, const char*, int32_t) {
  Fail("GetMainControl");
}
HWND HostDoInit() { Fail("DoInit"); }
void HostDoShowLyricsWindow() { Fail("DoShowLyricsWindow"); }
void HostDoExecute(int32_t, double, const char*) { Fail("DoExecute"); }
void HostDoQuit() { Fail("DoQuit"); }

TEST(ExportsGuard, EveryExportCatchesWhateverItsWorkThrows) {
  for (kind = 0; kind < 3; ++kind) {
    calls.clear();
    EXPECT_EQ(GetMainControl(nullptr, "", "", "50", 1), 1) << kind;
    EXPECT_EQ(DoInit(), nullptr) << kind;
    DoShowLyricsWindow();
    DoExecute(1, 0, "x");
    DoQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"GetMainControl", "DoInit", "DoShowLyricsWindow",
                                               "DoExecute", "DoQuit"}))
        << kind;
  }
}
