#pragma once

#include <string>
#include <string_view>

#include "results/append_file.h"

// A file in memory that is only added to; it can be made to refuse every write.
class MemoryAppendFile final : public AppendFile {
 public:
  bool isEmpty() override { return bytes.empty(); }
  std::string append(std::string_view added) override {
    ++writes;
    if (!refusal.empty()) return refusal;
    bytes.append(added);
    return {};
  }

  std::string bytes;
  std::string refusal;  // when set, every write fails with it
  int writes = 0;
};
