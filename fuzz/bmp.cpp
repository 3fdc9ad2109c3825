// Bitmap files and resources: any bytes read without a crash or a read outside
// them; a picture that reads is within the caps and survives a write and read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "skin/BmpReader.h"
#include "skin/BmpWriter.h"

namespace {


void CheckResult(const TBmpResult& result) {
  if (!result.Ok()) {
    Check(result.Bitmap.Empty());
    return;
  }
  const TBitmap32& b = result.Bitmap;
  Check(!b.Empty() && b.Width() <= TBitmap32::MaxSide && b.Height() <= TBitmap32::MaxSide);
  if (int64_t(b.Width()) * b.Height() <= 65536) {
    TBmpResult again = ReadBmpFile(WriteBmp24(b));
    Check(again.Ok() && again.Bitmap == b);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  CheckResult(ReadBmpFile(data));
  CheckResult(ReadDib(data));
  return 0;
}
