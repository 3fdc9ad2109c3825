#pragma once
// A small XML reader for the documents this plug-in reads: the lyrics service's
// search replies and the colour-set files. Elements, attributes (either quote
// style), text, CDATA, comments, the five predefined entities and numeric
// character references. No DTD and no entity declarations: a document that
// has one is refused, so no entity can expand. Platform-free; never throws.
//
// Every text it hands out (attribute values, element text) is ANSI (GBK): a
// document declared or defaulted as UTF-8 is converted, one declared as GBK
// or GB2312 is taken as it is.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TXmlAttribute {
  std::string Name;   // as written
  std::string Value;  // entities resolved, ANSI
};

struct TXmlElement {
  std::string Name;  // as written
  std::vector<TXmlAttribute> Attributes;
  std::vector<TXmlElement> Children;
  std::string Text;  // the element's own character data, concatenated, ANSI

  // The first attribute whose name equals `name` in any letter case, or null.
  const TXmlAttribute* FindAttribute(std::string_view name) const;
  // Its value, or "" when the attribute is missing.
  std::string Attribute(std::string_view name) const;
};

// Bounds on what one document may cost; a document beyond them is refused.
struct TXmlLimits {
  size_t MaxBytes = 4 * 1024 * 1024;
  int MaxDepth = 64;
  size_t MaxElements = 200000;
  size_t MaxAttributes = 256;  // per element
  size_t MaxNameLength = 256;
};

struct TXmlResult {
  std::optional<TXmlElement> Root;  // empty when the document was refused
  std::string Error;                // why, for logs and tests
  size_t ErrorOffset = 0;           // byte offset in the input
};

TXmlResult ParseXml(std::string_view document, const TXmlLimits& limits = {});
