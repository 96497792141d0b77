// What one race's write costs on a results file of a year of cards (30,000 rows), through the
// program's own results file: rows added at its end (opened by its path, locked, checked, written
// and synced), the same race's rows written again in place of its earlier ones (the file written
// anew beside it, synced, renamed over it and its folder synced), and a race without a mark in a
// run taken up looked for among the file's rows. Prints tab-separated figures (name, "program",
// value) for scripts/figures.
// Usage: results_write_benchmark FOLDER [WRITES]   (FOLDER is made, used and removed)

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "results/posix/posix_append_file.h"
#include "results/results_csv.h"
#include "results/rows_in_file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int yearOfRows = 30000;
constexpr int horsesInARace = 12;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

std::string race(int number, int points) {
  std::string rows;
  for (int horse = 1; horse <= horsesInARace; ++horse) {
    rows += "Aqueduct,\"Jan 5, 2027\"," + std::to_string(number) + ",8,Horse " +
            std::to_string(horse) + "," + std::to_string(points) + ",0,6,0,U\r\n";
  }
  return rows;
}

void print(const char* name, const std::vector<double>& times) {
  std::printf("%s_median_ms\tprogram\t%.3f\n", name, quantile(times, 0.5));
  std::printf("%s_p90_ms\tprogram\t%.3f\n", name, quantile(times, 0.9));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [WRITES]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const int writes = argc > 2 ? std::atoi(argv[2]) : 30;
  mkdir(folder.c_str(), 0700);
  const std::string path = folder + "/year.csv";
  std::string bytes = resultsCsvHeader();
  for (int number = 1; number * horsesInARace <= yearOfRows; ++number) {
    bytes += race(number % 100, 20);
  }
  const std::string middle = race(1000, 20);
  const uint64_t middleAt = bytes.size() / 2;
  bytes.insert(bytes.rfind('\n', middleAt) + 1, middle);
  std::ofstream(path, std::ios::binary) << bytes;

  std::string error;
  auto file = openAppendFile(path, resultsCsvHeader(), error);
  if (!file) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<double> appends;
  std::vector<double> rewrites;
  std::vector<double> looks;
  std::string earlier = middle;
  // The whole file as it stands, or empty where it cannot be read (the write then fails).
  auto wholeFile = [&file] {
    uint64_t size = 0;
    std::string bytes;
    if (!file->size(size)) file->readFrom(0, size, bytes);
    return bytes;
  };
  for (int i = 0; i < writes; ++i) {
    Clock::time_point start = Clock::now();
    std::string whole = wholeFile();
    bool found = findRows(whole, 0, race(2000 + i, 20)).has_value();
    looks.push_back(msSince(start));

    start = Clock::now();
    FileError why = found ? FileError::because("", "found") : file->append(race(2000 + i, 20));
    appends.push_back(msSince(start));

    start = Clock::now();
    whole = wholeFile();
    std::optional<RowsSpan> stale = findRows(whole, middleAt / 2, earlier);
    std::string corrected = race(1000, 21 + i % 2);
    Rewrite rewrite;
    if (!why && stale) {
      rewrite = file->replace(stale->start, whole.substr(stale->start, stale->end - stale->start),
                              corrected);
      why = rewrite.error;
    }
    rewrites.push_back(msSince(start));
    if (why || !rewrite.replaced) {
      std::fprintf(stderr, "write %d: %s\n", i, why ? why.message().c_str() : "not replaced");
      return 1;
    }
    earlier = corrected;
  }
  std::remove(path.c_str());
  std::system(("rm -rf '" + folder + "'").c_str());
  std::printf("results_rows\tprogram\t%d\n", yearOfRows);
  std::printf("results_writes\tprogram\t%d\n", writes);
  print("race_append", appends);
  print("race_rewrite", rewrites);
  print("race_look", looks);
  return 0;
}
