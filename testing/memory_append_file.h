#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "results/append_file.h"

// A file in memory that is only added to; it can be made to refuse every write, or one.
class MemoryAppendFile final : public AppendFile {
 public:
  bool isEmpty() override { return bytes.empty(); }
  uint64_t size() override { return bytes.size(); }
  std::string readFrom(uint64_t offset, std::size_t most) override {
    return offset < bytes.size() ? bytes.substr(offset, most) : std::string();
  }
  std::string append(std::string_view added) override {
    ++writes;
    if (!refusal.empty()) return refusal;
    if (writes == failingWrite) return "No space left on device";
    if (onAppend) onAppend(added);
    bytes.append(added);
    if (afterEach) afterEach("write the rows");
    return {};
  }
  std::string cutBack(uint64_t size) override {
    if (size < bytes.size()) bytes.resize(size);
    if (afterEach) afterEach("cut the rows back");
    return {};
  }

  std::string bytes;
  std::string refusal;   // when set, every write fails with it
  int failingWrite = 0;  // the write, counted from 1, that fails alone
  int writes = 0;
  // Called with the bytes of each write about to be made.
  std::function<void(std::string_view)> onAppend;
  // Called after each write or cut, each put on the disk at once.
  std::function<void(std::string_view step)> afterEach;
};
