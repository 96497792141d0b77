/*
 * Writes real files into a fresh temporary folder and checks the refusal, name and number of
 * answers that reading each path gives.
 */
#include "flow/card_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Each way a card file cannot be read is said with its name and its reason.
TEST(CardFile, WhatCannotBeReadIsRefusedWithItsReason) {
  // mkdtemp writes the folder's name over the six X's in place, so it needs a writable string, not
  // a literal.
  std::string pattern = ::testing::TempDir() + "gallo-card-XXXXXX";
  const std::string folder = mkdtemp(pattern.data());
  const std::string card = folder + "/card.txt";
  std::ofstream(card, std::ios::binary)
      << "# a card\nnumber\trace\thorse\tquestion\tanswer\n1\t\t\tTrack?\t\"Aqueduct\"\n";
  const std::string large = folder + "/large.txt";
  std::ofstream(large, std::ios::binary) << "";
  // Sets the length to 16 MiB plus one byte, 16777217, just past largestCard, without writing that
  // much content.
  ASSERT_EQ(truncate(large.c_str(), (off_t{16} << 20) + 1), 0);
  struct Case {
    std::string path;
    std::string refusal;
  } cases[] = {
      {card, ""},
      {folder + "/none", "gallopometer: " + folder + "/none: No such file or directory"},
      {folder, "gallopometer: " + folder + ": Is a directory"},
      {large, "gallopometer: " + large + ": too large for a card"},
  };
  for (const Case& c : cases) {
    CardFile read = readCardFile(c.path);
    EXPECT_EQ(read.refusal, c.refusal) << c.path;
    EXPECT_EQ(read.name, c.path);
    EXPECT_EQ(read.answers.size(), c.refusal.empty() ? 1u : 0u) << c.path;
  }
  std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace
