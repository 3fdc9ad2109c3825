/*
 * Deletes and renames lyrics files. Both start with IsLyricsFile, so a path that is no plain
 * existing .lrc file is turned away before the disk is changed. A rename then checks the new name,
 * builds the target in the same folder, looks for a file already there and moves last; the step
 * that stops it sets the result.
 */
#include "dialogs/LyricsFileActions.h"

#include <windows.h>

#include "core/Text.h"

bool IsLyricsFile(const std::string& path) {
  if (LowerAscii(ExtractFileExt(path)) != ".lrc") return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes &
           (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT));
}

TDeleteResult DeleteLyricsFile(const std::string& path) {
  if (!IsLyricsFile(path)) return TDeleteResult::NotLyricsFile;
  return DeleteFileA(path.c_str()) ? TDeleteResult::Deleted : TDeleteResult::Failed;
}

TRenameOutcome RenameLyricsFile(const std::string& path, const std::string& newName) {
  TRenameOutcome outcome;
  if (!IsLyricsFile(path)) {
    outcome.Result = TRenameResult::NotLyricsFile;
    return outcome;
  }
  const std::string folder = ExtractFilePath(path);
  const std::string ext = ExtractFileExt(path);
  outcome.Check = CheckNewName(folder, newName, ext);
  if (outcome.Check != TNameCheck::Ok) {
    outcome.Result = TRenameResult::Refused;
    return outcome;
  }
  // The extension keeps its dot and letter case: a.LRC renamed to b becomes b.LRC.
  const std::string target = folder + newName + ext;
  // A change of letter case only names the same file.
  const bool sameFile = LowerAscii(target) == LowerAscii(path);
  // Renaming song.lrc to Song finds its own file under the target name, so that case skips the
  // check.
  if (!sameFile && GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    outcome.Result = TRenameResult::Exists;
    return outcome;
  }
  // Without MOVEFILE_REPLACE_EXISTING the move itself refuses a name taken
  // meanwhile.
  if (!MoveFileExA(path.c_str(), target.c_str(), 0)) {
    outcome.Result = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS
                         ? TRenameResult::Exists
                         : TRenameResult::Failed;
    return outcome;
  }
  outcome.Result = TRenameResult::Renamed;
  outcome.NewPath = target;
  return outcome;
}
