/*
 * Turns a secret into text fit for a settings file and back. ProtectText encrypts with the Windows
 * data protection and writes the result as hexadecimal behind a mark; UnprotectText looks for the
 * mark and reverses the steps. Both must pass the same entropy, so changing it makes stored values
 * unreadable.
 */
#include "core/ProtectedText.h"

#include <windows.h>

#include <wincrypt.h>

#include <string_view>

namespace {

// Binds the blobs to this use, so another program's blob cannot pass for ours.
constexpr char kEntropy[] = "OrumaLyrics.ProxyPassword";

// Only points at the bytes, so they must outlive the blob.
DATA_BLOB Blob(std::string_view bytes) {
  return DATA_BLOB{static_cast<DWORD>(bytes.size()),
                   reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Refuses empty text, an odd length and any other character. "7F" gives 7 * 16 + 15 = 127.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(hi * 16 + lo));
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ProtectText(const std::string& Plain) {
  if (Plain.empty()) return std::string();
  DATA_BLOB in = Blob(Plain);
  DATA_BLOB entropy = Blob(std::string_view(kEntropy, sizeof kEntropy - 1));
  DATA_BLOB out{};
  // With prompts forbidden, the call fails where it would otherwise ask the user.
  if (!CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                        &out))
    return std::nullopt;
  static const char digits[] = "0123456789ABCDEF";
  std::string stored = kProtectedMark;
  stored.reserve(stored.size() + out.cbData * 2);
  for (DWORD i = 0; i < out.cbData; ++i) {
    // High digit first, as FromHex expects.
    stored.push_back(digits[out.pbData[i] >> 4]);
    stored.push_back(digits[out.pbData[i] & 0x0F]);
  }
  LocalFree(out.pbData);
  return stored;
}

std::string UnprotectText(const std::string& Stored) {
  std::string_view mark(kProtectedMark);
  if (Stored.compare(0, mark.size(), mark) != 0) return Stored;
  std::optional<std::string> blob = FromHex(std::string_view(Stored).substr(mark.size()));
  if (!blob) return {};
  DATA_BLOB in = Blob(*blob);
  DATA_BLOB entropy = Blob(std::string_view(kEntropy, sizeof kEntropy - 1));
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
    return {};
  std::string plain(reinterpret_cast<const char*>(out.pbData), out.cbData);
  // Wipes the clear text before the memory is released.
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return plain;
}
