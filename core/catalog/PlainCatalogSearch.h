/*
 * Records cuts the four byte strings into records that own their texts, and Search walks that list
 * up to twice. The first walk compares the query with the parts Normalise splits off at brackets;
 * the second, by containment, runs only if the first found nothing. Hits keep the order of the
 * list, and no state outlives a call.
 */
#pragma once
// The catalogue search exactly as its rules read: every record trimmed,
// lower-cased and split at its brackets afresh, by the plain text helpers,
// with no preparation and no shortcuts. The tests and a fuzz target hold the
// reader's prepared search against it. Header-only; not part of the plug-in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/LowerCase.h"
#include "core/Records.h"
#include "core/StringHelpers.h"
#include "core/Text.h"

namespace plain_catalog {

struct TRecordText {
  std::string Main;
  bool HasInner = false;
  std::string Inner;
};

// Brackets are located in x but cut out of lx, so lower-casing must keep every byte in its place.
// A full-width bracket counts only where no plain one of its kind exists. "abc(Live)" gives Main
// "abc" and Inner "live".
inline TRecordText Normalise(const std::string& x) {
  const size_t npos = std::string::npos;
  const std::string lx = AnsiLowerCase(x);
  size_t open = FindText(x, "("), openWidth = 1;
  if (open == npos) open = FindText(x, "\xA3\xA8"), openWidth = 2;  // "（"
  size_t close = FindText(x, ")"), closeWidth = 1;
  if (close == npos) close = FindText(x, "\xA3\xA9"), closeWidth = 2;  // "）"
  if (open == npos) return {lx, false, ""};
  const size_t from = open + openWidth;
  // With nothing before the bracket, Main is the text behind the closing one: "(Live)abc" gives
  // "abc".
  if (open == 0) {
    if (close == npos) return {lx.substr(openWidth), false, ""};
    return {TrimSpaces(lx.substr(close + closeWidth)), true,
            close >= from ? TrimSpaces(lx.substr(from, close - from)) : ""};
  }
  TRecordText t{TrimSpaces(lx.substr(0, open)), true, ""};
  if (close == npos) {
    // An unclosed bracket drops the last byte: "a(live" has size 6 and from 2, so Inner takes 3
    // bytes, "liv". The test keeps the unsigned length from wrapping.
    if (x.size() - 1 > from) t.Inner = TrimSpaces(lx.substr(from, x.size() - 1 - from));
  } else if (close > open) {
    t.Inner = TrimSpaces(lx.substr(from, close - from));
  }
  return t;
}

// An empty text is contained in nothing.
inline bool In(const std::string& needle, const std::string& hay) {
  return !needle.empty() && ContainsText(hay, needle);
}

// Little-endian; the caller ensures that four bytes exist at the position.
inline uint32_t Word(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

struct TRecord {
  int32_t Id;
  std::string Title, Singer, By;
};

// The whole records of the index, a record whose text reaches past its file
// left out.
inline std::vector<TRecord> Records(const std::string& index, const std::string& titles,
                                    const std::string& singers, const std::string& by) {
  std::vector<TRecord> records;
  // The size is tested first because the subtraction would wrap on a shorter index. With 59 bytes
  // only the record at 20 is read.
  for (size_t at = 20; index.size() >= 20 && at <= index.size() - 20; at += 20) {
    auto text = [&](const std::string& file, size_t field, std::string& out) {
      // In 64 bits the sum below cannot wrap; in 32 bits, 0xFFFFFFFF plus 1 would pass as 0.
      uint64_t offset = Word(index, at + field);
      uint64_t length = static_cast<unsigned char>(index[at + field + 4]);
      if (offset + length > file.size()) return false;
      out = file.substr(offset, length);
      return true;
    };
    TRecord r{static_cast<int32_t>(Word(index, at + 1)), "", "", ""};
    if (text(titles, 5, r.Title) && text(singers, 10, r.Singer) && text(by, 15, r.By))
      records.push_back(r);
  }
  return records;
}

inline std::vector<TSearchInfo> Search(const std::vector<TRecord>& records,
                                       const std::string& Title, const std::string& Singer,
                                       int& mode) {
  // Judged before trimming, so a title of blanks still counts as given.
  mode = !Title.empty() ? (!Singer.empty() ? 0 : 1) : 2;
  const std::string tl = AnsiLowerCase(Title), sl = AnsiLowerCase(Singer);
  const std::string tt = TrimSpaces(tl), st = TrimSpaces(sl);
  std::vector<TSearchInfo> hits;
  auto add = [&](const TRecord& r, const std::string& title, const std::string& singer) {
    hits.push_back({std::to_string(r.Id), title, singer, r.By});
  };

  for (const TRecord& r : records) {
    const std::string rt = TrimEx(r.Title, TrimBoth), rs = TrimEx(r.Singer, TrimBoth);
    if (mode == 2) {
      if (Normalise(rs).Main == st) add(r, r.Title, rs);
      continue;
    }
    // rt keeps its capitals while tt has none: "LIVE" fails here for the query "live" and is left
    // to the second walk.
    if (!In(tt, rt) && !In(rt, tt)) continue;
    const TRecordText t = Normalise(rt);
    bool hit = t.Main == tt || (t.HasInner && t.Inner == tt);
    if (mode == 0) hit = hit || Normalise(rs).Main == st;
    if (mode == 1) hit = hit || (In(rt, tt) && In(rs, tt));
    if (hit) add(r, rt, rs);
  }
  if (!hits.empty()) return hits;

  for (const TRecord& r : records) {
    const std::string rt = TrimEx(r.Title, TrimBoth), rs = TrimEx(r.Singer, TrimBoth);
    const std::string lt = AnsiLowerCase(rt), ls = AnsiLowerCase(rs);
    // For a query of one space tt is empty and matches nothing, yet tl is still found in "a b".
    const bool byTitle = In(tl, lt) || In(tt, lt), bySinger = In(sl, ls) || In(st, ls);
    if (mode == 0 && (byTitle || bySinger)) add(r, rt, rs);
    if (mode == 1 && byTitle) add(r, rt, r.Singer);
    if (mode == 2 && bySinger) add(r, r.Title, rs);
  }
  return hits;
}

}  // namespace plain_catalog
