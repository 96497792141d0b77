// What one answer costs the key journal on the disk: the writes of its keys, one per key, and
// the fdatasync of the Enter that takes it, through the program's own journal files.
// Prints tab-separated figures (name, "program", value) for scripts/figures.
// Usage: journal_sync_benchmark FOLDER [ANSWERS]   (FOLDER is made, used and removed)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "journal/journal_format.h"
#include "journal/posix/posix_journal_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [ANSWERS]\n", argv[0]);
    return 2;
  }
  const std::string folderPath = argv[1];
  const int answers = argc > 2 ? std::atoi(argv[2]) : 200;
  auto folder = openJournalFolder(folderPath);
  if (std::string why = folder->create(encodeHeader({journalFormat, "1.3", "now", {}, {}}), false);
      !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  // A horse's name: eight keys, then Enter.
  const std::string name = "Aqueduct";
  std::vector<double> writes;
  std::vector<double> syncs;
  for (int answer = 0; answer < answers; ++answer) {
    Clock::time_point start = Clock::now();
    for (char c : name)
      folder->append(encodeKey({charKey(static_cast<uint8_t>(c)), KeyUse::typed}));
    folder->append(encodeKey({charKey(keycode::enter), KeyUse::answered}));
    writes.push_back(msSince(start));
    start = Clock::now();
    folder->sync();
    syncs.push_back(msSince(start));
  }
  folder->removeOwn();
  std::system(("rmdir '" + folderPath + "'").c_str());
  std::printf("answer_sync_median_ms\tprogram\t%.4f\n", quantile(syncs, 0.5));
  std::printf("answer_sync_p90_ms\tprogram\t%.4f\n", quantile(syncs, 0.9));
  std::printf("answer_writes_median_ms\tprogram\t%.4f\n", quantile(writes, 0.5));
  std::printf("answer_sync_answers\tprogram\t%d\n", answers);
  return 0;
}
