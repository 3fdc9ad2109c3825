#pragma once
// How an installed skin is named in the lyrics window's skins menu and the
// settings dialog's skins list. Platform-free.
#include <optional>
#include <string>

// The shown name of a skin whose [SkinInfo] Name is name: trimmed at both
// ends; nothing for a blank name; the two built-in names in their shown form.
std::optional<std::string> SkinListCaption(const std::string& name);
