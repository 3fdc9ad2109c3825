#include "core/FileBytes.h"

#include <utility>

TFileBytes::TFileBytes(std::string bytes)
    : owned_(std::move(bytes)), data_(owned_.data()), size_(owned_.size()) {}

TFileBytes::~TFileBytes() { Release(); }

TFileBytes::TFileBytes(TFileBytes&& other) noexcept { Take(other); }

TFileBytes& TFileBytes::operator=(TFileBytes&& other) noexcept {
  if (this != &other) {
    Release();
    Take(other);
  }
  return *this;
}

void TFileBytes::Take(TFileBytes& other) noexcept {
  owned_ = std::move(other.owned_);
  view_ = std::exchange(other.view_, nullptr);
  file_ = std::exchange(other.file_, nullptr);
  size_ = std::exchange(other.size_, 0);
  // Bytes held in a string may move with it (a short one lies inside it).
  data_ = view_ ? other.data_ : owned_.data();
  other.owned_.clear();
  other.data_ = other.owned_.data();
}
