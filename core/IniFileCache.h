#pragma once
// Reads of large INI files (the association file "Link.db", the search
// folders of the main settings file) from one parsed copy of each file
// (core/IniModel.h), read again only when the file's date or size changed.
// A change goes to the file at once: made on the copy's text line by line
// (core/IniEdit.h) and the file replaced whole, the copy following it. A file
// the model does not read as plain text (or a read-only, hidden or system
// one, or one not there yet) is read and written through the profile
// functions, as core/IniFiles.h and core/IniSections.h do.
// Any thread: the copies are shared under a lock, and one that a reader still
// holds is copied before it changes.
#include <memory>
#include <string>
#include <vector>

#include "core/IniFiles.h"
#include "core/IniModel.h"

// The file as it is when the reader is made (its date and size are looked at
// once); make a new reader after a write.
class TIniReader {
 public:
  explicit TIniReader(std::string FileName);

  std::vector<std::string> SectionNames() const;
  std::vector<std::string> SectionKeys(const std::string& Section) const;
  // Each listed key of the section with what a read of it gives.
  TIniPairs SectionValues(const std::string& Section) const;
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;

 private:
  std::string file_;
  std::shared_ptr<const TIniModel> model_;  // null: missing_, or read through the profile functions
  bool missing_ = false;
};

// As IniWriteString and IniDeleteKey.
bool CachedIniWriteString(const std::string& FileName, const std::string& Section,
                          const std::string& Ident, const std::string& Value);
void CachedIniDeleteKey(const std::string& FileName, const std::string& Section,
                        const std::string& Ident,
                        TAttributesAfterDelete After = TAttributesAfterDelete::LeftCleared);

// The key taken out and newKey written with the value (at the end of the
// section unless it is there), as one change of the file: true when it was
// made so; false when it could not be, with nothing changed (then make the two
// changes one by one).
bool CachedIniMoveKey(const std::string& FileName, const std::string& Section,
                      const std::string& Ident, const std::string& NewIdent,
                      const std::string& Value);
