#pragma once
// Builds the bytes of the four catalogue files, for tests, the benchmark and
// the fuzz seeds. Header-only; not part of the plug-in.

#include <cstdint>
#include <string>
#include <string_view>

struct TCatalogBuilder {
  std::string Index = std::string(20, '\0');  // the header is not interpreted
  std::string Titles, Singers, By;

  // One record whose texts are appended to their files (each at most 255 bytes).
  void Add(int32_t id, std::string_view title, std::string_view singer, std::string_view by) {
    AddRaw(id, static_cast<uint32_t>(Titles.size()), static_cast<uint8_t>(title.size()),
           static_cast<uint32_t>(Singers.size()), static_cast<uint8_t>(singer.size()),
           static_cast<uint32_t>(By.size()), static_cast<uint8_t>(by.size()));
    Titles += title;
    Singers += singer;
    By += by;
  }

  // One record with the offsets and lengths given, pointing anywhere.
  void AddRaw(int32_t id, uint32_t titleOffset, uint8_t titleLength, uint32_t singerOffset,
              uint8_t singerLength, uint32_t byOffset, uint8_t byLength) {
    Index += '\0';
    Put32(static_cast<uint32_t>(id));
    Put32(titleOffset);
    Index += static_cast<char>(titleLength);
    Put32(singerOffset);
    Index += static_cast<char>(singerLength);
    Put32(byOffset);
    Index += static_cast<char>(byLength);
  }

 private:
  void Put32(uint32_t v) {
    for (int i = 0; i < 4; ++i) Index += static_cast<char>(v >> (8 * i) & 0xFF);
  }
};
