/*
 * Numbers choices with one rising counter, so comparing a song's serial with a mark tells which
 * came first.
 */
#include "core/LyricsChoices.h"

#include <algorithm>

void TLyricsChoices::Chosen(const std::string& song) {
  ++count_;
  auto found = std::find_if(last_.begin(), last_.end(),
                            [&](const auto& entry) { return entry.first == song; });
  if (found != last_.end()) {
    found->second = count_;
    return;
  }
  if (last_.size() >= kKept) {
    auto oldest = std::min_element(last_.begin(), last_.end(), [](const auto& a, const auto& b) {
      return a.second < b.second;
    });
    forgotten_ = std::max(forgotten_, oldest->second);
    last_.erase(oldest);
  }
  last_.emplace_back(song, count_);
}

bool TLyricsChoices::ChosenSince(const std::string& song, uint64_t mark) const {
  for (const auto& [chosen, serial] : last_)
    if (chosen == song) return serial > mark;
  // Any forgotten song may be the one asked for, so the highest forgotten serial answers for them
  // all.
  return forgotten_ > mark;
}
