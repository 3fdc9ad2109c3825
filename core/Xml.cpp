/*
 * Parses an XML document into a tree of elements by recursive descent, with all steps sharing the
 * position pos_. Run starts Document, which settles the encoding before the first element is read;
 * then Element and Content call each other down the tree. A step that fails returns false and each
 * caller passes that on at once. Text and attribute values are gathered in the document's encoding
 * and converted to ANSI when complete, while names keep the document's bytes.
 */
#include "core/Xml.h"

#include <cstdint>

#include "core/Text.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Every byte from 0x80 up counts as part of a name, so names beyond ASCII pass in either encoding
// without being decoded.
bool IsNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Leaves out NUL, most control characters, the surrogates and anything above 0x10FFFF; AppendUtf8
// relies on that check having been made.
bool IsXmlChar(uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Four, six and six bits: 0x6B4C splits into 0x6, 0x2D and 0x0C and gives E6 AD 8C.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The markup bytes (< > & = / quotes) are all below 0x40, so no GBK trail
// byte can be taken for one: a byte-wise scan is safe for either encoding.
class TParser {
 public:
  // Keeps a view and a reference, not copies, so the source and the limits must outlive the
  // parser.
  TParser(std::string_view source, const TXmlLimits& limits) : s_(source), limits_(limits) {}

  TXmlResult Run() {
    TXmlResult result;
    TXmlElement root;
    if (Document(root)) {
      // The tree is handed over only on success; a partly built one is dropped and the result
      // carries the error instead.
      result.Root = std::move(root);
    } else {
      result.Error = error_;
      result.ErrorOffset = errorPos_;
    }
    return result;
  }

 private:
  enum class TEncoding { Utf8, Ansi };

  // Keeps the first message and the position at that moment, so a later failure cannot cover the
  // cause. It returns false so that callers can fail and leave in one statement.
  bool Fail(const char* message) {
    if (error_.empty()) {
      error_ = message;
      errorPos_ = pos_;
    }
    return false;
  }

  bool AtEnd() const { return pos_ >= s_.size(); }
  // Needs pos_ <= s_.size(), as substr throws beyond that; every step therefore checks for the end
  // before it advances.
  bool Starts(std::string_view text) const { return s_.substr(pos_).starts_with(text); }

  bool SkipSpace() {
    size_t start = pos_;
    while (!AtEnd() && IsSpace(s_[pos_])) ++pos_;
    return pos_ != start;
  }

  bool Expect(char c, const char* message) {
    if (AtEnd() || s_[pos_] != c) return Fail(message);
    ++pos_;
    return true;
  }

  // On failure pos_ stays put, so the reported offset is where the unclosed construct begins, not
  // the end of the document.
  bool SkipPast(std::string_view end, const char* message) {
    size_t at = s_.find(end, pos_);
    if (at == std::string_view::npos) return Fail(message);
    pos_ = at + end.size();
    return true;
  }

  bool Document(TXmlElement& root) {
    // Comes first, so that an oversized document costs no scan at all.
    if (s_.size() > limits_.MaxBytes) return Fail("document too large");
    if (Starts("\xEF\xBB\xBF")) {
      pos_ = 3;
      bom_ = true;
    } else if (Starts("\xFF\xFE") || Starts("\xFE\xFF")) {
      return Fail("UTF-16 documents are not supported");
    }
    // The space after "<?xml" matters: "<?xml-stylesheet" is an ordinary processing instruction
    // and is left to Misc.
    if (Starts("<?xml") && s_.size() > pos_ + 5 && IsSpace(s_[pos_ + 5])) {
      if (!Declaration()) return false;
    }
    if (!Misc()) return false;
    if (AtEnd()) return Fail("no root element");
    // Misc has returned true before the end, so pos_ is at "<", as Element requires. The root has
    // depth 1.
    if (!Element(root, 1)) return false;
    if (!Misc()) return false;
    if (!AtEnd()) return Fail("content after the root element");
    return true;
  }

  // <?xml version="1.0" encoding="..." standalone="..."?>
  bool Declaration() {
    pos_ += 5;
    for (;;) {
      SkipSpace();
      if (Starts("?>")) {
        pos_ += 2;
        return true;
      }
      std::string name, value;
      if (!Name(name)) return false;
      SkipSpace();
      if (!Expect('=', "expected \"=\" in the declaration")) return false;
      SkipSpace();
      if (!AttributeValue(value)) return false;
      // Other names, such as version and standalone, are read for their syntax and otherwise
      // ignored.
      if (name == "encoding") {
        std::string e = LowerAscii(value);
        if (e == "utf-8" || e == "utf8") {
          encoding_ = TEncoding::Utf8;
        } else if (e == "gbk" || e == "gb2312") {
          // The mark read by Document is the UTF-8 one, so a GBK declaration after it cannot be
          // true.
          if (bom_) return Fail("the declared encoding contradicts the byte order mark");
          encoding_ = TEncoding::Ansi;
        } else {
          return Fail("unsupported encoding");
        }
      }
    }
  }

  // Whitespace, comments and processing instructions around the root.
  bool Misc() {
    for (;;) {
      SkipSpace();
      if (AtEnd()) return true;
      if (Starts("<!--")) {
        if (!SkipPast("-->", "comment not closed")) return false;
      } else if (Starts("<?")) {
        if (!SkipPast("?>", "processing instruction not closed")) return false;
      } else if (Starts("<!")) {
        // Without a document type no entities can be declared, so Reference needs to know only the
        // predefined ones.
        return Fail("document type declarations are not accepted");
      } else if (s_[pos_] == '<') {
        return true;
      } else {
        return Fail("text outside the root element");
      }
    }
  }

  bool Name(std::string& out) {
    size_t start = pos_;
    if (AtEnd() || !IsNameStart(static_cast<unsigned char>(s_[pos_])))
      return Fail("expected a name");
    while (!AtEnd() && IsNameChar(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    // Checked after the scan, so the error offset lies behind the overlong name.
    if (pos_ - start > limits_.MaxNameLength) return Fail("name too long");
    out.assign(s_.substr(start, pos_ - start));
    return true;
  }

  bool Element(TXmlElement& e, int depth) {
    // Element and Content recurse once per level, so this limit also bounds the use of the stack.
    if (depth > limits_.MaxDepth) return Fail("elements nested too deeply");
    // Counts over the whole document, not per parent.
    if (++elements_ > limits_.MaxElements) return Fail("too many elements");
    ++pos_;  // "<"
    if (!Name(e.Name)) return false;
    for (;;) {
      // Remembered because the space is optional before ">" and "/>" but required before an
      // attribute: a="1"b="2" is refused.
      bool spaced = SkipSpace();
      if (AtEnd()) return Fail("tag not closed");
      if (Starts("/>")) {
        pos_ += 2;
        // An empty element never reaches Content, so its text and children stay empty.
        return true;
      }
      if (s_[pos_] == '>') {
        ++pos_;
        break;
      }
      if (!spaced) return Fail("expected a space before the attribute");
      if (e.Attributes.size() >= limits_.MaxAttributes) return Fail("too many attributes");
      TXmlAttribute& a = e.Attributes.emplace_back();
      if (!Name(a.Name)) return false;
      SkipSpace();
      if (!Expect('=', "expected \"=\" after the attribute name")) return false;
      SkipSpace();
      if (!AttributeValue(a.Value)) return false;
    }
    return Content(e, depth);
  }

  bool Content(TXmlElement& e, int depth) {
    // One buffer for all the text of this element: "a<b/>c" and "a<!-- -->c" both give "ac", and
    // where the child stood is not kept.
    std::string raw;
    for (;;) {
      if (AtEnd()) return Fail("element not closed");
      char c = s_[pos_];
      if (c == '&') {
        if (!Reference(raw)) return false;
      } else if (c != '<') {
        // Takes the whole run up to the next markup at once; a ">" on its own is plain text.
        size_t stop = s_.find_first_of("<&", pos_);
        if (stop == std::string_view::npos) stop = s_.size();
        raw.append(s_.substr(pos_, stop - pos_));
        pos_ = stop;
      } else if (Starts("</")) {
        pos_ += 2;
        std::string name;
        if (!Name(name)) return false;
        // Compared exactly, case included, although FindAttribute ignores the case of ASCII
        // letters.
        if (name != e.Name) return Fail("end tag does not match the start tag");
        SkipSpace();
        if (!Expect('>', "end tag not closed")) return false;
        e.Text = ToAnsi(raw);
        return true;
      } else if (Starts("<!--")) {
        if (!SkipPast("-->", "comment not closed")) return false;
      } else if (Starts("<![CDATA[")) {
        pos_ += 9;
        size_t end = s_.find("]]>", pos_);
        if (end == std::string_view::npos) return Fail("CDATA section not closed");
        // Copied as it stands: inside CDATA "&" and "<" have no meaning, so "&amp;" remains five
        // characters.
        raw.append(s_.substr(pos_, end - pos_));
        pos_ = end + 3;
      } else if (Starts("<?")) {
        if (!SkipPast("?>", "processing instruction not closed")) return false;
      } else if (Starts("<!")) {
        return Fail("declarations are not accepted inside an element");
      } else {
        // The child is built in place. Its reference stays valid because e.Children does not grow
        // until the child is finished.
        if (!Element(e.Children.emplace_back(), depth + 1)) return false;
      }
    }
  }

  bool AttributeValue(std::string& out) {
    if (AtEnd() || (s_[pos_] != '"' && s_[pos_] != '\'')) return Fail("expected a quoted value");
    // Only the same quote ends the value, so the other kind may occur inside it.
    char quote = s_[pos_++];
    std::string raw;
    for (;;) {
      if (AtEnd()) return Fail("attribute value not closed");
      char c = s_[pos_];
      if (c == quote) {
        ++pos_;
        break;
      }
      if (c == '<') return Fail("\"<\" inside an attribute value");
      if (c == '&') {
        if (!Reference(raw)) return false;
        // Skips the normalisation below, so a line break written as "&#10;" stays one while a
        // literal line break becomes a space.
        continue;
      }
      raw += IsSpace(c) ? ' ' : c;  // the normalisation XML asks for
      ++pos_;
    }
    out = ToAnsi(raw);
    return true;
  }

  // At "&": a predefined entity or a character reference, appended to raw in
  // the document's own encoding.
  bool Reference(std::string& raw) {
    size_t semi = s_.find(';', pos_);
    // Bounds the distance to the ";", so a stray "&" does not take in text far behind it. The
    // longest form CharReference accepts, "#x" and eight digits, puts it at 11.
    if (semi == std::string_view::npos || semi - pos_ > 12) return Fail("bad entity reference");
    std::string_view name = s_.substr(pos_ + 1, semi - pos_ - 1);
    pos_ = semi + 1;
    if (name == "lt") raw += '<';
    else if (name == "gt") raw += '>';
    else if (name == "amp") raw += '&';
    else if (name == "apos") raw += '\'';
    else if (name == "quot") raw += '"';
    else if (name.starts_with("#")) return CharReference(name.substr(1), raw);
    else return Fail("unknown entity");
    return true;
  }

  bool CharReference(std::string_view digits, std::string& raw) {
    int base = 10;
    if (!digits.empty() && digits[0] == 'x') {
      base = 16;
      digits.remove_prefix(1);
    }
    // Refuses "&#;" and "&#x;", which have no digits.
    if (digits.empty() || digits.size() > 8) return Fail("bad character reference");
    uint32_t cp = 0;
    for (char c : digits) {
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return Fail("bad character reference");
      cp = cp * base + d;  // at most 8 digits: no overflow for decimal, 32 bits for hex
    }
    if (!IsXmlChar(cp)) return Fail("character reference to a character XML does not allow");
    // ASCII has the same bytes in both encodings, so it needs no conversion.
    if (encoding_ == TEncoding::Utf8 || cp < 0x80) {
      AppendUtf8(cp, raw);
    } else {
      std::string utf8;
      AppendUtf8(cp, utf8);
      // In a GBK document the character must become GBK now, since ToAnsi leaves raw as it is
      // there: "&#x6B4C;" adds B8 E8.
      raw += Utf8ToAnsi(utf8);
    }
    return true;
  }

  std::string ToAnsi(std::string& raw) const {
    // Moves the text out, so raw must not be used afterwards; both callers are done with it. Pure
    // ASCII skips the conversion because it would not change.
    if (encoding_ == TEncoding::Ansi || IsAscii(raw)) return std::move(raw);
    return Utf8ToAnsi(raw);
  }

  std::string_view s_;
  const TXmlLimits& limits_;
  size_t pos_ = 0;
  bool bom_ = false;
  TEncoding encoding_ = TEncoding::Utf8;  // XML's default
  size_t elements_ = 0;
  std::string error_;
  size_t errorPos_ = 0;
};

}  // namespace

const TXmlAttribute* TXmlElement::FindAttribute(std::string_view name) const {
  // When several names match, the first in document order is returned. The pointer leads into
  // Attributes and is valid only while that list is unchanged.
  for (const TXmlAttribute& a : Attributes)
    if (SameNameIgnoringCase(a.Name, name)) return &a;
  return nullptr;
}

std::string TXmlElement::Attribute(std::string_view name) const {
  const TXmlAttribute* a = FindAttribute(name);
  // A missing attribute and an empty one both give ""; FindAttribute tells them apart.
  return a ? a->Value : std::string();
}

TXmlResult ParseXml(std::string_view document, const TXmlLimits& limits) {
  // A new parser for each call, since position, encoding and error belong to one run.
  return TParser(document, limits).Run();
}
