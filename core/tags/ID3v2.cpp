#include "core/tags/ID3v2.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/tags/ReadWindow.h"
#include "core/tags/TagText.h"

namespace {

constexpr size_t HeaderSize = 10;
constexpr uint8_t FlagUnsync = 0x80;
constexpr uint8_t FlagExtendedHeader = 0x40;  // in version 2.2: compression
constexpr uint8_t FlagFooter = 0x10;

// The frames we read, in the order of the slots below.
enum TSlot {
  SlotTitle, SlotArtist, SlotAlbum, SlotTrack, SlotYear, SlotGenre, SlotComment, SlotComposer,
  SlotEncoder, SlotRights, SlotLanguage, SlotLink, SlotDate, SlotOriginalArtist, SlotGroup,
  SlotOriginalAlbum, SlotCount
};

struct TFrameName {
  std::string_view Id34;  // versions 2.3 and 2.4
  std::string_view Id2;   // version 2.2
};

constexpr std::array<TFrameName, SlotCount> FrameNames = {{
    {"TIT2", "TT2"}, {"TPE1", "TP1"}, {"TALB", "TAL"}, {"TRCK", "TRK"},
    {"TYER", "TYE"}, {"TCON", "TCO"}, {"COMM", "COM"}, {"TCOM", "TCM"},
    {"TENC", "TEN"}, {"TCOP", "TCR"}, {"TLAN", "TLA"}, {"WXXX", "WXX"},
    {"TDRC", "TOR"}, {"TOPE", "TOA"}, {"TIT1", "TT1"}, {"TOAL", "TOT"},
}};

uint32_t BigEndian(const unsigned char* p, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

uint32_t Syncsafe(const unsigned char* p) {
  return uint32_t{p[0] & 0x7Fu} << 21 | uint32_t{p[1] & 0x7Fu} << 14 |
         uint32_t{p[2] & 0x7Fu} << 7 | (p[3] & 0x7Fu);
}

bool IsFrameIdChar(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Undoes unsynchronisation: every 0xFF 0x00 becomes 0xFF.
std::string Resync(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    r += s[i];
    if (static_cast<unsigned char>(s[i]) == 0xFF && i + 1 < s.size() && s[i + 1] == '\0') ++i;
  }
  return r;
}

// The tag body: the bytes after the header, at positions counted from its
// start. When the whole tag is unsynchronised (versions 2.2 and 2.3), frame
// sizes count the resynchronised bytes, so the body is then decoded as a
// forward-only stream; passing over a frame means decoding through it.
// Either way the file is read in windows, not frame by frame.
class TTagBody {
 public:
  TTagBody(TByteSource& source, uint64_t length, bool unsync)
      : FSource(source), FWindow(source), FLength(length), FUnsync(unsync) {}

  // Reads up to count bytes at pos; the number read, fewer at the body's end.
  size_t Read(uint64_t pos, char* out, size_t count) {
    if (!FUnsync) {
      if (pos >= FLength) return 0;
      count = static_cast<size_t>(std::min<uint64_t>(count, FLength - pos));
      return FWindow.ReadAt(HeaderSize + pos, out, count) ? count : 0;
    }
    char c;
    while (FDecoded < pos)
      if (!Next(c)) return 0;
    if (FDecoded > pos) return 0;  // the stream does not go back
    size_t n = 0;
    while (n < count && Next(out[n])) ++n;
    return n;
  }

  // The raw bytes at pos, without decoding; only for a body read as it stands.
  // A look ahead: read past the window, which stays where the walk is.
  bool Peek(uint64_t pos, char* out, size_t count) {
    return !FUnsync && count <= FLength && pos <= FLength - count &&
           FSource.ReadAt(HeaderSize + pos, out, count);
  }

  uint64_t Length() const { return FLength; }

 private:
  bool Next(char& c) {
    for (;;) {
      if (FChunkPos == FChunkSize && !Refill()) return false;
      c = FChunk[FChunkPos++];
      bool drop = FAfterFF && c == '\0';
      FAfterFF = static_cast<unsigned char>(c) == 0xFF;
      if (!drop) break;
    }
    ++FDecoded;
    return true;
  }

  bool Refill() {
    if (FRaw >= FLength) return false;
    size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof FChunk, FLength - FRaw));
    if (!FSource.ReadAt(HeaderSize + FRaw, FChunk, n)) return false;
    FRaw += n;
    FChunkPos = 0;
    FChunkSize = n;
    return true;
  }

  TByteSource& FSource;
  TReadWindow FWindow;
  uint64_t FLength;
  bool FUnsync;
  uint64_t FRaw = 0;      // raw bytes taken into chunks so far
  uint64_t FDecoded = 0;  // decoded bytes handed out so far
  bool FAfterFF = false;
  char FChunk[4096];
  size_t FChunkPos = 0;
  size_t FChunkSize = 0;
};

// One text in the frame's encoding: 0 is taken as ANSI text as it stands
// (what taggers on this code page write), 1 is UTF-16 with a BOM (little-endian
// without one), 2 UTF-16 big-endian, 3 UTF-8. The text ends at its terminator.
std::string DecodeString(uint8_t encoding, std::string_view bytes) {
  std::string text;
  if (encoding == 1 || encoding == 2) {
    bool bigEndian = encoding == 2;
    std::string_view bom = bytes.substr(0, 2);
    if (bom == "\xFF\xFE" || bom == "\xFE\xFF") {
      bigEndian = bom == "\xFE\xFF";
      bytes.remove_prefix(2);
    }
    text = Utf16ToAnsi(Utf16Units(bytes, bigEndian));
  } else if (encoding == 3) {
    text = Utf8ToAnsi(Utf8Prefix(bytes));
  } else {
    text = DropHalfChar(bytes.substr(0, bytes.find('\0')));
  }
  return TrimEx(text, TrimBoth);
}

// A text frame: encoding byte, then the text.
std::string DecodeText(std::string_view raw) {
  if (raw.empty()) return {};
  return DecodeString(static_cast<uint8_t>(raw[0]), raw.substr(1));
}

// The text after a frame's description (comment, link): the description ends
// at a NUL character of the frame's encoding. skip is what stands before the
// description after the encoding byte (the comment's language).
std::string DecodeDescribed(std::string_view raw, size_t skip, bool latin1Value) {
  if (raw.size() < 1 + skip) return {};
  auto encoding = static_cast<uint8_t>(raw[0]);
  std::string_view rest = raw.substr(1 + skip);
  bool wide = encoding == 1 || encoding == 2;
  size_t end = std::string_view::npos;
  if (wide) {
    for (size_t i = 0; i + 1 < rest.size(); i += 2)
      if (rest[i] == '\0' && rest[i + 1] == '\0') {
        end = i + 2;
        break;
      }
  } else {
    size_t nul = rest.find('\0');
    if (nul != std::string_view::npos) end = nul + 1;
  }
  if (end == std::string_view::npos) return {};
  return DecodeString(latin1Value ? 0 : encoding, rest.substr(end));
}

class TFrameWalk {
 public:
  TFrameWalk(TTagBody& body, uint8_t version, bool tagUnsync)
      : FBody(body), FVersion(version), FTagUnsync(tagUnsync) {}

  void Run(uint64_t pos, std::array<std::string, SlotCount>& raws) {
    const size_t headerSize = FVersion == 2 ? 6 : 10;
    unsigned char header[10];
    for (int frames = 0; frames < TID3v2::FrameCountLimit &&
                         FBody.Read(pos, reinterpret_cast<char*>(header), headerSize) == headerSize;
         ++frames) {
      if (header[0] < 'A' || header[0] > 'Z') break;  // padding or damage
      uint64_t dataPos = pos + headerSize;
      uint64_t size = FVersion == 2 ? BigEndian(header + 3, 3)
                      : FVersion == 3 ? BigEndian(header + 4, 4)
                                      : FrameSize24(header + 4, dataPos);
      std::string_view id(reinterpret_cast<char*>(header), FVersion == 2 ? 3 : 4);
      int slot = SlotOf(id);
      if (slot >= 0) ReadFrame(header, dataPos, size, raws[slot]);
      pos = dataPos + size;
    }
  }

 private:
  int SlotOf(std::string_view id) const {
    for (size_t i = 0; i < FrameNames.size(); ++i) {
      std::string_view name = FVersion == 2 ? FrameNames[i].Id2 : FrameNames[i].Id34;
      if (name == id) return static_cast<int>(i);
    }
    return -1;
  }

  // Version 2.4 sizes are syncsafe, but some taggers write plain ones: when
  // the syncsafe size leads to no frame and the plain one does, the plain one
  // is meant. (Padding and audio hold no frame ID, so a true syncsafe size
  // followed by padding keeps its meaning.)
  uint64_t FrameSize24(const unsigned char* p, uint64_t dataPos) {
    uint32_t plain = BigEndian(p, 4);
    if ((p[0] | p[1] | p[2] | p[3]) & 0x80) return plain;
    uint32_t syncsafe = Syncsafe(p);
    if (syncsafe == plain || FrameAt(dataPos + syncsafe)) return syncsafe;
    return FrameAt(dataPos + plain) ? plain : syncsafe;
  }

  // A frame header starts at pos, or the body ends exactly there.
  bool FrameAt(uint64_t pos) {
    if (pos == FBody.Length()) return true;
    unsigned char id[4];
    if (!FBody.Peek(pos, reinterpret_cast<char*>(id), 4)) return false;
    return std::all_of(id, id + 4, IsFrameIdChar);
  }

  // Keeps the first FrameLimit bytes of a frame we use, unless it is
  // compressed or encrypted (we cannot read those) or holds no known encoding.
  void ReadFrame(const unsigned char* header, uint64_t dataPos, uint64_t size, std::string& raw) {
    uint64_t extra = 0;  // bytes between the header and the frame's data
    bool unsync = false;
    if (FVersion == 3) {
      uint8_t format = header[9];
      if (format & 0xC0) return;  // compressed, encrypted
      if (format & 0x20) extra += 1;  // group id
    } else if (FVersion == 4) {
      uint8_t format = header[9];
      if (format & 0x0C) return;  // compressed, encrypted
      if (format & 0x40) extra += 1;  // group id
      if (format & 0x01) extra += 4;  // data length indicator
      unsync = FTagUnsync || (format & 0x02);
    }
    if (size <= extra) return;
    size_t want = static_cast<size_t>(std::min<uint64_t>(size - extra, TID3v2::FrameLimit));
    std::string data(want, '\0');
    data.resize(FBody.Read(dataPos + extra, data.data(), want));
    if (unsync) data = Resync(data);
    if (data.empty() || static_cast<uint8_t>(data[0]) > 3) return;
    raw = std::move(data);
  }

  TTagBody& FBody;
  uint8_t FVersion;
  bool FTagUnsync;
};

// Where the frames start: after the extended header, if there is one. Empty
// when the extended header is damaged or the tag cannot be read.
std::optional<uint64_t> FirstFramePos(TTagBody& body, uint8_t version, uint8_t flags) {
  if (!(flags & FlagExtendedHeader)) return 0;
  // In version 2.2 this flag means compression, for which no method exists.
  if (version == 2) return std::nullopt;
  unsigned char size[4];
  if (body.Read(0, reinterpret_cast<char*>(size), 4) != 4) return std::nullopt;
  if (version == 3) return uint64_t{4} + BigEndian(size, 4);  // size excludes itself
  uint32_t extended = Syncsafe(size);
  if (extended < 6) return std::nullopt;
  return extended;
}

}  // namespace

bool TID3v2::ReadTag(TByteSource& Source) {
  *this = TID3v2();
  unsigned char header[HeaderSize];
  if (!Source.ReadAt(0, header, HeaderSize)) return false;
  if (std::string_view(reinterpret_cast<char*>(header), 3) != "ID3") return true;

  Present = true;
  Version = header[3];
  uint8_t flags = header[5];
  // The size bytes are taken whole; a set top bit gives a size past any file.
  uint64_t bodySize = uint64_t{header[6]} << 21 | uint64_t{header[7]} << 14 |
                      uint64_t{header[8]} << 7 | header[9];
  uint64_t tagSize = bodySize + HeaderSize + (flags & FlagFooter ? 10 : 0);
  Size = tagSize > Source.Size() ? 0 : static_cast<int64_t>(tagSize);
  if (Version < 2 || Version > 4 || Size == 0) return true;

  bool tagUnsync = flags & FlagUnsync;
  TTagBody body(Source, bodySize, tagUnsync && Version < 4);
  std::array<std::string, SlotCount> raws;
  if (std::optional<uint64_t> first = FirstFramePos(body, Version, flags))
    TFrameWalk(body, Version, tagUnsync).Run(*first, raws);

  auto text = [&](TSlot slot, TSlot fallback) {
    std::string t = DecodeText(raws[slot]);
    return t.empty() ? DecodeText(raws[fallback]) : t;
  };
  Title = text(SlotTitle, SlotGroup);
  Artist = text(SlotArtist, SlotOriginalArtist);
  Album = text(SlotAlbum, SlotOriginalAlbum);
  TrackText = DecodeText(raws[SlotTrack]);
  if (std::optional<int32_t> n = ParseInt32(TrackText.substr(0, TrackText.find('/'))))
    Track = static_cast<uint16_t>(*n);
  Year = DecodeText(raws[SlotYear]);
  if (Year.empty()) Year = DropHalfChar(DecodeText(raws[SlotDate]).substr(0, 4));
  Genre = DecodeText(raws[SlotGenre]);
  size_t paren = Genre.rfind(')');
  if (paren != std::string::npos) Genre.erase(0, paren + 1);
  Comment = DecodeDescribed(raws[SlotComment], 3, false);
  Link = DecodeDescribed(raws[SlotLink], 0, true);
  Composer = DecodeText(raws[SlotComposer]);
  Encoder = DecodeText(raws[SlotEncoder]);
  Rights = DecodeText(raws[SlotRights]);
  Language = DecodeText(raws[SlotLanguage]);
  return true;
}
