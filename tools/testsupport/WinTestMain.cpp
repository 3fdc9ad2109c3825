// main() of every Windows test: checks the Wine set-up first, so that a wrong
// locale fails loudly instead of making GBK tests fail in puzzling ways.
#include <windows.h>

#include <cstdio>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
  if (GetACP() != 936) {
    std::fprintf(stderr, "ANSI code page is %u, not 936: run under LC_ALL=zh_CN.UTF-8\n", GetACP());
    return 2;
  }
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
