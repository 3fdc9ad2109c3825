#pragma once
// The bytes of a built-in skin bitmap (info header, then the rows): on Windows
// the bitmap resource of our own module, elsewhere the same pictures compiled
// in. Empty when there is no such picture.

#include <string_view>

std::string_view BuiltinSkinDib(const char* name);
