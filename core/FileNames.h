#pragma once
// Turns text from tags or from the lyrics service (artist, title, singer) into
// the stem of one safe file name, before its extension. Platform-free.

#include <string>
#include <string_view>

// The name made safe to stand, with an extension after it, as one element of
// a Windows path, DBCS-aware:
// - the bytes \ / : * ? " < > | and control bytes 0x00..0x1F become "_", and so
//   does a lead byte without a valid trail byte (it would swallow what follows);
// - a device name (CON, PRN, AUX, NUL, COM0..COM9, LPT0..LPT9, CONIN$, CONOUT$),
//   also with an extension after it, gets "_" in front.
// Dots and spaces at its end stay: the extension follows them, so they are
// inside the file name, which Windows keeps as written ("Wait..." + ".lrc").
// Stem and extension name an entry inside the folder they are put in, never
// the folder itself, its parent or a device. "" means refused: the name was
// empty.
std::string SanitizeFileName(std::string_view name);

// One of the nine characters no Windows file name may hold: \ / : * ? " < > |
bool IsReservedNameChar(unsigned char c);

// True when Windows takes the name for a device: CON, PRN, AUX, NUL, COM0..COM9,
// LPT0..LPT9, CONIN$ or CONOUT$ in any letter case, also with spaces or an
// extension after it ("nul .txt", "com1.lrc").
bool IsDeviceName(std::string_view name);
