#pragma once
// An invariant of a fuzz target: a broken one stops the run as a crash, so
// libFuzzer keeps the input that broke it.
#include <cstdlib>

inline void Check(bool ok) {
  if (!ok) std::abort();
}
