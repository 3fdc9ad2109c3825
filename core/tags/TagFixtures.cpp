/*
 * Builds ID3v1, ID3v2 and ASF bytes for the tag tests. Put, PutSyncsafe and Utf16 append numbers
 * and texts in a fixed byte order, and the builders above them put the body together before the
 * header, because the header states the body's size. The Asf... functions return single objects
 * without their GUID and size fields; Asf adds those and joins the objects behind one file header.
 * Some arguments let a caller state a size or count that differs from the real one.
 */
#include "core/tags/TagFixtures.h"

#include <algorithm>

namespace {

// ASF object GUIDs as the 16 bytes that lie on disk, written out here rather
// than derived from their text form, so that a wrong byte order is caught.
constexpr TAsfGuid kHeaderGuid = {  // 75B22630-668E-11CF-A6D9-00AA0062CE6C
    0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr TAsfGuid kFilePropertiesGuid = {  // 8CABDCA1-A947-11CF-8EE4-00C00C205365
    0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr TAsfGuid kStreamPropertiesGuid = {  // B7DC0791-A9B7-11CF-8EE6-00C00C205365
    0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11, 0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr TAsfGuid kContentDescriptionGuid = {  // 75B22633-668E-11CF-A6D9-00AA0062CE6C
    0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr TAsfGuid kExtendedContentGuid = {  // D2D0A440-E307-11D2-97F0-00A0C95EA850
    0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11, 0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
constexpr TAsfGuid kAudioMediaGuid = {  // F8699E40-5B4D-11CF-A8FD-00805F5C442B
    0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr TAsfGuid kVideoMediaGuid = {  // BC19EFC0-5B4D-11CF-A8FD-00805F5C442B
    0xC0, 0xEF, 0x19, 0xBC, 0x4D, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr TAsfGuid kNoErrorCorrectionGuid = {  // 20FB5700-5B55-11CF-A8FD-00805F5C442B
    0x00, 0x57, 0xFB, 0x20, 0x55, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};


// Appends the lowest bytes of value, so higher bits are dropped: 0x161 in 2 bytes gives 01 61
// big-endian and 61 01 little-endian.
void Put(std::string& out, uint64_t value, int bytes, bool bigEndian) {
  for (int i = 0; i < bytes; ++i) {
    int shift = 8 * (bigEndian ? bytes - 1 - i : i);
    out += static_cast<char>(value >> shift & 0xFF);
  }
}

// Four bytes of 7 bits, highest first, so the top bit of a byte is never set: 300 is 2 * 128 + 44
// and becomes 00 00 02 2C. Values of 2^28 and more lose their upper bits.
void PutSyncsafe(std::string& out, uint32_t value) {
  for (int shift = 21; shift >= 0; shift -= 7) out += static_cast<char>(value >> shift & 0x7F);
}

std::string Utf16(std::u16string_view text, bool bom, bool bigEndian) {
  std::string out;
  // Written in the order of the text itself: FF FE for little-endian, FE FF for big-endian.
  if (bom) Put(out, 0xFEFF, 2, bigEndian);
  for (char16_t c : text) Put(out, c, 2, bigEndian);
  return out;
}

std::string AsString(const TAsfGuid& guid) { return std::string(guid.begin(), guid.end()); }

// The closing NUL is part of the text and of its stated length, so "2004" takes 10 bytes; an empty
// text takes none.
std::string AsfText(std::u16string_view text) {
  return text.empty() ? std::string() : Utf16Le(std::u16string(text) + u'\0', false);
}

// The ten header bytes of a tag whose body is BodySize bytes.
std::string Id3v2Header(int Version, uint8_t Flags, size_t BodySize) {
  std::string tag = "ID3";
  tag += static_cast<char>(Version);
  tag += '\0';  // revision
  tag += static_cast<char>(Flags);
  PutSyncsafe(tag, static_cast<uint32_t>(BodySize));
  return tag;
}

}  // namespace

std::string TextData(uint8_t Encoding, std::string_view Bytes) {
  return static_cast<char>(Encoding) + std::string(Bytes);
}

std::string Utf16Le(std::u16string_view Text, bool Bom) { return Utf16(Text, Bom, false); }
std::string Utf16Be(std::u16string_view Text, bool Bom) { return Utf16(Text, Bom, true); }

// Puts a zero after an 0xFF that could be taken for the start of an MPEG sync or of an inserted
// zero: FF E0 becomes FF 00 E0, and FF 00 becomes FF 00 00.
std::string Unsynchronise(std::string_view Bytes) {
  std::string out;
  for (size_t i = 0; i < Bytes.size(); ++i) {
    out += Bytes[i];
    // The test for the last byte comes first, since the others look one byte ahead.
    bool needs = i + 1 == Bytes.size() || Bytes[i + 1] == '\0' ||
                 static_cast<unsigned char>(Bytes[i + 1]) >= 0xE0;
    if (static_cast<unsigned char>(Bytes[i]) == 0xFF && needs) out += '\0';
  }
  return out;
}

std::string Id3v2(int Version, uint8_t Flags, const std::vector<TId3Frame>& Frames,
                  size_t Padding) {
  std::string body;
  // Flag 0x40 asks for an extended header. Version 3 takes 4 + 2 + 4 = 10 bytes and states 6;
  // version 4 takes 4 + 1 + 1 = 6 and states all of them.
  if (Flags & 0x40 && Version == 3) {
    Put(body, 6, 4, true);     // size without these four bytes
    Put(body, 0, 2, true);     // flags
    Put(body, 0, 4, true);     // padding size
  } else if (Flags & 0x40 && Version == 4) {
    PutSyncsafe(body, 6);      // size with these bytes
    body += '\x01';            // one flag byte
    body += '\x00';            // no flags
  }
  for (const TId3Frame& frame : Frames) {
    std::string data = frame.Data;
    // Version 4 is unsynchronised frame by frame, before the size is written, so the frame size
    // counts the inserted zeros.
    if (Version == 4 && ((Flags & 0x80) || (frame.Flags & 0x02))) data = Unsynchronise(data);
    body += frame.Id;
    // A version 2 frame has a 3-byte size and no flags; its Id is written as given, so the caller
    // must pass three letters.
    if (Version == 2) {
      Put(body, data.size(), 3, true);
      body += data;
      continue;
    }
    // PlainSize writes a version 4 size as an ordinary number. The two forms part at 128: 00 00 00
    // 80 plain, 00 00 01 00 syncsafe.
    if (Version == 4 && !frame.PlainSize) PutSyncsafe(body, static_cast<uint32_t>(data.size()));
    else Put(body, data.size(), 4, true);
    Put(body, frame.Flags, 2, true);
    body += data;
  }
  body.append(Padding, '\0');
  // Older versions are unsynchronised as a whole, after the padding, so frame sizes keep their
  // former values while the tag size counts the inserted zeros.
  if (Version < 4 && (Flags & 0x80)) body = Unsynchronise(body);

  return Id3v2Header(Version, Flags, body.size()) + body;
}

std::string Id3v2EmptyFrames(int Version, size_t BodySize) {
  std::string tag = Id3v2Header(Version, 0, BodySize);
  // Id, size 0 and flags; the explicit length keeps the NULs. A size of 0 looks the same in
  // versions 3 and 4.
  const std::string frame("AAAA\0\0\0\0\0\0", 10);
  tag.reserve(tag.size() + BodySize);
  while (tag.size() + frame.size() <= 10 + BodySize) tag += frame;
  // Fills up to the stated size: a body of 16 << 20 bytes holds 1677721 frames and 6 zeros.
  tag.append(10 + BodySize - tag.size(), '\0');
  return tag;
}

std::string Id3v1(std::string_view Title, std::string_view Artist, std::string_view Album,
                  std::string_view Year, uint8_t Track) {
  std::string t(128, '\0');
  t.replace(0, 3, "TAG");
  // Cuts s to the field and replaces just as many bytes as it inserts, so the record stays 128
  // bytes long and short values are followed by NULs.
  auto field = [&](size_t at, size_t size, std::string_view s) {
    t.replace(at, std::min(size, s.size()), s.substr(0, size));
  };
  field(3, 30, Title);
  field(33, 30, Artist);
  field(63, 30, Album);
  field(93, 4, Year);
  // Byte 125 stays zero, which in ID3v1.1 marks a nonzero byte 126 as the track number.
  t[126] = static_cast<char>(Track);
  t[127] = '\xFF';  // no genre
  return t;
}

std::string Asf(const std::vector<TAsfObject>& Objects, std::optional<uint32_t> Count) {
  std::string objects;
  for (const TAsfObject& o : Objects) {
    objects += AsString(o.Guid);
    // 24 is the GUID's 16 bytes plus the 8 of this size; a Size set by the caller is written even
    // if it is untrue.
    Put(objects, o.Size.value_or(24 + o.Body.size()), 8, false);
    objects += o.Body;
  }
  std::string out = AsString(kHeaderGuid);
  // The size includes the header's own 16 + 8 + 4 + 2 = 30 bytes.
  Put(out, 30 + objects.size(), 8, false);
  Put(out, Count.value_or(static_cast<uint32_t>(Objects.size())), 4, false);
  out += '\x01';  // reserved
  out += '\x02';
  return out + objects;
}

TAsfObject AsfEmptyObject() {
  constexpr TAsfGuid kPaddingGuid = {  // 1806D474-CADF-4509-A4BA-9AABCB96AAE8
      0x74, 0xD4, 0x06, 0x18, 0xDF, 0xCA, 0x09, 0x45, 0xA4, 0xBA, 0x9A, 0xAB, 0xCB, 0x96, 0xAA, 0xE8};
  return {kPaddingGuid, ""};
}

TAsfObject AsfFileProperties(uint32_t MaxBitRate) {
  // Places the bit rate at byte 100 of the object, counting the 24 bytes that Asf puts in front.
  std::string body(100 - 24, '\0');  // file id, sizes, times, flags, packet sizes
  Put(body, MaxBitRate, 4, false);
  return {kFilePropertiesGuid, body};
}

TAsfObject AsfStreamProperties(uint16_t Channels, uint32_t SamplesPerSecond,
                               uint32_t BytesPerSecond, bool Audio) {
  std::string body = AsString(Audio ? kAudioMediaGuid
                                    : kVideoMediaGuid);
  body += AsString(kNoErrorCorrectionGuid);  // no error correction
  Put(body, 0, 8, false);   // time offset
  // Counts the bytes from the format tag on: 2 + 2 + 4 + 4 + 6 = 18.
  Put(body, 18, 4, false);  // type-specific data length
  Put(body, 0, 4, false);   // error correction data length
  Put(body, 1, 2, false);   // stream number
  Put(body, 0, 4, false);   // reserved
  Put(body, 0x161, 2, false);  // format tag: WMA 2
  Put(body, Channels, 2, false);
  Put(body, SamplesPerSecond, 4, false);
  Put(body, BytesPerSecond, 4, false);
  Put(body, 0, 6, false);   // block alignment, bits per sample, extra size
  return {kStreamPropertiesGuid, body};
}

TAsfObject AsfContentDescription(std::u16string_view Title, std::u16string_view Author,
                                 std::u16string_view Rights, std::u16string_view Description,
                                 std::u16string_view Rating) {
  // All five lengths stand before the first text, so the two parts are gathered apart and joined
  // at the end.
  std::string strings, body;
  for (std::u16string_view s : {Title, Author, Rights, Description, Rating}) {
    std::string bytes = AsfText(s);
    Put(body, bytes.size(), 2, false);
    strings += bytes;
  }
  return {kContentDescriptionGuid, body + strings};
}

TAsfObject AsfExtendedContent(const std::vector<TAsfDescriptor>& Descriptors) {
  std::string body;
  Put(body, Descriptors.size(), 2, false);
  for (const TAsfDescriptor& d : Descriptors) {
    std::string name = AsfText(d.Name);
    // Unlike the content description, a length here stands directly before its own data.
    Put(body, name.size(), 2, false);
    body += name;
    Put(body, d.Type, 2, false);
    Put(body, d.Value.size(), 2, false);
    body += d.Value;
  }
  return {kExtendedContentGuid, body};
}

// Type 0 marks a UTF-16 text in ASF.
TAsfDescriptor AsfString(std::u16string_view Name, std::u16string_view Value) {
  return {std::u16string(Name), 0, AsfText(Value)};
}

// The two rates agree: 16000 bytes a second are 128000 bits.
std::vector<TAsfObject> AsfStereoSong() {
  return {AsfFileProperties(128000), AsfStreamProperties(2, 44100, 16000)};
}
