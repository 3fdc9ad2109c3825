// The colour files of a skin: any bytes give three colours without a crash. A
// "pledit.txt" value gives the default or a colour with a zero high byte; the
// wrapped "system-colors.xml" keeps every byte of the file in order.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "window/ColorSchemeFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const uint32_t color = PleditColor(data, 0xFF000000u);
  Check(color == 0xFF000000u || (color >> 24) == 0);

  const std::string wrapped = WrapSystemColors(data);
  Check(wrapped.size() >= size);
  Check(wrapped.find("<orumacolorset>") != std::string::npos);
  Check(wrapped.rfind("</orumacolorset>\r\n") == wrapped.size() - 18);

  TXmlResult document;
  TColorTriple colors = ModernColors;
  ReadSystemColors(data, document, colors);
  if (!document.Root) Check(colors == ModernColors);

  const TXmlResult doc = ParseXml(data);
  if (doc.Root) FindColorSet(*doc.Root, "night", ClassicColors);
  return 0;
}
