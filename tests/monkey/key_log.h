#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "console/key.h"
#include "tests/monkey/monkey_run.h"

// A run's plan and every key it pressed, as text: a header line, then the keys ("c65" for a
// character, "s72" for a special key by scan code). Lines of keys can be cut out by hand to make
// a failing run shorter, and the rest replayed.
struct KeyLog {
  RunPlan plan;
  std::vector<Key> keys;
};

void writeKeyLog(std::ostream& out, const KeyLog& log);
std::optional<KeyLog> readKeyLog(std::istream& in);
