#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "results/append_file.h"

// A results file in memory; it can be made to refuse every write, or one.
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
    if (onWrite) onWrite(added);
    bytes.append(added);
    if (afterEach) afterEach("write the rows");
    return {};
  }
  bool canWriteAnew() override { return !otherLinks; }
  std::string replace(uint64_t start, std::string_view before, std::string_view rows,
                      bool& replaced) override {
    ++writes;
    replaced = !otherLinks && bytes.compare(start, before.size(), before) == 0;
    if (!refusal.empty()) return refusal;
    if (replaced && onWrite) onWrite(rows);
    if (replaced) bytes.replace(start, before.size(), rows);
    if (replaced && afterEach) afterEach("write the file anew");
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
  bool otherLinks = false;  // the file has other hard links: it is never written anew
  // Called with the rows of each write about to be made, added or in place of others.
  std::function<void(std::string_view)> onWrite;
  // Called after each write or cut, each put on the disk at once.
  std::function<void(std::string_view step)> afterEach;
};
