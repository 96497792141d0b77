#include "testing/memory_journal_folder.h"

#include <algorithm>

std::string MemoryJournalFolder::create(std::string_view header, bool provisional) {
  if (!refusal.empty()) return refusal;
  ownName = "run" + std::to_string(++created) + ".journal";
  files.push_back({ownName, std::string(header), true, 0, provisional});
  return sync();
}

std::string MemoryJournalFolder::settle() {
  own()->provisional = false;
  step("settle");
  return {};
}

void MemoryJournalFolder::step(std::string_view what) {
  if (afterEach) afterEach(what);
}

void MemoryJournalFolder::powerCut() {
  std::erase_if(files, [](const File& file) { return file.provisional; });
  for (File& file : files) file.bytes.resize(std::min(file.bytes.size(), file.syncedSize));
  endOfProcess();
}

void MemoryJournalFolder::removeContinued(std::string_view name) {
  std::erase_if(files, [&](const File& file) { return file.name == name && !file.held; });
  step("remove the journal continued");
}

std::string MemoryJournalFolder::append(std::string_view bytes) {
  ++writes;
  if (failAt > 0 && writes >= failAt) return "No space left on device";
  own()->bytes.append(bytes);
  step("write");
  return {};
}

std::string MemoryJournalFolder::sync() {
  ++syncs;
  own()->syncedSize = own()->bytes.size();
  step("sync");
  return {};
}

std::string MemoryJournalFolder::cutTo(uint64_t size) {
  own()->bytes.resize(std::min<std::size_t>(own()->bytes.size(), size));
  step("cut");
  return {};
}

void MemoryJournalFolder::removeOwn() {
  std::erase_if(files, [&](const File& file) { return file.name == ownName; });
  ownName.clear();
  step("remove its own");
}

JournalFolder::Taken MemoryJournalFolder::takeNewest() {
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    if (file->held || file->provisional) continue;
    file->held = true;
    takenName = file->name;
    return {file->name, file->name, file->bytes, {}};
  }
  return {};
}

void MemoryJournalFolder::removeTaken() {
  std::erase_if(files, [&](const File& file) { return file.name == takenName; });
  takenName.clear();
  step("remove the journal taken up");
}

// A journal passed over stays held until the process ends, so no later look takes it.
void MemoryJournalFolder::passOver(bool remove) {
  if (remove) removeTaken();
  takenName.clear();
}

void MemoryJournalFolder::endOfProcess() {
  for (File& file : files) file.held = false;
  ownName.clear();
  takenName.clear();
}

MemoryJournalFolder::File* MemoryJournalFolder::own() {
  for (File& file : files) {
    if (file.name == ownName) return &file;
  }
  static File nowhere;
  return &nowhere;
}

const MemoryJournalFolder::File* MemoryJournalFolder::find(std::string_view name) const {
  for (const File& file : files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}
