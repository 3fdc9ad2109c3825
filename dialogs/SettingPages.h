#pragma once
// The settings dialog's pages: one row per page (its tree text, its level and
// whether it gets a tree node, its group box and caption), and the tree built
// from them. Platform-free. The texts are UTF-8 in the source and reach the
// windows tree as GBK through the compiler; nothing here compares them.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kSettingPageCount = 12;

struct TSettingPageRow {
  const char* Caption;     // tree text
  int Level;               // 0 top-level, 1 child of the last top-level node above
  bool InTree;             // the page gets a node
  const char* BoxName;     // its group box
  const char* BoxCaption;  // the group box's caption
};

extern const TSettingPageRow SettingPageRows[kSettingPageCount];

// The record attached to a tree node.
struct TOptionSet {
  std::string Caption;
  int Level = 0;
  uint8_t PageIndex = 0;
  int Parent = -1;  // index of the parent node, -1 for a top-level node
};

// The nodes in tree order: rows 0..11 that have a node, each child after its
// top-level node.
std::vector<TOptionSet> BuildOptionSetNodes();

// The node whose page is pageIndex, or -1 (a page without a node).
int NodeOfPage(const std::vector<TOptionSet>& nodes, int pageIndex);
