#pragma once
// A fresh folder under %TEMP% for one test, removed with everything in it.
#include <windows.h>

#include <string>

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder, with a trailing "\".
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

  // Writes bytes to a file under the folder (making its folders); false on failure.
  bool Write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file under the folder ("" when missing).
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// Removes a folder tree; true when it is gone.
bool RemoveTree(const std::string& folder);
