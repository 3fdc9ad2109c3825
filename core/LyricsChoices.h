#pragma once
// The user's own choices of lyrics for a song: a download from the download
// dialog, a change of its links in the association dialog. An automatic
// lookup whose answer comes after such a choice leaves the song's lyrics
// alone. Platform-free; user-interface thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TLyricsChoices {
 public:
  // A mark to hand to ChosenSince later.
  uint64_t Mark() const { return count_; }
  // The user chose lyrics for `song` (its file name) just now.
  void Chosen(const std::string& song);
  // True when the user chose lyrics for `song` after `mark` was taken. A song
  // whose choice was forgotten since counts as chosen.
  bool ChosenSince(const std::string& song, uint64_t mark) const;

  static constexpr size_t kKept = 64;  // songs remembered: those chosen last

 private:
  uint64_t count_ = 0;
  uint64_t forgotten_ = 0;  // the latest choice no longer remembered
  std::vector<std::pair<std::string, uint64_t>> last_;  // each song's latest choice
};
