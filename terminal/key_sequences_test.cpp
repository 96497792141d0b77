/*
 * Checks how sequenceCode treats overlapping sequences and that defineSequence replaces an entry.
 */
#include "terminal/key_sequences.h"

#include <gtest/gtest.h>

namespace {

TEST(KeySequences, ASequenceInTheWayOfAnotherHasNoCodeOfItsOwn) {
  const KeySequences sequences = {{"\x1b[1~", 3}, {"\x1b[A", 4}};
  struct Case {
    const char* bytes;
    int code;
  };
  // ESC [1 starts the sequence with code 3 and ESC [1~x goes on from it, so both give -1; ESC [B
  // merely shares a beginning.
  const Case cases[] = {{"\x1b[A", 4}, {"\x1b[B", 0},    {"\x1b[1", -1},
                        {"\x1b[", -1}, {"\x1b[1~x", -1}, {"\x1bOA", 0}};
  for (const Case& c : cases) EXPECT_EQ(sequenceCode(sequences, c.bytes), c.code) << c.bytes;
}

TEST(KeySequences, ADefinitionReplacesTheEarlierOne) {
  KeySequences sequences = {{"\x1b[A", 4}};
  defineSequence(sequences, "\x1b[A", 9);
  EXPECT_EQ(sequenceCode(sequences, "\x1b[A"), 9);
  EXPECT_EQ(sequences.size(), 1u);
}

}  // namespace
