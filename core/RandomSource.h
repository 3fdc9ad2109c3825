#pragma once
// Random numbers for the names of new "Link.db" sections and links and of new
// search-folder keys. Tests put in their own source to force collisions.
// User-interface thread only.

#include <cstdint>
#include <functional>
#include <optional>

// Gives a number in 0 .. bound - 1 (bound > 0).
using TRandomSource = std::function<uint32_t(uint32_t bound)>;

uint32_t RandomBelow(uint32_t bound);

// Replaces the source (an empty one restores the default); returns the old one.
TRandomSource SetRandomSource(TRandomSource source);

// A number below bound for which taken() is false: random draws first, then,
// when every draw collided, the next free number counting up from the last
// draw. Nothing when all bound numbers are taken.
std::optional<uint32_t> DrawFreeNumber(uint32_t bound, const std::function<bool(uint32_t)>& taken);
