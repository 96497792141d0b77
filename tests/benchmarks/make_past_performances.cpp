// Writes a day's past-performance file made by the tests' fixture builder, for the end-to-end
// scripts and the figures: make_past_performances RACES HORSES > FILE. No real file is kept in
// the tree: the data is sold.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/past_performance_day.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_past_performances RACES HORSES\n", stderr);
    return 2;
  }
  int races = std::atoi(argv[1]);
  int horses = std::atoi(argv[2]);
  std::string file = pastPerformanceFile(past_performance_day::dayLines(races, horses));
  return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() ? 0 : 1;
}
