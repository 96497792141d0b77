#include "results/posix/posix_append_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ResultsFiles : ::testing::Test {
  ResultsFiles() {
    std::string pattern = ::testing::TempDir() + "gallo-results-XXXXXX";
    folder = mkdtemp(pattern.data());
  }
  ~ResultsFiles() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder;
};

TEST_F(ResultsFiles, ANewFileIsMadeAndOnlyEverAddedTo) {
  const std::string path = folder + "/day.csv";
  std::string error;
  auto file = openAppendFile(path, error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->isEmpty());
  EXPECT_EQ(file->append("a,b\r\n"), "");
  EXPECT_FALSE(file->isEmpty());
  file.reset();
  file = openAppendFile(path, error);
  EXPECT_EQ(file->append("c,d\r\n"), "");
  EXPECT_EQ(contents(path), "a,b\r\nc,d\r\n");
}

TEST_F(ResultsFiles, WhatCannotBeOpenedForAppendingIsRefusedWithTheReason) {
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {folder + "/no/such/day.csv",
       "cannot open '" + folder + "/no/such/day.csv' for appending: No such file or directory"},
      {folder, "cannot open '" + folder + "' for appending: Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(openAppendFile(c.path, error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ResultsFile, AFullDiskFailsTheWriteWithItsReason) {
  std::string error;
  auto file = openAppendFile("/dev/full", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->append("track,date\r\n"), "No space left on device");
}

}  // namespace
