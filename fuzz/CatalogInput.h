#pragma once
// The input of the catalogue fuzz targets, taken apart: title length (1 byte)
// and title, singer length (1 byte) and singer, then the sizes of db1.dat,
// db2.dat and db3.dat (2 bytes each, little-endian, cut to what is left) and
// their bytes; the rest is db4.dat.
#include <cstddef>
#include <string>
#include <string_view>

struct TCatalogInput {
  std::string Title, Singer;
  std::string Titles, Singers, By, Index;  // db1.dat, db2.dat, db3.dat, db4.dat
};

namespace catalog_input {

inline std::string_view Take(std::string_view& data, size_t n) {
  if (n > data.size()) n = data.size();
  std::string_view part = data.substr(0, n);
  data.remove_prefix(n);
  return part;
}

// A little-endian size of up to `bytes` bytes (fewer when the input ends).
inline size_t Size(std::string_view& data, size_t bytes) {
  std::string_view b = Take(data, bytes);
  size_t n = 0;
  for (size_t i = 0; i < b.size(); ++i)
    n |= static_cast<size_t>(static_cast<unsigned char>(b[i])) << (8 * i);
  return n;
}

}  // namespace catalog_input

inline TCatalogInput SplitCatalogInput(std::string_view data) {
  using catalog_input::Size;
  using catalog_input::Take;
  TCatalogInput in;
  in.Title = Take(data, Size(data, 1));
  in.Singer = Take(data, Size(data, 1));
  in.Titles = Take(data, Size(data, 2));
  in.Singers = Take(data, Size(data, 2));
  in.By = Take(data, Size(data, 2));
  in.Index = data;
  return in;
}
