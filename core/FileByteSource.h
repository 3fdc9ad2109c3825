#pragma once
// A song file as a byte source for the tag readers. Other programs may read
// the file meanwhile, and write it too when the reader allows it (the player
// holds the file open while it plays); positions are 64-bit, so a seek past a
// picture works in any file.

#include <string>

#include "core/tags/ByteSource.h"

class TFileByteSource : public TByteSource {
 public:
  // FileName is an ANSI path. When the file cannot be opened (with
  // OthersMayWrite false, also when another program has it open for
  // writing), IsOpen is false and every read fails.
  TFileByteSource(const std::string& FileName, bool OthersMayWrite);
  ~TFileByteSource() override;
  TFileByteSource(const TFileByteSource&) = delete;
  TFileByteSource& operator=(const TFileByteSource&) = delete;

  bool IsOpen() const { return FHandle != nullptr; }
  uint64_t Size() override { return FSize; }
  bool ReadAt(uint64_t Offset, void* Buffer, size_t Count) override;

 private:
  void* FHandle = nullptr;  // owned file handle; null when not open
  uint64_t FSize = 0;       // taken when opened
};
