/*
 * Reads, writes and deletes single INI values through the Windows profile functions, keeping no
 * state between calls. The integer forms convert to or from text and go through the string forms.
 * Deletion works on its own, because it may first have to lift file attributes that block the
 * rewrite.
 */
#include "core/IniFiles.h"

#include <windows.h>

#include "core/StringHelpers.h"

std::string IniReadString(const std::string& FileName, const std::string& Section,
                          const std::string& Ident, const std::string& Default) {
  // One more than the longest text, for the terminating NUL; a longer value comes back cut to
  // kMaxIniText characters.
  char buffer[kMaxIniText + 1];
  DWORD n = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buffer,
                                     sizeof buffer, FileName.c_str());
  return std::string(buffer, n < sizeof buffer ? n : sizeof buffer - 1);
}

int32_t IniReadInteger(const std::string& FileName, const std::string& Section,
                       const std::string& Ident, int32_t Default) {
  // A missing key and an empty value both arrive as empty text, so the parser cannot tell them
  // apart.
  return ParseIniInteger(IniReadString(FileName, Section, Ident, ""), Default);
}

bool IniWriteString(const std::string& FileName, const std::string& Section,
                    const std::string& Ident, const std::string& Value) {
  // c_str() is never null, so an empty Value writes an empty entry; a null value would delete the
  // key.
  return WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(),
                                    FileName.c_str()) != FALSE;
}

bool IniWriteInteger(const std::string& FileName, const std::string& Section,
                     const std::string& Ident, int32_t Value) {
  return IniWriteString(FileName, Section, Ident, std::to_string(Value));
}

void IniDeleteKey(const std::string& FileName, const std::string& Section,
                  const std::string& Ident, TAttributesAfterDelete After) {
  const DWORD attributes = GetFileAttributesA(FileName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // The profile functions rewrite the file, which these attributes forbid.
  const DWORD blocking = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD cleared = attributes & blocking;
  if (cleared) {
    DWORD rest = attributes & ~blocking;
    // Attributes of zero are replaced by NORMAL: a file that was only read-only (0x01) leaves rest
    // at 0.
    SetFileAttributesA(FileName.c_str(), rest ? rest : FILE_ATTRIBUTE_NORMAL);
  }
  WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), nullptr, FileName.c_str());
  if (cleared && After == TAttributesAfterDelete::Restored) {
    // Read afresh, since the rewrite may have changed the attributes. NORMAL is valid only alone,
    // so it is masked out before the cleared bits return.
    DWORD now = GetFileAttributesA(FileName.c_str());
    if (now != INVALID_FILE_ATTRIBUTES)
      SetFileAttributesA(FileName.c_str(), (now & ~FILE_ATTRIBUTE_NORMAL) | cleared);
  }
}
