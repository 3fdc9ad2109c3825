#include "dialogs/LinkRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every change as one line; AddLink hands out the keys it is given.
class TFakeStore : public TLinkStore {
 public:
  std::vector<std::string> Log;
  // Handed out from the front, one for each AddLink call.
  std::vector<std::string> NewKeys;

  void DemoteFirstLink(const std::string& section) override { Log.push_back("demote " + section); }
  void SetLinkKind(const std::string& section, const std::string& key, const std::string& file,
                   int32_t kind) override {
    Log.push_back("kind " + section + " " + key + " " + file + " " + std::to_string(kind));
  }
  std::string AddLink(const std::string& section, const std::string& file,
                      int32_t kind) override {
    Log.push_back("add " + section + " " + file + " " + std::to_string(kind));
    // An empty key is how a store reports that nothing could be written; a test gets this failure
    // by queueing no key.
    if (NewKeys.empty()) return {};
    std::string key = NewKeys.front();
    NewKeys.erase(NewKeys.begin());
    return key;
  }
  void UnlinkAll(const std::string& section) override { Log.push_back("unlink " + section); }
  void DeleteLink(const std::string& section, const std::string& key) override {
    Log.push_back("delete " + section + " " + key);
  }
  void SetLinkFile(const std::string& section, const std::string& key,
                   const std::string& file) override {
    Log.push_back("file " + section + " " + key + " " + file);
  }
};

using TLog = std::vector<std::string>;

// "a+" is the row of file a with its box set, "a-" with its box cleared.
std::vector<std::string> Shown(const TLinkRows& rows) {
  std::vector<std::string> shown;
  for (const TLinkRow& row : rows.Rows())
    shown.push_back(row.Record.FileName + (row.Checked ? "+" : "-"));
  return shown;
}

// The finder's list for the song of section s1: first link a, links b and c,
// a file d beside the song, an unlinked entry e, a file f in a search folder.
std::vector<TLinkList> FinderList() {
  // Kind 1 records have a key in the file. The "dp" and "sp" values of kinds 2 and 3 are source
  // codes, so these two rows have no link to change.
  return {{1, "s1", "fl1", "a"},      {1, "s1", "lk2", "b"}, {1, "s1", "lk3", "c"},
          {2, "s1", "dp10011", "d"},  {1, "s1", "ul4", "e"}, {3, "s1", "sp10011", "f"}};
}

}  // namespace

TEST(LinkRows, RowsFollowTheListWithFirstLinkAndLinksChecked) {
  TLinkRows rows;
  rows.Fill(FinderList(), "s1");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"a+", "b+", "c+", "d-", "e-", "f-"}));
  EXPECT_EQ(rows.Section(), "s1");
}

TEST(LinkRows, AFirstLinkIsPutOnTopAndShortKeysGetNoRow) {
  TLinkRows rows;
  // "FL9" comes third but moves to the top, and the capitals do not matter. "ul" and "lk" are
  // prefixes with nothing behind them, so x and y get no row.
  rows.Fill({{2, "s1", "dp10011", "d"}, {1, "s1", "ul", "x"}, {1, "s1", "FL9", "a"},
             {1, "s1", "lk", "y"}, {1, "s1", "UL4", "e"}},
            "s1");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"a+", "d-", "e-"}));
}

namespace {

// One change of a check box: the record before, the new state of the box, and what must be
// written, stored in the row and shown.
struct TCheckCase {
  const char* name;
  TLinkList before;
  bool checked;        // the box as the user left it
  TLog writes;         // the changes to Link.db
  TLinkList after;     // the row's record afterwards
  bool shown;          // the mark the row shows afterwards
};

const TCheckCase kChecks[] = {
    {"unlinked, set", {1, "s1", "ul5", "p"}, true, {"kind s1 ul5 p 2"}, {1, "s1", "lk5", "p"}, true},
    {"unlinked, cleared", {1, "s1", "ul5", "p"}, false, {}, {1, "s1", "ul5", "p"}, false},
    {"linked, set", {1, "s1", "lk5", "p"}, true, {}, {1, "s1", "lk5", "p"}, true},
    {"linked, cleared", {1, "s1", "lk5", "p"}, false, {"kind s1 lk5 p 3"}, {1, "s1", "ul5", "p"},
     false},
    // the first link stays stored, and its box shows it
    {"first link, cleared", {1, "s1", "fl5", "p"}, false, {}, {1, "s1", "fl5", "p"}, true},
    {"first link in capitals, cleared", {1, "s1", "FL5", "p"}, false, {}, {1, "s1", "FL5", "p"},
     true},
    {"first link, set", {1, "s1", "fl5", "p"}, true, {}, {1, "s1", "fl5", "p"}, true},
    {"folder file, set", {2, "s1", "dp10011", "p"}, true, {"add s1 p 2"}, {1, "s1", "lk7", "p"},
     true},
    {"folder file, cleared", {2, "s1", "dp10011", "p"}, false, {}, {2, "s1", "dp10011", "p"},
     false},
    {"search-folder file, set", {3, "s1", "sp20011", "p"}, true, {"add s1 p 2"},
     {1, "s1", "lk7", "p"}, true},
    {"a row of another section writes there", {1, "old9", "lk5", "p"}, false,
     {"kind old9 lk5 p 3"}, {1, "old9", "ul5", "p"}, false},
};

}  // namespace

TEST(LinkRows, CheckTransitions) {
  for (const TCheckCase& c : kChecks) {
    TLinkRows rows;
    rows.Fill({c.before}, "s1");
    TFakeStore store;
    // Only the cases that link a folder file use this key; the others leave it in the queue.
    store.NewKeys = {"lk7"};
    EXPECT_EQ(rows.ChangeCheck(0, c.checked, store), c.shown) << c.name;
    EXPECT_EQ(store.Log, c.writes) << c.name;
    const TLinkList& r = rows.Rows()[0].Record;
    EXPECT_EQ(r.Kind, c.after.Kind) << c.name;
    EXPECT_EQ(r.Key, c.after.Key) << c.name;
    EXPECT_EQ(r.Section, c.after.Section) << c.name;
    // The returned mark and the mark kept in the row must agree.
    EXPECT_EQ(rows.Rows()[0].Checked, c.shown) << c.name;
  }
}

TEST(LinkRows, AFailedLinkWriteLeavesTheBoxClear) {
  TLinkRows rows;
  rows.Fill({{2, "s1", "dp10011", "p"}}, "s1");
  TFakeStore store;  // hands out no key
  // The row keeps its old mark and its folder record, so the user can try again.
  EXPECT_FALSE(rows.ChangeCheck(0, true, store));
  EXPECT_EQ(rows.Rows()[0].Record.Kind, 2);
  EXPECT_EQ(rows.Rows()[0].Record.Key, "dp10011");
}

TEST(LinkRows, MakingARowFirstDemotesTheOldFirstLink) {
  TLinkRows rows;
  rows.Fill(FinderList(), "s1");
  TFakeStore store;
  store.NewKeys = {"fl8"};
  // Row d has no key yet, so it is added as a new link and takes "fl8". The old top row goes from
  // "fl1" to "lk1" in memory, to match the demotion in the file.
  rows.MakeFirst(3, store);  // d, found beside the song
  EXPECT_EQ(store.Log, (TLog{"demote s1", "add s1 d 1"}));
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"d+", "a+", "b+", "c+", "e-", "f-"}));
  EXPECT_EQ(rows.Rows()[0].Record.Key, "fl8");
  EXPECT_EQ(rows.Rows()[1].Record.Key, "lk1");

  store.Log.clear();
  // After the first move the order is d a b c e f, so index 4 is e. It already has a key, so only
  // its prefix changes, from "ul4" to "fl4", and nothing is added.
  rows.MakeFirst(4, store);  // e, unlinked
  EXPECT_EQ(store.Log, (TLog{"demote s1", "kind s1 ul4 e 1"}));
  EXPECT_EQ(rows.Rows()[0].Record.Key, "fl4");
  EXPECT_EQ(rows.Rows()[1].Record.Key, "lk8");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"e+", "d+", "a+", "b+", "c+", "f-"}));

  store.Log.clear();
  // The top row is already the first link, so not even a demotion may be written.
  rows.MakeFirst(0, store);
  EXPECT_TRUE(store.Log.empty());
}

TEST(LinkRows, AChosenFileBecomesTheFirstLink) {
  TLinkRows rows;
  rows.Fill(FinderList(), "s1");
  TFakeStore store;
  // Paths are compared without regard to case, so "A" is the file a of the top row.
  EXPECT_FALSE(rows.LinkChosenFile("A", store));  // already the top row
  EXPECT_TRUE(store.Log.empty());

  // "C" matches row c, which has the key "lk3", so the link is promoted and no second one is added
  // for the same file.
  EXPECT_TRUE(rows.LinkChosenFile("C", store));  // a row further down
  EXPECT_EQ(store.Log, (TLog{"demote s1", "kind s1 lk3 c 1"}));
  EXPECT_EQ(Shown(rows).front(), "c+");

  store.Log.clear();
  store.NewKeys = {"fl9"};
  EXPECT_TRUE(rows.LinkChosenFile("new.lrc", store));  // no row has it
  EXPECT_EQ(store.Log, (TLog{"demote s1", "add s1 new.lrc 1"}));
  const TLinkList& top = rows.Rows()[0].Record;
  // A new row takes its section from the one given to Fill, since no record exists to supply it.
  EXPECT_EQ((std::vector<std::string>{top.Section, top.Key, top.FileName}),
            (std::vector<std::string>{"s1", "fl9", "new.lrc"}));
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"new.lrc+", "c+", "a+", "b+", "d-", "e-", "f-"}));
}

TEST(LinkRows, EveryRowWithTheChosenFileIsPromotedInTurnToTheEndOfTheList) {
  TLinkRows rows;
  // The file p is both linked and found in a folder (in other letter case).
  rows.Fill({{1, "s1", "fl1", "a"}, {1, "s1", "lk2", "p"}, {2, "s1", "dp10011", "x"},
             {2, "s1", "dp10012", "P"}},
            "s1");
  TFakeStore store;
  store.NewKeys = {"fl9"};
  EXPECT_TRUE(rows.LinkChosenFile("p", store));
  EXPECT_EQ(store.Log, (TLog{"demote s1", "kind s1 lk2 p 1", "demote s1", "add s1 P 1"}));
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"P+", "p+", "a+", "x-"}));
  EXPECT_EQ(rows.Rows()[0].Record.Key, "fl9");
  EXPECT_EQ(rows.Rows()[1].Record.Key, "lk2");

  // The top row has it: nothing changes, whatever rows further down hold.
  store.Log.clear();
  EXPECT_FALSE(rows.LinkChosenFile("P", store));
  EXPECT_TRUE(store.Log.empty());
}

TEST(LinkRows, AChosenFileForASongWithoutCandidatesIsLinkedWithNothingToDemote) {
  TLinkRows rows;
  rows.Fill({}, "mysong42");
  TFakeStore store;
  store.NewKeys = {"fl3"};
  EXPECT_TRUE(rows.LinkChosenFile("x.lrc", store));
  // No demotion is logged, because there is no top row to demote.
  EXPECT_EQ(store.Log, (TLog{"add mysong42 x.lrc 1"}));
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"x.lrc+"}));
}

TEST(LinkRows, ADeletedFileTakesItsLinkAlong) {
  TLinkRows rows;
  rows.Fill(FinderList(), "s1");
  TFakeStore store;
  rows.RemoveDeleted(1, store);  // b, a link
  // Removing b moved the later rows up by one, so d is now at index 2, not 3.
  rows.RemoveDeleted(2, store);  // d, found beside the song: no key of the file
  EXPECT_EQ(store.Log, (TLog{"delete s1 lk2"}));
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"a+", "c+", "e-", "f-"}));
}

TEST(LinkRows, ARenamedFileKeepsItsLinkUnderTheNewName) {
  TLinkRows rows;
  rows.Fill(FinderList(), "s1");
  TFakeStore store;
  rows.FollowRename(1, "b2", store);
  // Row d has no link in the file, so only the name in the row changes and the log holds the
  // rename of b alone.
  rows.FollowRename(3, "d2", store);
  EXPECT_EQ(store.Log, (TLog{"file s1 lk2 b2"}));
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"a+", "b2+", "c+", "d2-", "e-", "f-"}));
  // The key stays the same, so the renamed file is still the same link.
  EXPECT_EQ(rows.Rows()[1].Record.Key, "lk2");
}
