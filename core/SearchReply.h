#pragma once
// The lyrics service's answer to a search: an XML document whose root holds
// one "info" element per hit (name in any letter case) with the attributes
// "id", "title", "singer" and "by". Platform-free.

#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"

// The hits in reply order. An element whose id is not a whole number is
// dropped; a document that is not well-formed gives no hits, and *error (when
// given) says why.
std::vector<TSearchInfo> ParseSearchReply(std::string_view body, std::string* error = nullptr);
