#pragma once
// Builders of tagged files for the tests and the benchmark: ID3v2 tags, ID3v1
// trailers and ASF headers, assembled byte by byte as a tagger writes them.
// Platform-free; not part of the plug-in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tags/AsfGuid.h"

// --- ID3v2 -------------------------------------------------------------------

struct TId3Frame {
  std::string Id;          // three letters in version 2.2, four in 2.3 and 2.4
  std::string Data;        // the frame's data as read back (before unsynchronisation)
  uint16_t Flags = 0;      // versions 2.3 and 2.4: status byte << 8 | format byte
  bool PlainSize = false;  // version 2.4: write the size as a plain number
};

// Frame data of a text frame: the encoding byte, then the text bytes.
std::string TextData(uint8_t Encoding, std::string_view Bytes);

// UTF-16 bytes, optionally behind a byte-order mark.
std::string Utf16Le(std::u16string_view Text, bool Bom);
std::string Utf16Be(std::u16string_view Text, bool Bom);

// A whole tag. Flags is the header's flags byte: with 0x40 (2.3, 2.4) a small
// extended header is written; with 0x80 the body (2.2, 2.3) or every frame
// (2.4) is unsynchronised. A frame of version 2.4 whose format byte has 0x02
// is unsynchronised on its own. Padding zero bytes follow the frames.
std::string Id3v2(int Version, uint8_t Flags, const std::vector<TId3Frame>& Frames,
                  size_t Padding = 0);

// A tag (2.3 or 2.4) whose body is BodySize bytes of empty frames: ID "AAAA",
// size 0, no flags. Such a tag names nothing.
std::string Id3v2EmptyFrames(int Version, size_t BodySize);

// A 128-byte ID3v1.1 trailer (track 0 makes it version 1.0).
std::string Id3v1(std::string_view Title, std::string_view Artist, std::string_view Album = "",
                  std::string_view Year = "", uint8_t Track = 0);

// Every 0xFF gets a 0x00 after it when a 0x00 or a byte of 0xE0 and above follows.
std::string Unsynchronise(std::string_view Bytes);

// --- ASF -----------------------------------------------------------------------

struct TAsfObject {
  TAsfGuid Guid;
  std::string Body;                   // after the GUID and the size
  std::optional<uint64_t> Size = {};  // written instead of the true size
};

struct TAsfDescriptor {
  std::u16string Name;
  uint16_t Type = 0;  // 0 string, 3 32-bit number
  std::string Value;  // bytes as stored
};

// The header object holding Objects; Count replaces their number.
std::string Asf(const std::vector<TAsfObject>& Objects, std::optional<uint32_t> Count = {});

TAsfObject AsfFileProperties(uint32_t MaxBitRate);
TAsfObject AsfStreamProperties(uint16_t Channels, uint32_t SamplesPerSecond,
                               uint32_t BytesPerSecond, bool Audio = true);
// Title, author, rights notice, description, rating; each ends in a NUL unit
// unless empty.
TAsfObject AsfContentDescription(std::u16string_view Title, std::u16string_view Author,
                                 std::u16string_view Rights = u"",
                                 std::u16string_view Description = u"",
                                 std::u16string_view Rating = u"");
TAsfObject AsfExtendedContent(const std::vector<TAsfDescriptor>& Descriptors);
// A header object of its own kind with nothing in it: 24 bytes.
TAsfObject AsfEmptyObject();
// A string descriptor, its value ending in a NUL unit.
TAsfDescriptor AsfString(std::u16string_view Name, std::u16string_view Value);

// File and stream properties of a plain stereo song: 128 kbit/s, 44100 Hz.
std::vector<TAsfObject> AsfStereoSong();
