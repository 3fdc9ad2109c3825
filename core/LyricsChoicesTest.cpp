/*
 * Checks that a choice counts for its own song and only after the mark, and what happens once more
 * than kKept songs were chosen.
 */
#include "core/LyricsChoices.h"

#include <string>

#include <gtest/gtest.h>

TEST(LyricsChoices, AChoiceCountsOnlyForItsSongAndAfterTheMark) {
  TLyricsChoices choices;
  const uint64_t before = choices.Mark();
  EXPECT_FALSE(choices.ChosenSince("a.mp3", before));
  choices.Chosen("a.mp3");
  EXPECT_TRUE(choices.ChosenSince("a.mp3", before));
  EXPECT_FALSE(choices.ChosenSince("b.mp3", before));
  EXPECT_FALSE(choices.ChosenSince("A.MP3", before)) << "the song's name as the player gave it";
  const uint64_t after = choices.Mark();
  EXPECT_FALSE(choices.ChosenSince("a.mp3", after));
  choices.Chosen("b.mp3");
  EXPECT_FALSE(choices.ChosenSince("a.mp3", after));
  choices.Chosen("a.mp3");
  EXPECT_TRUE(choices.ChosenSince("a.mp3", after));
}

TEST(LyricsChoices, ASongNoLongerRememberedCountsAsChosen) {
  TLyricsChoices choices;
  choices.Chosen("old.mp3");
  const uint64_t mark = choices.Mark();
  // The last of these 64 pushes out old.mp3, whose serial 1 equals the mark and so is not after
  // it. One more choice pushes out song0 with serial 2, which is.
  for (size_t i = 0; i < TLyricsChoices::kKept; ++i) choices.Chosen("song" + std::to_string(i));
  // old.mp3 was chosen before the mark, but it is forgotten and a forgotten
  // choice came after the mark: the safe answer.
  choices.Chosen("one more.mp3");
  EXPECT_TRUE(choices.ChosenSince("never.mp3", mark));
  EXPECT_FALSE(choices.ChosenSince("never.mp3", choices.Mark()));
  // Still remembered, with its own serial 7.
  EXPECT_TRUE(choices.ChosenSince("song5", mark));
}
