#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it. Header-only and platform-free (std::filesystem), for
// the tests that also run natively.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

class TScratchFolder {
 public:
  TScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("oruma-test-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  // The folder, with a trailing separator.
  std::string Folder() const { return path_.string() + "/"; }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  // Writes bytes to a file in the folder and gives its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return Path(name);
  }

 private:
  std::filesystem::path path_;
};
