// ASF header: any file reads without a crash, hang or read outside the file;
// texts appear only with a plausible header and stay within their limit.
//
// Input: the whole file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "core/tags/MemoryByteSource.h"
#include "core/tags/SongTags.h"
#include "core/tags/WmaInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  TMemoryByteSource source(std::string_view(reinterpret_cast<const char*>(bytes), size));
  TWMAfile wma;
  bool read = wma.ReadInfo(source);
  Check(read || !wma.Valid);
  Check(wma.Valid || (wma.Title.empty() && wma.Artist.empty() && wma.Track == 0));
  for (const std::u16string* s :
       {&wma.Title, &wma.Artist, &wma.Album, &wma.Year, &wma.Genre, &wma.Comment})
    Check(s->size() <= TWMAfile::TextLimit);

  TSongTags song = IdentifySong(".wma", "Artist - Title", &source);
  Check(!song.Title.empty());
  for (const std::string* s : {&song.Artist, &song.Title, &song.Album, &song.Year})
    Check(s->find('\0') == std::string::npos);  // no tag text holds a NUL
  return 0;
}
