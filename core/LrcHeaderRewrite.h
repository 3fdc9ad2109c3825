#pragma once
// The header lines of a lyrics file as the file-information dialog saves them.
// Platform-free.

#include <optional>
#include <string>
#include <string_view>

#include "core/LrcParser.h"

// The file's bytes with its title, artist, album, year and editor lines set to
// values (each without its leading and trailing spaces):
// - every line holding "[ti:", "[ar:", "[al:", "[year:" or "[by:" (in any
//   letter case) becomes that tag + value + "]", or goes when the value is
//   empty; the tags are tested in that order, each on the line as it now reads;
// - a tag the file lacks gets a new line when its value is not empty, right
//   after the title line (else the artist line, else the album line, else at
//   the top), reading "[ti:", "[ar:", "[al:", "[by:", "[year:" downwards.
// Other lines keep their bytes. Every line is written back followed by CR LF,
// in the file's encoding and with its byte-order mark.
// Nothing for bytes that are not text (IsLrcText): such a file is left alone.
std::optional<std::string> RewriteLrcHeaders(std::string_view bytes, const TLrcTags& values);
