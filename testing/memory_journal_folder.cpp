/*
 * Keeps a journal folder in memory as a file system with two states: what the running program sees
 * and what a power cut would leave. Paths lead to inode numbers and those to file nodes, so
 * several names and handles can share one node. Operations change the visible names and bytes;
 * `sync` copies a file's bytes to its durable side and `syncFolder` does the same for a folder's
 * names, and `powerCut` returns to those copies. File operations first pass through a counter that
 * can make them fail, and those that change something end by reporting their step.
 */
#include "testing/memory_journal_folder.h"

#include <algorithm>
#include <cerrno>
#include <tuple>

#include "files/posix_files.h"

namespace {

// Indexed by the numeric value of `Call`, so the order here must match the enum's; a call added
// there needs its name at the same place.
constexpr std::string_view stepNames[] = {
    "list", "status", "make a folder", "open",      "create",
    "hold", "read",   "write",         "take room", "cut",
    "sync", "link",   "rename",        "unlink",    "sync the folder",
};

FileStatus statusOf(const MemoryJournalFolder::File& file) {
  return {file.kind, file.owner, file.mode, file.bytes.size(), file.modified, 1, file.inode};
}

// The part after the last slash: "/a/b.txt" gives "b.txt".
std::string nameIn(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

// The root is put on disk at once: `reach` ends there, and `powerCut` keeps other names only when
// their folder was kept.
MemoryJournalFolder::MemoryJournalFolder() {
  uint64_t root = made({FileKind::folder, theUser, 0755, {}, {}, clock_, 0}, "/");
  onDisk_["/"] = root;
}

// Each reading moves the clock on by a millisecond, so two changes in a row never carry the same
// time and sorting by time gives their order. At 999000000 nanoseconds the next reading carries
// into the seconds.
FileTime MemoryJournalFolder::now() {
  clock_.nanoseconds += 1000000;
  if (clock_.nanoseconds >= 1000000000) clock_ = {clock_.seconds + 1, 0};
  return clock_;
}

// Counts the call even when it is about to fail. With a failure set from 3, calls 1 and 2 pass and
// the third and later ones fail. Operations ask this before touching anything, so an injected
// failure leaves the files as they were.
FileError MemoryJournalFolder::failure(Call call, std::string_view context) {
  int count = ++calls_[call];
  auto failing = failures_.find(call);
  if (failing == failures_.end() || count < failing->second.from) return {};
  return FileError::fromErrno(context, failing->second.error);
}

// Called last in an operation, when the state is complete, so `afterEach` may look at the files or
// cut the power there. Failed operations do not get this far.
void MemoryJournalFolder::changed(Call call) {
  if (afterEach) afterEach(stepNames[static_cast<int>(call)]);
}

// Whether the folder that would hold `path` is there.
FileError MemoryJournalFolder::reach(const std::string& path) const {
  // Ancestors are checked from the root down: for "/a/b/c", first "/a", then "/a/b". An error from
  // any of them is given again under the path first asked for.
  if (path == "/") return {};
  std::string parent = folderOf(path);
  if (FileError error = reach(parent)) return FileError::fromErrno(path, error.code());
  auto found = names_.find(parent);
  if (found == names_.end()) return FileError::fromErrno(path, ENOENT);
  if (nodes_.at(found->second).kind != FileKind::folder) return FileError::fromErrno(path, ENOTDIR);
  return {};
}

// Null for a handle that is not open. Nodes are never erased, so a handle still reaches its file
// after the name is unlinked or replaced.
MemoryJournalFolder::File* MemoryJournalFolder::node(Handle file) {
  auto open = opens_.find(file);
  return open == opens_.end() ? nullptr : &nodes_.at(open->second.inode);
}

// Gives the node a fresh inode number, whatever number it came with, and enters only the visible
// name; a caller that wants the name to outlast a power cut also puts the result in `onDisk_`.
uint64_t MemoryJournalFolder::made(File file, const std::string& path) {
  file.inode = nextInode_++;
  names_[path] = file.inode;
  nodes_[file.inode] = std::move(file);
  return names_[path];
}

MemoryJournalFolder::File* MemoryJournalFolder::find(const std::string& path) {
  auto found = names_.find(path);
  return found == names_.end() ? nullptr : &nodes_.at(found->second);
}

FileError MemoryJournalFolder::list(const std::string& folder, std::vector<FolderEntry>& entries) {
  if (FileError error = failure(Call::list, folder)) return error;
  if (FileError error = reach(folder)) return error;
  File* listed = find(folder);
  if (listed == nullptr) return FileError::fromErrno(folder, ENOENT);
  if (listed->kind != FileKind::folder) return FileError::fromErrno(folder, ENOTDIR);
  // Direct children only, appended to what `entries` already holds.
  for (const auto& [path, inode] : names_) {
    if (path != "/" && folderOf(path) == folder) {
      entries.push_back({nameIn(path), statusOf(nodes_.at(inode))});
    }
  }
  return {};
}

FileError MemoryJournalFolder::status(const std::string& path, FileStatus& status) {
  if (FileError error = failure(Call::status, path)) return error;
  if (FileError error = reach(path)) return error;
  File* found = find(path);
  if (found == nullptr) return FileError::fromErrno(path, ENOENT);
  status = statusOf(*found);
  return {};
}

FileError MemoryJournalFolder::status(Handle file, FileStatus& status) {
  if (FileError error = failure(Call::status, {})) return error;
  File* open = node(file);
  if (open == nullptr) return FileError::fromErrno({}, EBADF);
  status = statusOf(*open);
  return {};
}

FileError MemoryJournalFolder::makeFolder(const std::string& path, uint32_t mode) {
  if (FileError error = failure(Call::makeFolder, path)) return error;
  if (FileError error = reach(path)) return error;
  if (find(path) != nullptr) return FileError::fromErrno(path, EEXIST);
  // A new folder's name is durable at once, without `syncFolder`, unlike the name of a file made
  // by `createHeld`.
  onDisk_[path] = made({FileKind::folder, theUser, mode, {}, {}, now(), 0}, path);
  changed(Call::makeFolder);
  return {};
}

FileError MemoryJournalFolder::open(const std::string& path, Handle& file) {
  if (FileError error = failure(Call::open, path)) return error;
  if (FileError error = reach(path)) return error;
  File* found = find(path);
  if (found == nullptr) return FileError::fromErrno(path, ENOENT);
  // ELOOP is what open(2) gives for a symbolic link it was told not to follow. A folder can be
  // opened; it is `read` that refuses it.
  if (found->kind == FileKind::other) return FileError::fromErrno(path, ELOOP);
  file = nextHandle_++;
  opens_[file] = {found->inode, false};
  return {};
}

FileError MemoryJournalFolder::createHeld(const std::string& path, uint32_t mode, Handle& file) {
  if (FileError error = failure(Call::createHeld, path)) return error;
  if (FileError error = reach(path)) return error;
  if (find(path) != nullptr) return FileError::fromErrno(path, EEXIST);
  // Neither name nor bytes are durable yet: the name needs `syncFolder`, the bytes `sync`. With
  // the folder alone synced, a power cut leaves the file there but empty.
  uint64_t inode = made({FileKind::file, theUser, mode, {}, {}, now(), 0}, path);
  file = nextHandle_++;
  opens_[file] = {inode, true};
  changed(Call::createHeld);
  return {};
}

FileError MemoryJournalFolder::tryHold(Handle file) {
  if (FileError error = failure(Call::tryHold, {})) return error;
  auto open = opens_.find(file);
  if (open == opens_.end()) return FileError::fromErrno({}, EBADF);
  // Holds belong to handles, as with flock: a second handle on the same inode is refused even
  // within one program, while holding again through the same handle succeeds.
  for (const auto& [handle, other] : opens_) {
    if (handle != file && other.inode == open->second.inode && other.holds) {
      return FileError::fromErrno({}, EWOULDBLOCK);
    }
  }
  open->second.holds = true;
  return {};
}

// The hold is part of the handle's entry and goes with it; an unknown handle is ignored.
void MemoryJournalFolder::close(Handle file) { opens_.erase(file); }

FileError MemoryJournalFolder::read(Handle file, std::string& bytes, std::size_t largest,
                                    std::string_view tooLarge) {
  if (FileError error = failure(Call::read, {})) return error;
  File* open = node(file);
  if (open == nullptr) return FileError::fromErrno({}, EBADF);
  if (open->kind == FileKind::folder) return FileError::fromErrno({}, EISDIR);
  // A file of exactly `largest` bytes is still read. The check comes before the append, so a
  // refusal leaves `bytes` as it was.
  if (open->bytes.size() > largest) return FileError::because({}, tooLarge);
  bytes += open->bytes;
  return {};
}

FileError MemoryJournalFolder::append(Handle file, std::string_view bytes) {
  if (FileError error = failure(Call::append, {})) return error;
  File* open = node(file);
  if (open == nullptr) return FileError::fromErrno({}, EBADF);
  open->bytes += bytes;
  open->modified = now();
  changed(Call::append);
  return {};
}

// Only the handle is checked; the file's size and bytes stay the same.
FileError MemoryJournalFolder::takeRoom(Handle file, uint64_t /*offset*/, uint64_t /*length*/) {
  if (FileError error = failure(Call::takeRoom, {})) return error;
  if (node(file) == nullptr) return FileError::fromErrno({}, EBADF);
  changed(Call::takeRoom);
  return {};
}

FileError MemoryJournalFolder::cut(Handle file, uint64_t size) {
  if (FileError error = failure(Call::cut, {})) return error;
  File* open = node(file);
  if (open == nullptr) return FileError::fromErrno({}, EBADF);
  open->bytes.resize(size);
  open->modified = now();
  changed(Call::cut);
  return {};
}

FileError MemoryJournalFolder::sync(Handle file) {
  if (FileError error = failure(Call::sync, {})) return error;
  File* open = node(file);
  if (open == nullptr) return FileError::fromErrno({}, EBADF);
  // A snapshot: append "ab", sync, append "c", and a power cut brings back "ab".
  open->synced = open->bytes;
  changed(Call::sync);
  return {};
}

FileError MemoryJournalFolder::link(const std::string& from, const std::string& to) {
  if (FileError error = failure(Call::link, to)) return error;
  if (FileError error = reach(to)) return error;
  auto source = names_.find(from);
  if (source == names_.end()) return FileError::fromErrno(to, ENOENT);
  if (find(to) != nullptr) return FileError::fromErrno(to, EEXIST);
  // Both names now lead to one node, so bytes written through either are seen through both.
  names_[to] = source->second;
  changed(Call::link);
  return {};
}

FileError MemoryJournalFolder::rename(const std::string& from, const std::string& to) {
  if (FileError error = failure(Call::rename, to)) return error;
  if (FileError error = reach(to)) return error;
  auto source = names_.find(from);
  if (source == names_.end()) return FileError::fromErrno(to, ENOENT);
  // Copied out first, as erasing the entry invalidates `source`. A file already at `to` loses that
  // name without an error. Until `syncFolder`, a power cut undoes the rename.
  uint64_t inode = source->second;
  names_.erase(source);
  names_[to] = inode;
  changed(Call::rename);
  return {};
}

FileError MemoryJournalFolder::unlink(const std::string& path) {
  if (FileError error = failure(Call::unlink, path)) return error;
  File* found = find(path);
  if (found == nullptr) return FileError::fromErrno(path, ENOENT);
  if (found->kind == FileKind::folder) return FileError::fromErrno(path, EISDIR);
  // Only the visible name goes; other links and open handles keep the node, and a durable name
  // comes back after a power cut until the folder is synced.
  names_.erase(path);
  changed(Call::unlink);
  return {};
}

FileError MemoryJournalFolder::syncFolder(const std::string& folder) {
  if (FileError error = failure(Call::syncFolder, folder)) return error;
  File* synced = find(folder);
  if (synced == nullptr) return FileError::fromErrno(folder, ENOENT);
  // The folder's old durable names are dropped before the visible ones are copied, so that names
  // unlinked or renamed away are forgotten too. Names in subfolders are left alone.
  std::erase_if(onDisk_, [&](const auto& name) {
    return name.first != "/" && folderOf(name.first) == folder;
  });
  for (const auto& [path, inode] : names_) {
    if (path != "/" && folderOf(path) == folder) onDisk_[path] = inode;
  }
  changed(Call::syncFolder);
  return {};
}

// `nth` counts from the folder's creation, including calls already made; a second setting for the
// same call replaces the first.
void MemoryJournalFolder::failFrom(Call call, int nth, int error) {
  failures_[call] = {nth, error};
}

int MemoryJournalFolder::calls(Call call) const {
  auto found = calls_.find(call);
  return found == calls_.end() ? 0 : found->second;
}

// Bypasses the failure counts and `afterEach`. For "/a/b/c" it makes "/a" and "/a/b" when missing;
// a file already there keeps its inode, owner and mode. The bytes count as synced, but changes
// made later to `bytes` through the returned reference do not.
MemoryJournalFolder::File& MemoryJournalFolder::plant(const std::string& path, std::string bytes) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (find(folder) == nullptr) {
      onDisk_[folder] = made({FileKind::folder, theUser, 0700, {}, {}, now(), 0}, folder);
    }
  }
  File* file = find(path);
  if (file == nullptr) {
    onDisk_[path] = made({FileKind::file, theUser, 0600, {}, {}, {}, 0}, path);
    file = find(path);
  }
  file->bytes = std::move(bytes);
  file->synced = file->bytes;
  file->modified = now();
  return *file;
}

void MemoryJournalFolder::holdElsewhere(const std::string& path) {
  // The handle's number is not given out, so the hold lasts until `endOfProcess` or `powerCut`.
  if (File* file = find(path)) opens_[nextHandle_++] = {file->inode, true};
}

std::vector<std::string> MemoryJournalFolder::filesIn(const std::string& folder) const {
  std::vector<std::pair<FileTime, std::string>> found;
  for (const auto& [path, inode] : names_) {
    const File& file = nodes_.at(inode);
    if (path != "/" && folderOf(path) == folder && file.kind == FileKind::file) {
      found.emplace_back(file.modified, path);
    }
  }
  // Oldest change first, the path deciding between equal times.
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  paths.reserve(found.size());
  for (auto& [modified, path] : found) paths.push_back(std::move(path));
  return paths;
}

void MemoryJournalFolder::endOfProcess() { opens_.clear(); }

// A name whose folder is gone goes with it; shorter paths first, so a folder is judged first.
void MemoryJournalFolder::powerCut() {
  std::vector<std::pair<std::string, uint64_t>> kept(onDisk_.begin(), onDisk_.end());
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(a.first.size(), a.first) < std::make_tuple(b.first.size(), b.first);
  });
  names_.clear();
  for (const auto& [path, inode] : kept) {
    if (path == "/" || names_.contains(folderOf(path))) names_[path] = inode;
  }
  // Names dropped for want of their folder must leave the durable side too, or a later cut could
  // bring them back.
  onDisk_ = names_;
  for (auto& [inode, file] : nodes_) file.bytes = file.synced;
  endOfProcess();
}
