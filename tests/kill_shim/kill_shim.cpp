// Preloaded into the program under test (LD_PRELOAD) to kill it with SIGKILL right after a
// chosen write, sync, link, rename or unlink on a chosen path, as a kill -9 or a power cut at
// that moment would, or to fail one such call as a full disk or a failing disk would.
//
//   KILL_PATH_SUBSTRING  only calls on a path (a descriptor's, or a name given) holding this
//                        text are counted; without it the shim does nothing
//   KILL_AFTER           "KIND:N": SIGKILL right after the Nth counted call of KIND, where KIND
//                        is write (write, pwrite, writev, pwritev), fsync, fdatasync, sync (fsync
//                        or fdatasync), fallocate (room taken ahead), link, rename, unlink or
//                        any; without it the calls are only counted
//   KILL_FAIL            "KIND:N:ERRNO" (ERRNO being ENOSPC or EIO): the Nth counted call of KIND
//                        is not made and fails with that error
//   KILL_POWER_CUT       folders, separated by ':': at the kill, each is put back as a power cut
//                        would leave it: only the names its last sync saw (or that were there at
//                        the start), each file holding only what its last sync put on the disk
//   KILL_LOG             a file that gets one line per counted call, "ORDINAL CALL PATH", before
//                        any kill: its lines are the calls in order, their number the count
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Kind { write, fsync, fdatasync, link, rename, unlink, fallocate };

struct Order {
  std::string kind;  // empty: none
  long at = 0;
};

struct Settings {
  std::string substring;
  Order kill;
  Order fail;
  int failErrno = 0;
  std::vector<std::string> powerCutFolders;
  std::string log;
};

Order orderOf(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  return {std::string(text.substr(0, colon)),
          std::strtol(std::string(text.substr(colon + 1)).c_str(), nullptr, 10)};
}

std::vector<std::string> foldersOf(std::string_view text) {
  std::vector<std::string> folders;
  while (!text.empty()) {
    std::size_t colon = text.find(':');
    if (colon != 0) folders.emplace_back(text.substr(0, colon));
    text.remove_prefix(colon == std::string_view::npos ? text.size() : colon + 1);
  }
  return folders;
}

const Settings& settings() {
  static const Settings read = [] {
    Settings s;
    if (const char* text = std::getenv("KILL_PATH_SUBSTRING")) s.substring = text;
    if (const char* text = std::getenv("KILL_LOG")) s.log = text;
    if (const char* text = std::getenv("KILL_AFTER")) s.kill = orderOf(text);
    if (const char* text = std::getenv("KILL_FAIL")) {
      std::string_view fail = text;
      s.fail = orderOf(fail);
      std::string_view name = fail.substr(fail.rfind(':') + 1);
      s.failErrno = name == "EIO" ? EIO : ENOSPC;
    }
    if (const char* text = std::getenv("KILL_POWER_CUT")) s.powerCutFolders = foldersOf(text);
    return s;
  }();
  return read;
}

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);
using WritevFunction = ssize_t (*)(int, const iovec*, int);
using PwritevFunction = ssize_t (*)(int, const iovec*, int, off_t);
using SyncFunction = int (*)(int);
using TwoPathFunction = int (*)(const char*, const char*);
using TwoPathAtFunction = int (*)(int, const char*, int, const char*, int);
using RenameAtFunction = int (*)(int, const char*, int, const char*);
using PathFunction = int (*)(const char*);
using FallocateFunction = int (*)(int, int, off_t, off_t);
using PathAtFunction = int (*)(int, const char*, int);

WriteFunction realWrite() {
  static WriteFunction function = real<WriteFunction>("write");
  return function;
}

std::string pathOf(int fd) {
  char link[4096];
  std::string name = "/proc/self/fd/" + std::to_string(fd);
  ssize_t length = readlink(name.c_str(), link, sizeof link);
  return length > 0 ? std::string(link, static_cast<std::size_t>(length)) : std::string();
}

bool counts(std::string_view order, Kind kind) {
  if (order == "any") return true;
  if (order == "sync") return kind == Kind::fsync || kind == Kind::fdatasync;
  constexpr std::string_view names[] = {"write",  "fsync",  "fdatasync", "link",
                                        "rename", "unlink", "fallocate"};
  return order == names[static_cast<int>(kind)];
}

std::atomic<long> counted{0};
std::atomic<long> ofKillKind{0};
std::atomic<long> ofFailKind{0};
thread_local bool inside = false;  // the shim's own calls are not counted

void writeLog(const std::string& log, const std::string& line) {
  int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  [[maybe_unused]] ssize_t written = realWrite()(fd, line.data(), line.size());
  close(fd);
}

// The power-cut model: what the disk holds of each folder named, as its last sync left it.
struct Synced {
  std::string content;
  mode_t mode = 0600;
};
struct FolderOnDisk {
  std::map<std::string, ino_t> names;  // as the folder's last sync saw them
};
std::mutex diskLock;
std::map<ino_t, Synced>& syncedFiles() {
  static std::map<ino_t, Synced> files;
  return files;
}
std::map<std::string, FolderOnDisk>& foldersOnDisk() {
  static std::map<std::string, FolderOnDisk> folders;
  return folders;
}

std::string pathIn(const std::string& folder, const std::string& name) {
  std::string path = folder;
  path += '/';
  path += name;
  return path;
}

std::string readWhole(const std::string& path) {
  std::string bytes;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, std::size_t(got));
  close(fd);
  return bytes;
}

std::map<std::string, ino_t> namesIn(const std::string& folder) {
  std::map<std::string, ino_t> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    struct stat status {};
    std::string path = pathIn(folder, name);
    if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) names[name] = status.st_ino;
  }
  closedir(dir);
  return names;
}

void snapshotFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  syncedFiles()[status.st_ino] = {readWhole(path), status.st_mode & 07777};
}

bool isPowerCutFolder(const std::string& path) {
  for (const std::string& folder : settings().powerCutFolders) {
    if (folder == path) return true;
  }
  return false;
}

bool inPowerCutFolder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash != std::string::npos && isPowerCutFolder(path.substr(0, slash));
}

// What the folders and their files are at the start counts as on the disk.
void startModel() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const std::string& folder : settings().powerCutFolders) {
      foldersOnDisk()[folder].names = namesIn(folder);
      for (const auto& [name, inode] : foldersOnDisk()[folder].names) {
        snapshotFile(pathIn(folder, name));
      }
    }
  });
}

// A sync of a descriptor: a folder's names, or a file's bytes, are on the disk from now on. A
// file is known by its inode: a journal's descriptor may name a link removed since.
void noteSync(int fd) {
  if (settings().powerCutFolders.empty()) return;
  std::lock_guard<std::mutex> guard(diskLock);
  startModel();
  struct stat status {};
  if (fstat(fd, &status) != 0) return;
  std::string path = pathOf(fd);
  if (S_ISDIR(status.st_mode) && isPowerCutFolder(path)) {
    foldersOnDisk()[path].names = namesIn(path);
    return;
  }
  constexpr std::string_view deleted = " (deleted)";
  if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  if (S_ISREG(status.st_mode) && inPowerCutFolder(path)) {
    syncedFiles()[status.st_ino] = {readWhole("/proc/self/fd/" + std::to_string(fd)),
                                    status.st_mode & 07777};
  }
}

// Each folder as the disk holds it: names its last sync did not see go, names it saw come back
// with the bytes last synced of their file (none, for a file never synced).
void cutThePower() {
  std::lock_guard<std::mutex> guard(diskLock);
  startModel();
  for (const auto& [folder, onDisk] : foldersOnDisk()) {
    for (const auto& [name, inode] : namesIn(folder)) {
      auto kept = onDisk.names.find(name);
      if (kept == onDisk.names.end() || kept->second != inode) {
        unlink(pathIn(folder, name).c_str());
      }
    }
    for (const auto& [name, inode] : onDisk.names) {
      const Synced& file = syncedFiles()[inode];
      std::string path = pathIn(folder, name);
      int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, file.mode);
      if (fd < 0) continue;
      [[maybe_unused]] ssize_t written = realWrite()(fd, file.content.data(), file.content.size());
      close(fd);
    }
  }
}

// The folders as the program finds them are on the disk.
__attribute__((constructor)) void startModelAtLoad() {
  if (settings().powerCutFolders.empty()) return;
  std::lock_guard<std::mutex> guard(diskLock);
  startModel();
}

bool watched(const std::string& path) {
  const Settings& s = settings();
  return !inside && !s.substring.empty() && path.find(s.substring) != std::string::npos;
}

// Before the real call: whether it is the one to fail.
bool failsNow(const std::string& path, Kind kind) {
  const Settings& s = settings();
  if (!watched(path) || s.fail.kind.empty() || !counts(s.fail.kind, kind)) return false;
  return ++ofFailKind == s.fail.at;
}

// After the real call: counted, logged, and the process killed when it is the chosen one.
void after(const std::string& path, Kind kind, const char* call) {
  const Settings& s = settings();
  if (!watched(path)) return;
  int saved = errno;
  inside = true;
  long ordinal = ++counted;
  if (!s.log.empty()) writeLog(s.log, std::to_string(ordinal) + " " + call + " " + path + "\n");
  if (!s.kill.kind.empty() && counts(s.kill.kind, kind) && ++ofKillKind == s.kill.at) {
    if (!s.powerCutFolders.empty()) cutThePower();
    kill(getpid(), SIGKILL);
  }
  inside = false;
  errno = saved;
}

// A call on a descriptor: failed when chosen, else made, then counted.
template <typename Call>
auto onDescriptor(int fd, Kind kind, const char* name, Call call) -> decltype(call()) {
  std::string path = settings().substring.empty() || inside ? std::string() : pathOf(fd);
  if (failsNow(path, kind)) {
    errno = settings().failErrno;
    after(path, kind, name);
    return -1;
  }
  auto result = call();
  if (result >= 0 && (kind == Kind::fsync || kind == Kind::fdatasync)) noteSync(fd);
  after(path, kind, name);
  return result;
}

template <typename Call>
int onPath(const char* path, Kind kind, const char* name, Call call) {
  std::string named = path == nullptr ? std::string() : std::string(path);
  if (failsNow(named, kind)) {
    errno = settings().failErrno;
    after(named, kind, name);
    return -1;
  }
  int result = call();
  after(named, kind, name);
  return result;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t size) {
  return onDescriptor(fd, Kind::write, "write", [&] { return realWrite()(fd, bytes, size); });
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at) {
  static auto function = real<PwriteFunction>("pwrite");
  return onDescriptor(fd, Kind::write, "pwrite", [&] { return function(fd, bytes, size, at); });
}

ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t at) {
  static auto function = real<PwriteFunction>("pwrite64");
  return onDescriptor(fd, Kind::write, "pwrite", [&] { return function(fd, bytes, size, at); });
}

ssize_t writev(int fd, const iovec* parts, int count) {
  static auto function = real<WritevFunction>("writev");
  return onDescriptor(fd, Kind::write, "writev", [&] { return function(fd, parts, count); });
}

ssize_t pwritev(int fd, const iovec* parts, int count, off_t at) {
  static auto function = real<PwritevFunction>("pwritev");
  return onDescriptor(fd, Kind::write, "pwritev", [&] { return function(fd, parts, count, at); });
}

int fsync(int fd) {
  static auto function = real<SyncFunction>("fsync");
  return onDescriptor(fd, Kind::fsync, "fsync", [&] { return function(fd); });
}

int fdatasync(int fd) {
  static auto function = real<SyncFunction>("fdatasync");
  return onDescriptor(fd, Kind::fdatasync, "fdatasync", [&] { return function(fd); });
}

int fallocate(int fd, int mode, off_t at, off_t size) {
  static auto function = real<FallocateFunction>("fallocate");
  return onDescriptor(fd, Kind::fallocate, "fallocate",
                      [&] { return function(fd, mode, at, size); });
}

int fallocate64(int fd, int mode, off_t at, off_t size) {
  static auto function = real<FallocateFunction>("fallocate64");
  return onDescriptor(fd, Kind::fallocate, "fallocate",
                      [&] { return function(fd, mode, at, size); });
}

int link(const char* from, const char* to) {
  static auto function = real<TwoPathFunction>("link");
  return onPath(to, Kind::link, "link", [&] { return function(from, to); });
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static auto function = real<TwoPathAtFunction>("linkat");
  return onPath(to, Kind::link, "link", [&] { return function(fromDir, from, toDir, to, flags); });
}

int rename(const char* from, const char* to) {
  static auto function = real<TwoPathFunction>("rename");
  return onPath(to, Kind::rename, "rename", [&] { return function(from, to); });
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto function = real<RenameAtFunction>("renameat");
  return onPath(to, Kind::rename, "rename", [&] { return function(fromDir, from, toDir, to); });
}

int unlink(const char* path) {
  static auto function = real<PathFunction>("unlink");
  return onPath(path, Kind::unlink, "unlink", [&] { return function(path); });
}

int unlinkat(int dir, const char* path, int flags) {
  static auto function = real<PathAtFunction>("unlinkat");
  return onPath(path, Kind::unlink, "unlink", [&] { return function(dir, path, flags); });
}
}
