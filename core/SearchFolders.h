#pragma once
// Bounds of the walk below a search folder stored with sub-folders. The walk
// runs on the user-interface thread, so a link loop or a whole drive must not
// stall the player.
#include <cstddef>

constexpr int kMaxSearchDepth = 32;          // levels of sub-folders below a stored folder
constexpr size_t kMaxSearchFolders = 10000;  // entries of SearchFolders in all
