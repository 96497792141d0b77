#include "results/posix/posix_append_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string header = "track,date\r\n";
const std::string bom = "\xEF\xBB\xBF";

// Whether the file is empty, its read failing the test.
bool isEmpty(AppendFile& file) {
  bool empty = false;
  FileError error = file.isEmpty(empty);
  EXPECT_FALSE(error) << error.message();
  return empty;
}

struct ResultsFiles : ::testing::Test {
  ResultsFiles() {
    std::string pattern = ::testing::TempDir() + "gallo-results-XXXXXX";
    // mkdtemp puts the unique name into `pattern` itself, a local string, so the member keeps a
    // copy.
    folder = mkdtemp(pattern.data());
  }
  ~ResultsFiles() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  // Replaces what the file held, so the loops below can use one path for each case. The stream
  // closes at the end of the statement, which puts the bytes in the file before it is opened for
  // appending.
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder;
};

TEST_F(ResultsFiles, ANewFileIsMadeAndOnlyEverAddedTo) {
  const std::string path = folder + "/day.csv";
  std::string error;
  auto file = openAppendFile(path, header, error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(isEmpty(*file));
  EXPECT_EQ(file->append(header + "a,b\r\n").message(), "");
  EXPECT_FALSE(isEmpty(*file));
  file.reset();
  file = openAppendFile(path, header, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->append("c,d\r\n").message(), "");
  EXPECT_EQ(contents(path), header + "a,b\r\nc,d\r\n");
}

TEST_F(ResultsFiles, WhatCannotBeOpenedForAppendingIsRefusedWithTheReason) {
  struct Case {
    std::string path;
    std::string error;
  };
  // A folder passes the first check on the kind of file, so its message is the system's own reason
  // from open, not "not a regular file".
  const Case cases[] = {
      {folder + "/no/such/day.csv",
       "cannot open '" + folder + "/no/such/day.csv' for appending: No such file or directory"},
      {folder, "cannot open '" + folder + "' for appending: Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(openAppendFile(c.path, header, error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
}

// Only a file is taken: a FIFO would hang the start, a device or socket is no spreadsheet.
TEST_F(ResultsFiles, WhatIsNotAFileIsRefusedAtOnce) {
  const std::string fifo = folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = folder + "/socket";
  int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  // Binding is enough to make the socket's name in the folder; nothing needs to listen on it.
  ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::string link = folder + "/link";
  // The kind is looked up through the link, so the link is refused as the FIFO it points to.
  ASSERT_EQ(symlink(fifo.c_str(), link.c_str()), 0);
  struct Case {
    std::string path;
    const char* kind;
  };
  const Case cases[] = {
      {fifo, "a FIFO"},          {link, "a FIFO"},          {socketPath, "a socket"},
      {"/dev/null", "a device"}, {"/dev/full", "a device"},
  };
  alarm(10);  // a hang in open fails the test instead of stopping it
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(openAppendFile(c.path, header, error)) << c.path;
    EXPECT_EQ(error, "cannot open '" + c.path + "' for appending: it is " + c.kind +
                         ", not a regular file");
  }
  // Cancels the alarm, which would otherwise end the whole test process during a later test.
  alarm(0);
  close(listening);
  struct stat status {};
  EXPECT_TRUE(stat(fifo.c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
}

// Rows of ours go only where they fit: under our header, each on a line of its own.
TEST_F(ResultsFiles, AFileAlreadyBegunIsTakenOnlyUnderTheHeaderAndOnANewLine) {
  struct Case {
    const char* what;
    std::string before;
    bool empty;
    std::string after;  // what appending a row and the header (when empty) leaves
  };
  const std::string row = "a,b\r\n";
  const Case cases[] = {
      {"empty", "", true, header + row},
      {"a byte order mark alone", bom, true, bom + header + row},
      {"a header and a row", header + "x,y\r\n", false, header + "x,y\r\n" + row},
      {"a byte order mark, then the header", bom + header, false, bom + header + row},
      {"the header with a bare line feed: rows follow its line ends", "track,date\n", false,
       "track,date\na,b\n"},
      {"bare line feeds, the last line without one", "track,date\nx,y", false,
       "track,date\nx,y\na,b\n"},
      {"a last row without a line end", header + "x,y", false, header + "x,y\r\n" + row},
      {"the header alone without a line end", "track,date", false, header + row},
      {"a last line ending in a bare carriage return", header + "x,y\r", false,
       header + "x,y\r\n" + row},
      {"a header quoted by a spreadsheet's save", "\"track\",\"date\"\r\n", false,
       "\"track\",\"date\"\r\n" + row},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/begun.csv";
    write(path, c.before);
    std::string error;
    auto file = openAppendFile(path, header, error);
    ASSERT_TRUE(file) << c.what << ": " << error;
    EXPECT_EQ(isEmpty(*file), c.empty) << c.what;
    EXPECT_EQ(file->append((c.empty ? header : "") + row).message(), "") << c.what;
    EXPECT_EQ(contents(path), c.after) << c.what;
  }
}

TEST_F(ResultsFiles, AFileOfOtherColumnsIsRefusedAndLeftAsItWas) {
  // The whole first line has to match, so a header with a column more or less is refused, as is an
  // empty line above the right one. In the long case the first 4096 bytes hold no line end though
  // the file goes on, which is enough to refuse it.
  const std::string cases[] = {
      "name,age\r\nBob,3\r\n", "track,date,race\r\n", "track\r\n",
      "\r\n" + header,         bom + "name\r\n",      "track,date" + std::string(10000, 'x'),
      std::string(3, '\0'),
  };
  for (const std::string& before : cases) {
    const std::string path = folder + "/other.csv";
    write(path, before);
    std::string error;
    EXPECT_FALSE(openAppendFile(path, header, error)) << before;
    EXPECT_EQ(error, "cannot add rows to '" + path + "': its first line is not the header " +
                         "of this program's rows");
    EXPECT_EQ(contents(path), before);
  }
}

// A file that can grow no further, as on a full disk: here a file size limit, past which the
// system refuses a write with EFBIG (a full disk's is ENOSPC). The limit within the write: the
// system takes its first bytes, the rest is refused. At the file's size: the write is refused
// whole. Either way the write fails with the system's reason and nothing is left of it.
TEST_F(ResultsFiles, AWriteTheFileCannotHoldFailsWithItsReasonAndLeavesNothingOfIt) {
  for (rlim_t limit : {rlim_t{8}, rlim_t{0}}) {
    const std::string path = folder + "/full.csv";
    unlink(path.c_str());
    std::string error;
    auto file = openAppendFile(path, header, error);
    ASSERT_TRUE(file) << error;
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = limit;
    auto earlier = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string why = file->append(header + "a,b\r\n").message();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, earlier);
    EXPECT_EQ(why, "File too large") << limit;
    EXPECT_EQ(contents(path), "") << limit;
  }
}

// A spreadsheet saves by writing a new file and renaming it over the old: the next race goes to
// the file under the name, not to the one it replaced.
TEST_F(ResultsFiles, AFileSavedAnewUnderItsNameIsWrittenToAsItNowStands) {
  const std::string path = folder + "/day.csv";
  std::string error;
  auto file = openAppendFile(path, header, error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->append(header + "a,b\r\n").message(), "");
  write(folder + "/saved.csv", header + "a,b\r\nx,y\r\n");
  ASSERT_EQ(rename((folder + "/saved.csv").c_str(), path.c_str()), 0);
  EXPECT_EQ(file->append("c,d\r\n").message(), "");
  EXPECT_EQ(contents(path), header + "a,b\r\nx,y\r\nc,d\r\n");

  // Saved with other columns: the write is refused, the file left as it is.
  write(path, "name,age\r\n");
  EXPECT_EQ(file->append("e,f\r\n").message(),
            "its first line is not the header of this program's rows");
  EXPECT_EQ(contents(path), "name,age\r\n");
}

// Rows written again take the place of the earlier ones through a new file with the old one's
// mode, renamed over it; a symbolic link stays one, its target written anew. A file with other
// hard links, or whose bytes are no longer the earlier rows, is left as it is.
TEST_F(ResultsFiles, RowsWrittenAgainTakeThePlaceOfTheEarlierOnesWhereTheyStand) {
  const std::string before = header + "a,b\r\nold,1\r\nold,2\r\nz,z\r\n";
  const std::string after = header + "a,b\r\nnew,1\r\nz,z\r\n";
  const uint64_t start = header.size() + 5;
  struct Case {
    const char* name;
    bool throughLink;
    bool hardLink;
    std::string earlier;
    bool replaced;
  };
  const Case cases[] = {
      {"the file itself", false, false, "old,1\r\nold,2\r\n", true},
      {"through a symbolic link", true, false, "old,1\r\nold,2\r\n", true},
      {"a file with another hard link", false, true, "old,1\r\nold,2\r\n", false},
      {"rows edited since", false, false, "old,1\r\nold,3\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = folder + "/day.csv";
    const std::string link = folder + "/link.csv";
    const std::string other = folder + "/other.csv";
    unlink(link.c_str());
    unlink(other.c_str());
    write(target, before);
    chmod(target.c_str(), 0640);
    if (c.throughLink) {
      ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    }
    if (c.hardLink) {
      ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
    }
    std::string error;
    auto file = openAppendFile(c.throughLink ? link : target, header, error);
    ASSERT_TRUE(file) << error;
    Rewrite rewrite = file->replace(start, c.earlier, "new,1\r\n");
    EXPECT_FALSE(rewrite.error) << rewrite.error.message();
    EXPECT_FALSE(rewrite.noRoom) << rewrite.noRoom.message();
    EXPECT_EQ(rewrite.replaced, c.replaced);
    EXPECT_EQ(contents(target), c.replaced ? after : before);
    struct stat status {};
    ASSERT_EQ(lstat(target.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (c.throughLink) {
      ASSERT_EQ(lstat(link.c_str(), &status), 0);
      EXPECT_TRUE(S_ISLNK(status.st_mode));
    }
  }
}

// As ninja's Stat: a file no longer there holds nothing, one that cannot be reached says why,
// without its path (the caller names the file).
TEST_F(ResultsFiles, AFileGoneHoldsNothingAndOneThatCannotBeReachedSaysWhy) {
  struct Case {
    const char* what;
    bool loop;  // the path made a symbolic link to itself, else removed
    const char* reason;
  };
  const Case cases[] = {
      {"removed", false, ""},
      {"a link to itself", true, "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder + "/day.csv";
    unlink(path.c_str());
    std::string error;
    auto file = openAppendFile(path, header, error);
    ASSERT_TRUE(file) << error;
    ASSERT_FALSE(file->append(header + "a,b\r\n"));
    unlink(path.c_str());
    if (c.loop) {
      ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0);
    }
    uint64_t size = 1;
    EXPECT_EQ(file->size(size).message(), c.reason);
    EXPECT_EQ(size, 0u);
    std::string bytes = "x";
    EXPECT_EQ(file->readFrom(0, 100, bytes).message(), c.reason);
    EXPECT_EQ(bytes, "");
    bool empty = false;
    EXPECT_EQ(file->isEmpty(empty).message(), c.reason);
    EXPECT_EQ(empty, !c.loop);
  }
}

// No new file can be made beside FILE (here no descriptor is left for it; a folder the user may
// not write to is the usual case): FILE is left as it is, and the reason is told.
TEST_F(ResultsFiles, ARewriteWithNoRoomBesideTheFileSaysWhyAndLeavesItAsItIs) {
  const std::string path = folder + "/day.csv";
  const std::string before = header + "old,1\r\n";
  write(path, before);
  std::string error;
  auto file = openAppendFile(path, header, error);
  ASSERT_TRUE(file) << error;
  // The open of FILE takes the lowest free descriptor; the file beside it would need another.
  int lowest = dup(0);
  ASSERT_GE(lowest, 0);
  close(lowest);
  rlimit open{};
  getrlimit(RLIMIT_NOFILE, &open);
  rlimit few = open;
  few.rlim_cur = static_cast<rlim_t>(lowest) + 1;
  setrlimit(RLIMIT_NOFILE, &few);
  Rewrite rewrite = file->replace(header.size(), "old,1\r\n", "new,1\r\n");
  setrlimit(RLIMIT_NOFILE, &open);
  EXPECT_FALSE(rewrite.error) << rewrite.error.message();
  EXPECT_FALSE(rewrite.replaced);
  EXPECT_EQ(rewrite.noRoom.message(), "Too many open files");
  EXPECT_EQ(contents(path), before);
}

// What a stop between the making of the new file beside FILE and its rename leaves: empty, or a
// whole copy of the rows, with mkostemp's mode or FILE's (one only to be written to, too).
struct Leftover {
  const char* name;
  bool whole;
  mode_t mode;
};
const Leftover leftovers[] = {
    {".day.csv.new-Ab12Cd", false, 0600},
    {".day.csv.new-zZ09aa", true, 0644},
    {".day.csv.new-000000", true, 0200},
};

// A run stopped while it wrote FILE anew left new files beside its target: they go at the next
// run's start and at each step that writes, so that none stays there.
TEST_F(ResultsFiles, TheNewFilesAStoppedRewriteLeftAreRemovedAtTheStartAndAtEachWrite) {
  const std::string path = folder + "/day.csv";
  const std::string rows = header + "old,1\r\n";
  struct Step {
    const char* name;
    std::function<bool(AppendFile&)> call;  // none: the leftovers are there before the open
  };
  const Step steps[] = {
      {"the start", nullptr},
      {"an append", [](AppendFile& file) { return !file.append("a,b\r\n"); }},
      {"a cut", [&](AppendFile& file) { return !file.cutBack(rows.size()); }},
      {"a rewrite",
       [&](AppendFile& file) {
         return file.replace(header.size(), "old,1\r\n", "new,1\r\n").replaced;
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    write(path, rows);
    std::string error;
    std::unique_ptr<AppendFile> file;
    if (step.call) {
      file = openAppendFile(path, header, error);
      ASSERT_TRUE(file) << error;
    }
    for (const Leftover& left : leftovers) {
      const std::string leftPath = folder + "/" + left.name;
      write(leftPath, left.whole ? rows : "");
      chmod(leftPath.c_str(), left.mode);
    }
    if (step.call) {
      EXPECT_TRUE(step.call(*file));
    } else {
      EXPECT_TRUE(openAppendFile(path, header, error)) << error;
    }
    for (const Leftover& left : leftovers) {
      EXPECT_NE(access((folder + "/" + left.name).c_str(), F_OK), 0) << left.name << " is left";
    }
  }
}

// Only a new file of ours for FILE is ever removed: nothing of another kind or another user under
// the name, nothing under another name, nothing another program holds, nothing beside a symbolic
// link to FILE rather than beside FILE itself.
TEST_F(ResultsFiles, WhatIsNotALeftoverOfOursForTheFileStays) {
  const std::string target = folder + "/day.csv";
  const std::string linked = folder + "/links";
  ASSERT_EQ(mkdir(linked.c_str(), 0700), 0);
  const std::string link = linked + "/day.csv";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  write(target, header);
  struct Case {
    const char* what;
    std::string path;
    std::function<void(const std::string&)> make;
  };
  auto file = [](const std::string& path) { write(path, header); };
  int held = -1;
  const Case cases[] = {
      {"a symbolic link", folder + "/.day.csv.new-link01",
       [&](const std::string& path) { ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0); }},
      {"a folder", folder + "/.day.csv.new-dir001",
       [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }},
      {"a FIFO", folder + "/.day.csv.new-fifo01",
       [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a file another program holds", folder + "/.day.csv.new-held01",
       [&](const std::string& path) {
         file(path);
         held = open(path.c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(flock(held, LOCK_EX), 0);
       }},
      {"a name too short", folder + "/.day.csv.new-abc", file},
      {"a name too long", folder + "/.day.csv.new-abcdefg", file},
      {"a name with other characters", folder + "/.day.csv.new-ab_12.", file},
      {"without the leading dot", folder + "/day.csv.new-Ab12Cd", file},
      {"another file's", folder + "/.other.csv.new-Ab12Cd", file},
      {"beside the link", linked + "/.day.csv.new-Ab12Cd", file},
  };
  for (const Case& c : cases) c.make(c.path);
  // A file of another user can only be made by root.
  const std::string othersPath = folder + "/.day.csv.new-user01";
  const bool others = geteuid() == 0;
  if (others) {
    file(othersPath);
    ASSERT_EQ(chown(othersPath.c_str(), 65534, 65534), 0);
  }
  alarm(10);  // an open that waits on the FIFO fails the test instead of stopping it
  std::string error;
  auto results = openAppendFile(link, header, error);
  ASSERT_TRUE(results) << error;
  EXPECT_FALSE(results->append("a,b\r\n"));
  alarm(0);
  struct stat status {};
  for (const Case& c : cases) {
    EXPECT_EQ(lstat(c.path.c_str(), &status), 0) << c.what << " was removed";
  }
  if (others) {
    EXPECT_EQ(lstat(othersPath.c_str(), &status), 0) << "another user's file was removed";
  }
  EXPECT_EQ(contents(target), header + "a,b\r\n");
  close(held);
}

// Another program holds FILE's lock, as it does while it writes FILE anew: the start passes over
// the new files beside it without waiting for the lock, and the first write removes them.
TEST_F(ResultsFiles, NoLeftoverIsRemovedWhileAnotherProgramHoldsTheFile) {
  const std::string path = folder + "/day.csv";
  const std::string left = folder + "/" + leftovers[0].name;
  write(path, header);
  write(left, "");
  int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  alarm(10);  // a start that waits for the lock fails the test instead of stopping it
  std::string error;
  auto file = openAppendFile(path, header, error);
  alarm(0);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(access(left.c_str(), F_OK), 0) << "removed while another program held the file";
  close(other);
  EXPECT_FALSE(file->append("a,b\r\n"));
  EXPECT_NE(access(left.c_str(), F_OK), 0) << "left after the first write";
}

TEST_F(ResultsFiles, ASymbolicLinkToNoFileYetIsANewPath) {
  const std::string target = folder + "/day.csv";
  const std::string link = folder + "/link.csv";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  std::string error;
  auto file = openAppendFile(link, header, error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(isEmpty(*file));
  EXPECT_EQ(file->append(header + "a,b\r\n").message(), "");
  EXPECT_EQ(contents(target), header + "a,b\r\n");
  struct stat status {};
  ASSERT_EQ(lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// The file the check at the start made is taken away at the end while it is still that file,
// empty, held by no other program; whatever else happened to it, it is left as it is.
TEST_F(ResultsFiles, TheFileMadeAtTheStartIsTakenAwayOnlyWhileItIsStillAsMade) {
  struct Case {
    const char* name;
    bool thereBefore;
    std::function<void(const std::string& path, const std::string& folder)> meanwhile;
    bool left;
  };
  int held = -1;
  const Case cases[] = {
      {"untouched", false, {}, false},
      {"there before", true, {}, true},
      {"written to", false, [](const std::string& path, auto&) { write(path, "x"); }, true},
      {"saved anew under its name", false,
       [](const std::string& path, const std::string& folder) {
         write(folder + "/saved.csv", "");
         rename((folder + "/saved.csv").c_str(), path.c_str());
       },
       true},
      {"held locked", false,
       [&held](const std::string& path, auto&) {
         held = open(path.c_str(), O_RDONLY | O_CLOEXEC);
         flock(held, LOCK_EX);
       },
       true},
      {"removed", false, [](const std::string& path, auto&) { unlink(path.c_str()); }, false},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/day.csv";
    unlink(path.c_str());
    if (c.thereBefore) write(path, "");
    std::string error;
    auto file = openAppendFile(path, header, error);
    ASSERT_TRUE(file) << error;
    if (c.meanwhile) c.meanwhile(path, folder);
    EXPECT_EQ(file->removeIfUnused().message(), "") << c.name;
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status) == 0, c.left) << c.name;
    if (held >= 0) close(held);
    held = -1;
  }
}

// A symbolic link to no file yet is left so: the file made where it points is taken away. Rows
// this program could not write, taken back, leave the file as made.
TEST_F(ResultsFiles, TheFileMadeThroughALinkOrLeftEmptyByAFailedWriteIsTakenAway) {
  const std::string target = folder + "/day.csv";
  const std::string link = folder + "/link.csv";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  std::string error;
  auto file = openAppendFile(link, header, error);
  ASSERT_TRUE(file) << error;
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 4;
  auto earlier = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  std::string why = file->append(header + "a,b\r\n").message();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, earlier);
  EXPECT_EQ(why, "File too large");
  EXPECT_EQ(file->removeIfUnused().message(), "");
  struct stat status {};
  EXPECT_NE(stat(target.c_str(), &status), 0) << "the file made is left";
  ASSERT_EQ(lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

}  // namespace

namespace {

// A file another program holds (its own flock, on a file description of its own) is not
// waited for: each call that would change it does nothing and says it is held; once let go,
// the same calls go through.
TEST_F(ResultsFiles, AFileAnotherProgramHoldsIsLeftAsItIsAndSaidHeld) {
  const std::string path = folder + "/day.csv";
  write(path, header + "a,b\r\n");
  std::string error;
  auto file = openAppendFile(path, header, error);
  ASSERT_TRUE(file) << error;
  int other = open(path.c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  EXPECT_TRUE(heldElsewhere(file->append("c,d\r\n")));
  EXPECT_TRUE(heldElsewhere(file->cutBack(header.size())));
  EXPECT_TRUE(heldElsewhere(file->replace(header.size(), "a,b\r\n", "e,f\r\n").error));
  EXPECT_EQ(contents(path), header + "a,b\r\n");
  close(other);
  EXPECT_EQ(file->append("c,d\r\n").message(), "");
  EXPECT_EQ(contents(path), header + "a,b\r\nc,d\r\n");
}

}  // namespace
