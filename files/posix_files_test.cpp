/*
 * Exercises the file calls on real kernel objects, not fakes: /dev/full for a disk with no room, a
 * pipe for writes taken in parts, /tmp opened as a folder for reads that fail, and a symbolic link
 * to itself for a path that cannot be resolved. Expected texts such as "No space left on device"
 * are the C library's words for an errno, so they hold for its default locale on Linux. Plain
 * open() supplies the descriptor where only a read or a write is being tested.
 */
#include "files/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// An error made by because() has code 0 and still counts as an error, so success is told by the
// object itself and not by code(). With an empty context the message is the reason alone, without
// the ": ".
TEST(FileError, SaysItsContextAndItsReason) {
  EXPECT_FALSE(FileError());
  EXPECT_EQ(FileError().message(), "");
  FileError system = FileError::fromErrno("/tmp/out.csv", ENOSPC);
  EXPECT_TRUE(system);
  EXPECT_EQ(system.code(), ENOSPC);
  EXPECT_EQ(system.message(), "/tmp/out.csv: No space left on device");
  EXPECT_EQ(system.reason(), "No space left on device");
  EXPECT_EQ(FileError::fromErrno("", EIO).message(), "Input/output error");
  FileError own = FileError::because("card.txt", "too large for a card");
  EXPECT_TRUE(own);
  EXPECT_EQ(own.code(), 0);
  EXPECT_EQ(own.message(), "card.txt: too large for a card");
}

// The device /dev/full opens normally and fails each write with ENOSPC, so the error can only come
// from the write.
TEST(WriteAll, AFullDiskSaysSo) {
  int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  FileError error = writeAll(fd, "rows\r\n", "/dev/full");
  close(fd);
  EXPECT_EQ(error.code(), ENOSPC);
  EXPECT_EQ(error.context(), "/dev/full");
}

// A pipe takes a large write in parts: every byte still arrives, in order.
TEST(WriteAll, GoesOnAfterAShortWrite) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // 1 MiB is more than a Linux pipe holds by default (64 KiB), so the writer has to wait for the
  // reader. Without the thread, writeAll would block forever.
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  std::string got;
  std::thread reader([&] {
    // The limit is exactly the number of bytes sent, which must still be accepted.
    FileError error = readAll(ends[0], got, bytes.size(), "too large");
    EXPECT_FALSE(error) << error.message();
  });
  FileError error = writeAll(ends[1], bytes);
  // Closing the write end gives the reader its end of file. It has to come before the join:
  // readAll would otherwise wait for more bytes and the thread would never finish.
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_FALSE(error) << error.message();
  EXPECT_EQ(got, bytes);
}

// A file that exists as long as the object does. mkstemp fills in the X's in place, hence the
// writable array, and `path` is copied only after that.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string& bytes) {
    char name[] = "/tmp/files_test_XXXXXX";
    int fd = mkstemp(name);
    path = name;
    if (fd >= 0) {
      EXPECT_FALSE(writeAll(fd, bytes));
      close(fd);
    }
  }
  ~TempFile() { unlink(path.c_str()); }
};

TEST(ReadAll, AppendsTheWholeFileUpToItsLimit) {
  TempFile file("0123456789");
  struct Case {
    std::size_t largest;
    // The limit is inclusive: ten bytes pass with 10 and are refused with 9.
    bool refused;
  } cases[] = {{10, false}, {9, true}, {1 << 20, false}};
  for (const Case& c : cases) {
    // Opened again for each case, as readAll moves the file's offset: a shared descriptor would
    // leave the second case at the end with nothing to read.
    int fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string bytes = "kept:";
    FileError error = readAll(fd, bytes, c.largest, "too large for a card", "card.txt");
    close(fd);
    EXPECT_EQ(static_cast<bool>(error), c.refused) << c.largest;
    if (c.refused) {
      EXPECT_EQ(error.message(), "card.txt: too large for a card");
    } else {
      EXPECT_EQ(bytes, "kept:0123456789");
    }
  }
}

// Linux lets a folder be opened for reading, so it is the read that fails, with EISDIR.
TEST(ReadAll, AFolderCannotBeRead) {
  int fd = open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string bytes;
  FileError error = readAll(fd, bytes, 100, "too large", "/tmp");
  close(fd);
  EXPECT_EQ(error.code(), EISDIR);
}

TEST(ReadAt, ReadsFromAnOffsetUpToTheFilesEnd) {
  TempFile file("0123456789");
  int fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct Case {
    uint64_t offset;
    std::size_t most;
    const char* bytes;
  } cases[] = {{0, 4, "0123"}, {6, 100, "6789"}, {0, 10, "0123456789"}, {10, 5, ""}, {20, 5, ""}};
  for (const Case& c : cases) {
    std::string bytes = "kept:";
    FileError error = readAt(fd, c.offset, c.most, bytes);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(bytes, std::string("kept:") + c.bytes) << c.offset << "+" << c.most;
  }
  close(fd);
  fd = open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string bytes = "kept:";
  EXPECT_EQ(readAt(fd, 0, 10, bytes, "/tmp").message(), "/tmp: Is a directory");
  // A failed read leaves what the caller's string held before.
  EXPECT_EQ(bytes, "kept:");
  close(fd);
}

// A file that is not there is told from one that cannot be reached, by the open and by stat.
TEST(OpenAndStat, AMissingFileIsToldFromOneThatCannotBeReached) {
  TempFile file("x");
  const std::string loop = file.path + ".loop";
  // The link points to itself, so following it ends in ELOOP: the name exists, and the file must
  // not be called missing. A path below a regular file gives ENOTDIR, which does count as missing.
  ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
  struct Case {
    std::string path;
    int code;
    bool missing;
  } cases[] = {
      {file.path, 0, false},
      {file.path + ".none", ENOENT, true},
      {file.path + "/under", ENOTDIR, true},
      {loop, ELOOP, false},
  };
  for (const Case& c : cases) {
    int fd = -1;
    FileError opened = openFile(c.path, O_RDONLY, fd);
    EXPECT_EQ(opened.code(), c.code) << c.path;
    EXPECT_EQ(opened.missing(), c.missing) << c.path;
    EXPECT_EQ(fd >= 0, c.code == 0) << c.path;
    if (c.code != 0) {
      EXPECT_EQ(opened.context(), c.path);
    }
    if (fd >= 0) close(fd);
    struct stat status {};
    FileError looked = statFile(c.path, status);
    EXPECT_EQ(looked.code(), c.code) << c.path;
    EXPECT_EQ(looked.missing(), c.missing) << c.path;
  }
  // TempFile removes only its own path, so the link is removed here.
  unlink(loop.c_str());
}

TEST(Sync, APipeHasNothingToSyncAndAMissingFolderSaysWhich) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(syncData(ends[1]));
  EXPECT_FALSE(syncFile(ends[1]));
  close(ends[0]);
  close(ends[1]);
  EXPECT_FALSE(syncFolder("/tmp"));
  FileError missing = syncFolder("/tmp/no such folder here");
  EXPECT_EQ(missing.code(), ENOENT);
  EXPECT_EQ(missing.context(), "/tmp/no such folder here");
}

TEST(FolderOf, NamesTheFolderOfAPath) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {{"out.csv", "."},
               {"/out.csv", "/"},
               {"/home/a/out.csv", "/home/a"},
               {"rows/out.csv", "rows"}};
  for (const Case& c : cases) EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
}

}  // namespace
