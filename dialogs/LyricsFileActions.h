#pragma once
// Deleting a lyrics file and giving it a new name, for the association
// dialog. Both act only on what is, at that moment, an existing regular file
// with the extension ".lrc"; neither ever replaces another file.
#include <string>

#include "dialogs/RenameRules.h"

// True when path names an existing regular file (no folder, device or link)
// whose extension is ".lrc" in any letter case.
bool IsLyricsFile(const std::string& path);

enum class TDeleteResult { Deleted, NotLyricsFile, Failed };
TDeleteResult DeleteLyricsFile(const std::string& path);

enum class TRenameResult { Renamed, NotLyricsFile, Refused, Exists, Failed };
struct TRenameOutcome {
  TRenameResult Result = TRenameResult::Failed;
  TNameCheck Check = TNameCheck::Ok;  // why the name was refused
  std::string NewPath;                // the file's path once renamed
};

// Gives the file at path the name newName + its extension, in its folder.
TRenameOutcome RenameLyricsFile(const std::string& path, const std::string& newName);
