/*
 * Reads song texts from an ASF header in two stages: collect, then judge. ReadInfo checks the
 * leading GUID, and WalkHeader steps from object to object, giving each known kind to its reader
 * with a cursor confined to that object. The readers share one TCollected, where a later text
 * replaces an earlier one in the same slot. After an undamaged walk, Plausible decides on the
 * stream values whether the trimmed texts reach the public fields.
 */
#include "core/tags/WmaInfo.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/StringHelpers.h"
#include "core/Text.h"
#include "core/tags/AsfGuid.h"
#include "core/tags/ReadWindow.h"
#include "core/tags/TagText.h"

namespace {

constexpr TAsfGuid HeaderObject = AsfGuid("75B22630-668E-11CF-A6D9-00AA0062CE6C");
constexpr TAsfGuid FilePropertiesObject = AsfGuid("8CABDCA1-A947-11CF-8EE4-00C00C205365");
constexpr TAsfGuid StreamPropertiesObject = AsfGuid("B7DC0791-A9B7-11CF-8EE6-00C00C205365");
constexpr TAsfGuid ContentDescriptionObject = AsfGuid("75B22633-668E-11CF-A6D9-00AA0062CE6C");
constexpr TAsfGuid ExtendedContentObject = AsfGuid("D2D0A440-E307-11D2-97F0-00A0C95EA850");
constexpr TAsfGuid AudioMedia = AsfGuid("F8699E40-5B4D-11CF-A8FD-00805F5C442B");

constexpr size_t ObjectHeaderSize = 24;  // GUID and 64-bit size

// Indexes both DescriptorNames and TCollected::Slots, so a new slot needs its name at the same
// position.
enum TSlot {
  SlotTitle, SlotArtist, SlotAlbum, SlotTrack, SlotYear, SlotGenre, SlotComment, SlotCount
};

// Kept in upper case because SlotOfName raises the file's name before comparing.
constexpr std::array<std::u16string_view, SlotCount> DescriptorNames = {
    u"WM/TITLE", u"WM/AUTHOR", u"WM/ALBUMTITLE", u"WM/TRACK", u"WM/YEAR", u"WM/GENRE",
    u"WM/DESCRIPTION"};

// What the walk collects before it is judged.
struct TCollected {
  uint32_t MaxBitRate = 0;
  bool HaveAudio = false;
  uint16_t Channels = 0;
  uint32_t SamplesPerSecond = 0;
  uint32_t BytesPerSecond = 0;
  std::array<std::u16string, SlotCount> Slots;
};

// A cursor inside one object: every read stays before the object's end, so a
// length that points outside its object fails instead of reading on.
class TObjectCursor {
 public:
  TObjectCursor(TByteSource& source, uint64_t pos, uint64_t end)
      : FSource(source), FPos(pos), FEnd(end) {}

  bool Bytes(void* out, size_t n) {
    // Comparing with the bytes left avoids the overflow that FPos + n could have. FPos moves only
    // after a successful read.
    if (n > FEnd - FPos || !FSource.ReadAt(FPos, out, n)) return false;
    FPos += n;
    return true;
  }

  bool Skip(uint64_t n) {
    if (n > FEnd - FPos) return false;
    FPos += n;
    return true;
  }

  bool U16(uint16_t& v) {
    unsigned char b[2];
    if (!Bytes(b, 2)) return false;
    v = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
  }

  bool U32(uint32_t& v) {
    unsigned char b[4];
    if (!Bytes(b, 4)) return false;
    v = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return true;
  }

  // A string of n bytes: its first TextLimit units up to a NUL unit are kept,
  // the rest is passed over.
  bool String(uint16_t n, std::u16string& out) {
    // With 300 units, n is 600: 500 bytes are read and 100 skipped. The cursor ends n bytes
    // further on even when a NUL ends the text early, so the next field is found.
    std::string bytes(std::min<size_t>(n, 2 * TWMAfile::TextLimit), '\0');
    if (!Bytes(bytes.data(), bytes.size()) || !Skip(n - bytes.size())) return false;
    out = Utf16Units(bytes, false);
    return true;
  }

 private:
  TByteSource& FSource;
  uint64_t FPos;
  uint64_t FEnd;
};

// Control characters count as blanks too, since anything up to U+0020 is cut from both ends.
std::u16string_view TrimUnits(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

std::optional<size_t> SlotOfName(std::u16string_view name) {
  // Blanks around the name are ignored and ASCII letters alone are raised; other characters must
  // match exactly.
  std::u16string upper(TrimUnits(name));
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  for (size_t i = 0; i < DescriptorNames.size(); ++i)
    if (DescriptorNames[i] == upper) return i;
  return std::nullopt;
}

void ReadFileProperties(TObjectCursor cursor, TCollected& c) {
  // The rate lies 100 bytes from the object's start, and the cursor already stands behind the
  // first 24. In a shorter object it stays unset, and a rate of 0 fails Plausible.
  if (cursor.Skip(100 - ObjectHeaderSize)) cursor.U32(c.MaxBitRate);
}

// Only the first audio stream counts; a video or script stream says nothing
// about the sound.
void ReadStreamProperties(TObjectCursor cursor, TCollected& c) {
  TAsfGuid type;
  if (c.HaveAudio || !cursor.Bytes(type.data(), type.size()) || type != AudioMedia) return;
  uint16_t channels;
  uint32_t samples, bytes;
  // Skips 40 bytes (80 - 24 - 16) to reach the channel count.
  if (!cursor.Skip(80 - ObjectHeaderSize - type.size()) || !cursor.U16(channels) ||
      !cursor.U32(samples) || !cursor.U32(bytes))
    return;
  // Stored together after all reads have succeeded, so a truncated audio stream leaves the place
  // free for a later one.
  c.HaveAudio = true;
  c.Channels = channels;
  c.SamplesPerSecond = samples;
  c.BytesPerSecond = bytes;
}

void ReadContentDescription(TObjectCursor cursor, TCollected& c) {
  // All five byte lengths stand ahead of the first string.
  uint16_t lengths[5];
  for (uint16_t& n : lengths)
    if (!cursor.U16(n)) return;
  // title, author, rights notice, description, rating
  constexpr int slots[5] = {SlotTitle, SlotArtist, -1, SlotComment, -1};
  for (int i = 0; i < 5; ++i) {
    // An empty field leaves a text from an earlier object in place.
    if (lengths[i] == 0) continue;
    std::u16string s;
    // Rights and rating are read too, though not kept, because the strings after them are found by
    // moving past them.
    if (!cursor.String(lengths[i], s)) return;
    if (slots[i] >= 0) c.Slots[slots[i]] = std::move(s);
  }
}

void ReadExtendedContent(TObjectCursor cursor, TCollected& c) {
  uint16_t count;
  if (!cursor.U16(count)) return;
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t nameLength, type, valueLength;
    std::u16string name;
    if (!cursor.U16(nameLength) || !cursor.String(nameLength, name) || !cursor.U16(type) ||
        !cursor.U16(valueLength))
      return;
    std::optional<size_t> slot = SlotOfName(name);
    // Values that are not strings, or have no slot, are stepped over by their length so that the
    // next descriptor lines up.
    if (type != 0 || !slot) {
      if (!cursor.Skip(valueLength)) return;
      continue;
    }
    if (!cursor.String(valueLength, c.Slots[*slot])) return;
  }
}

// Walks the header objects. False on damage: an object too small to be one
// (a zero size would never move on) or one reaching past the source.
bool WalkHeader(TByteSource& source, uint32_t count, TCollected& c) {
  uint64_t size = source.Size();
  uint64_t pos = 30;  // header object: GUID, size, count, two reserved bytes
  for (uint32_t i = 0; i < count; ++i) {
    unsigned char head[ObjectHeaderSize];
    if (!source.ReadAt(pos, head, sizeof head)) return false;
    uint64_t objectSize = 0;
    // The size is little-endian, so it is built from its highest byte, head[23], down to head[16].
    for (int b = 7; b >= 0; --b) objectSize = objectSize << 8 | head[16 + b];
    // The subtraction cannot wrap: 30 bytes were read before the walk, and each step adds at most
    // size - pos.
    if (objectSize < ObjectHeaderSize || objectSize > size - pos) return false;
    TAsfGuid guid;
    std::copy(head, head + 16, guid.begin());
    TObjectCursor cursor(source, pos + ObjectHeaderSize, pos + objectSize);
    if (guid == FilePropertiesObject) ReadFileProperties(cursor, c);
    else if (guid == StreamPropertiesObject) ReadStreamProperties(cursor, c);
    else if (guid == ContentDescriptionObject) ReadContentDescription(cursor, c);
    else if (guid == ExtendedContentObject) ReadExtendedContent(cursor, c);
    // Moves by the object's stated size, not by where its reader stopped, so a reader that gives
    // up early does not disturb the next object.
    pos += objectSize;
  }
  return true;
}

// Missing properties leave zeros, which fail here. The bounds for bit rate and bytes per second
// are exclusive, those for the sample rate inclusive.
bool Plausible(const TCollected& c) {
  return c.MaxBitRate > 0 && c.MaxBitRate < 320000 && (c.Channels == 1 || c.Channels == 2) &&
         c.SamplesPerSecond >= 8000 && c.SamplesPerSecond <= 96000 && c.BytesPerSecond > 0 &&
         c.BytesPerSecond < 40000;
}

}  // namespace

bool TWMAfile::ReadInfo(TByteSource& File) {
  *this = TWMAfile();
  TReadWindow Source(File);  // objects and descriptors are small: one read per window
  unsigned char head[30];
  // The GUID is checked before the full 30 bytes are asked for, so a short source of another
  // format still counts as undamaged.
  if (!Source.ReadAt(0, head, 16)) return false;
  if (!std::equal(HeaderObject.begin(), HeaderObject.end(), head)) return true;
  if (!Source.ReadAt(0, head, sizeof head)) return false;
  uint32_t count = uint32_t{head[24]} | uint32_t{head[25]} << 8 | uint32_t{head[26]} << 16 |
                   uint32_t{head[27]} << 24;

  TCollected c;
  if (!WalkHeader(Source, count, c)) return false;
  // Not damage: the result is true, but Valid stays false and the texts stay empty.
  if (!Plausible(c)) return true;

  Valid = true;
  auto text = [&](TSlot slot) { return std::u16string(TrimUnits(c.Slots[slot])); };
  Title = text(SlotTitle);
  Artist = text(SlotArtist);
  Album = text(SlotAlbum);
  Track = ParseInt32(Utf16ToAnsi(text(SlotTrack))).value_or(0);
  Year = text(SlotYear);
  Genre = text(SlotGenre);
  Comment = text(SlotComment);
  return true;
}
