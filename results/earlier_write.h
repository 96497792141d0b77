#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How a race's rows go to the results file: once, or again from answers changed since (--back,
// --change), in place of their earlier rows or following them.
enum class RowsWrite : uint8_t { once, againInPlace, againBelow };

// What the journal of a run taken up says of one of the card's results tables: nothing (a run
// that took up none), no mark of it, that it was written, or that its write began and was not
// marked written (a stop came between). `again`: the answers that made those rows were dropped
// (--back) or changed (--change) since, and the table is written again.
struct EarlierWrite {
  enum Kind { none, unmarked, written, begun } kind = none;
  bool again = false;
  std::optional<uint64_t> fileSize;       // the file's size when its write began, where noted
  std::optional<std::string> rows;        // the rows it wrote, where known
  RowsWrite writtenAs = RowsWrite::once;  // how the run taken up wrote them
};
