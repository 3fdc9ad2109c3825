#pragma once
// The addresses the settings dialog's link labels hand to the shell, and the
// check that keeps the shell to web pages and mail. Platform-free.
#include <string_view>

constexpr const char* kMakerHomePage = "http://www.oruma.example/";
constexpr const char* kMakerEmail = "support@oruma.example";
constexpr const char* kMakerEmailLink = "mailto:support@oruma.example";

// True for an address that starts with "http:", "https:" or "mailto:" (any
// case) and carries no control character or space; the shell would run
// anything else as a program or a file.
bool IsOpenableAddress(std::string_view address);
