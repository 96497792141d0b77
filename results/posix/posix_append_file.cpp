#include "results/posix/posix_append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class PosixAppendFile final : public AppendFile {
 public:
  explicit PosixAppendFile(int fd) : fd(fd) {}
  ~PosixAppendFile() override { close(fd); }

  bool isEmpty() override {
    struct stat status {};
    return fstat(fd, &status) == 0 && status.st_size == 0;
  }
  std::string append(std::string_view bytes) override;

 private:
  int fd;
};

// A write cut short (a full disk) is taken back, so the rows already there end whole.
std::string PosixAppendFile::append(std::string_view bytes) {
  struct stat before {};
  bool known = fstat(fd, &before) == 0;
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  std::string why;
  if (written < 0) why = std::strerror(errno);
  if (written >= 0 && static_cast<std::size_t>(written) < bytes.size()) why = std::strerror(ENOSPC);
  if (why.empty() && fdatasync(fd) != 0 && errno != EINVAL) why = std::strerror(errno);
  if (!why.empty() && written > 0 && known) {
    [[maybe_unused]] int cut = ftruncate(fd, before.st_size);
  }
  return why;
}

}  // namespace

std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::string& error) {
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot open '" + path + "' for appending: " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<PosixAppendFile>(fd);
}
