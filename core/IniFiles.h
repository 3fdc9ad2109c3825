#pragma once
// Single values of INI files, through the Windows profile functions. A missing
// file, section or key reads as the default; a text is read up to 2047 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

// The longest text value read back whole.
constexpr size_t kMaxIniText = 2047;

std::string IniReadString(const std::string& FileName, const std::string& Section,
                          const std::string& Ident, const std::string& Default);

// An integer in decimal, or hexadecimal after "$" or "0x"; anything else gives Default.
int32_t IniReadInteger(const std::string& FileName, const std::string& Section,
                       const std::string& Ident, int32_t Default);

// Writes one value (creating the file and section as needed); false on failure.
bool IniWriteString(const std::string& FileName, const std::string& Section,
                    const std::string& Ident, const std::string& Value);
// Integers are written in signed decimal.
bool IniWriteInteger(const std::string& FileName, const std::string& Section,
                     const std::string& Ident, int32_t Value);

// What becomes of the read-only, hidden and system attributes that a key
// delete clears.
enum class TAttributesAfterDelete { LeftCleared, Restored };

// Deletes one key of an existing file; a missing file is never created. A
// read-only, hidden or system file is made writable first, also when the key
// is not there; it stays so, or gets those attributes back when After is
// Restored.
void IniDeleteKey(const std::string& FileName, const std::string& Section,
                  const std::string& Ident,
                  TAttributesAfterDelete After = TAttributesAfterDelete::LeftCleared);
