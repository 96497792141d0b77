// Preloaded into the program under test (LD_PRELOAD) to kill it with SIGKILL right after a
// chosen write or sync to a chosen file, as a kill -9 or a power cut at that moment would.
//
//   KILL_PATH_SUBSTRING  only calls on a descriptor whose path holds this text are counted;
//                        without it the shim does nothing
//   KILL_AFTER           "KIND:N": SIGKILL right after the Nth counted call of KIND, where KIND
//                        is write (write, pwrite, writev, pwritev), fsync, fdatasync, sync (fsync
//                        or fdatasync) or any; without it the calls are only counted
//   KILL_LOG             a file that gets one line per counted call, "ORDINAL CALL PATH", before
//                        any kill: its lines are the calls in order, their number the count
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

enum class Kind { write, fsync, fdatasync };

struct Settings {
  std::string substring;
  std::string killKind;  // empty: count only
  long killAt = 0;
  std::string log;
};

const Settings& settings() {
  static const Settings read = [] {
    Settings s;
    if (const char* text = std::getenv("KILL_PATH_SUBSTRING")) s.substring = text;
    if (const char* text = std::getenv("KILL_LOG")) s.log = text;
    if (const char* text = std::getenv("KILL_AFTER")) {
      std::string_view after = text;
      std::size_t colon = after.find(':');
      if (colon != std::string_view::npos) {
        s.killKind = std::string(after.substr(0, colon));
        s.killAt = std::strtol(text + colon + 1, nullptr, 10);
      }
    }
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

bool counts(std::string_view killKind, Kind kind) {
  if (killKind == "any") return true;
  if (killKind == "sync") return kind != Kind::write;
  if (killKind == "write") return kind == Kind::write;
  if (killKind == "fsync") return kind == Kind::fsync;
  return killKind == "fdatasync" && kind == Kind::fdatasync;
}

std::atomic<long> counted{0};
std::atomic<long> ofKillKind{0};

void writeLog(const std::string& log, const std::string& line) {
  int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  [[maybe_unused]] ssize_t written = realWrite()(fd, line.data(), line.size());
  close(fd);
}

// After the real call: counted, logged, and the process killed when it is the chosen one.
void after(int fd, Kind kind, const char* call) {
  const Settings& s = settings();
  if (s.substring.empty()) return;
  int saved = errno;
  std::string path = pathOf(fd);
  if (path.find(s.substring) != std::string::npos) {
    long ordinal = ++counted;
    if (!s.log.empty()) {
      writeLog(s.log, std::to_string(ordinal) + " " + call + " " + path + "\n");
    }
    if (!s.killKind.empty() && counts(s.killKind, kind) && ++ofKillKind == s.killAt) {
      kill(getpid(), SIGKILL);
    }
  }
  errno = saved;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t size) {
  ssize_t result = realWrite()(fd, bytes, size);
  after(fd, Kind::write, "write");
  return result;
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at) {
  static auto function = real<PwriteFunction>("pwrite");
  ssize_t result = function(fd, bytes, size, at);
  after(fd, Kind::write, "pwrite");
  return result;
}

ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t at) {
  static auto function = real<PwriteFunction>("pwrite64");
  ssize_t result = function(fd, bytes, size, at);
  after(fd, Kind::write, "pwrite");
  return result;
}

ssize_t writev(int fd, const iovec* parts, int count) {
  static auto function = real<WritevFunction>("writev");
  ssize_t result = function(fd, parts, count);
  after(fd, Kind::write, "writev");
  return result;
}

ssize_t pwritev(int fd, const iovec* parts, int count, off_t at) {
  static auto function = real<PwritevFunction>("pwritev");
  ssize_t result = function(fd, parts, count, at);
  after(fd, Kind::write, "pwritev");
  return result;
}

int fsync(int fd) {
  static auto function = real<SyncFunction>("fsync");
  int result = function(fd);
  after(fd, Kind::fsync, "fsync");
  return result;
}

int fdatasync(int fd) {
  static auto function = real<SyncFunction>("fdatasync");
  int result = function(fd);
  after(fd, Kind::fdatasync, "fdatasync");
  return result;
}
}
