/*
 * Opens the file once, fixes its size then, and checks each read against that size; every read
 * carries its own offset, so reads may come in any order.
 */
#include "core/FileByteSource.h"

#include <windows.h>

#include <algorithm>

TFileByteSource::TFileByteSource(const std::string& FileName, bool OthersMayWrite) {
  const DWORD share = OthersMayWrite ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
  HANDLE h = CreateFileA(FileName.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h, &size) || size.QuadPart < 0) {
    CloseHandle(h);
    return;
  }
  // The handle is kept only once the size is known, so an open source has a valid size.
  FHandle = h;
  FSize = static_cast<uint64_t>(size.QuadPart);
}

TFileByteSource::~TFileByteSource() {
  if (FHandle) CloseHandle(FHandle);
}

bool TFileByteSource::ReadAt(uint64_t Offset, void* Buffer, size_t Count) {
  // Subtracting avoids an overflow of Offset + Count: with size 100 and offset 90, a count of 20
  // exceeds 10 and fails.
  if (!FHandle || Offset > FSize || Count > FSize - Offset) return false;
  auto* out = static_cast<char*>(Buffer);
  while (Count > 0) {
    // A positioned read: the offset goes in the OVERLAPPED of a synchronous handle.
    // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-readfile
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(Offset);
    at.OffsetHigh = static_cast<DWORD>(Offset >> 32);
    DWORD want = static_cast<DWORD>(std::min<size_t>(Count, 1u << 30));
    DWORD got = 0;
    // Zero bytes means the file has become shorter since it was opened; without this test the loop
    // would not end.
    if (!ReadFile(FHandle, out, want, &got, &at) || got == 0) return false;
    out += got;
    Offset += got;
    Count -= got;
  }
  return true;
}
