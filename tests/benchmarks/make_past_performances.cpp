// Writes a day's past-performance file made by the tests' fixture builder, for the end-to-end
// scripts and the figures: make_past_performances RACES HORSES [--full] > FILE. With --full
// every field no rule reads holds a figure too, so that the file is as large as a bought day's
// (about 6 KB a horse). No real file is kept in the tree: the data is sold.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pastperf/file_reader.h"
#include "testing/past_performance_day.h"

namespace {

// The fields no rule reads, each given a figure of its own.
void fillUnread(std::vector<PastPerformanceLine>& lines) {
  std::vector<bool> read(fieldsPerLine + 1, false);
  for (const FieldRead& field : fieldsRead()) {
    for (int block = 0; block < field.blocks; ++block) read.at(field.field + block) = true;
  }
  for (PastPerformanceLine& line : lines) {
    for (int number = 1; number <= fieldsPerLine; ++number) {
      if (!read[number]) line.set(bare(number, std::to_string(number % 97) + ".5"));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string_view(argv[3]) != "--full")) {
    std::fputs("usage: make_past_performances RACES HORSES [--full]\n", stderr);
    return 2;
  }
  int races = std::atoi(argv[1]);
  int horses = std::atoi(argv[2]);
  std::vector<PastPerformanceLine> lines = past_performance_day::dayLines(races, horses);
  if (argc == 4) fillUnread(lines);
  std::string file = pastPerformanceFile(lines);
  return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() ? 0 : 1;
}
