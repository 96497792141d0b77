// The journal folder's primitives on a real disk: what only a disk shows, the real flock, the
// modes and owners, links, the room taken and the times; the rules are tested in memory
// (journal/journals_test.cpp).

#include "journal/posix/posix_journal_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A temporary folder standing in for $XDG_STATE_HOME, removed afterwards.
struct JournalFiles : ::testing::Test {
  JournalFiles() {
    std::string pattern = ::testing::TempDir() + "gallo-journal-XXXXXX";
    // mkdtemp writes the chosen name into the pattern, so it needs a writable buffer.
    stateHome = mkdtemp(pattern.data());
    // Two levels that do not exist yet, so creating a journal has to make the missing parent as
    // well.
    folder = stateHome + "/deeper/gallopometer";
  }
  ~JournalFiles() override { std::system(("rm -rf '" + stateHome + "'").c_str()); }

  // The order is whatever readdir gives, so tests with several journals find them by content or
  // count them. Unfinished ".journal.new" files are listed too, and a missing folder gives an
  // empty list.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    if (DIR* dir = opendir(folder.c_str())) {
      while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') found.emplace_back(entry->d_name);
      }
      closedir(dir);
    }
    return found;
  }

  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static mode_t modeOf(const std::string& path) {
    // Zeroed first, so a path that cannot be read gives mode 0, which no test expects.
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  std::string stateHome;
  std::string folder;
};

TEST_F(JournalFiles, AJournalIsMadePrivateWithItsHeaderAndClosedOnExec) {
  auto journals = openJournalFolder(folder);
  ASSERT_EQ(journals->create("header\n", false), "");
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(stateHome + "/deeper"), 0700u);
  std::vector<std::string> found = names();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].ends_with(".journal")) << found[0];
  const std::string path = folder + "/" + found[0];
  EXPECT_EQ(journals->ownPath(), path);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(contents(path), "header\n");

  // The program's own descriptor of it does not pass to programs it starts.
  bool seen = false;
  for (int fd = 3; fd < 1024; ++fd) {
    char link[4096];
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    ssize_t length = readlink(name.c_str(), link, sizeof link);
    // Opened under the name it had while its header was written.
    if (length <= 0 || std::string(link, static_cast<std::size_t>(length)).rfind(path, 0) != 0) {
      continue;
    }
    seen = true;
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
  }
  EXPECT_TRUE(seen);

  ASSERT_EQ(journals->append("abcd"), "");
  ASSERT_EQ(journals->append("efgh"), "");
  ASSERT_EQ(journals->cutTo(11), "");
  ASSERT_EQ(journals->append("ijkl"), "");
  ASSERT_EQ(journals->sync(), "");
  EXPECT_EQ(contents(path), "header\nabcdijkl");
  journals->removeOwn();
  EXPECT_TRUE(names().empty());
}

// The room taken ahead is on the disk; the file's size is only what was written.
TEST_F(JournalFiles, TheJournalsRoomIsTakenAheadOfWhatIsWritten) {
  auto journals = openJournalFolder(folder);
  ASSERT_EQ(journals->create("header\n", false), "");
  ASSERT_EQ(journals->append(std::string(100000, 'k')), "");
  std::vector<std::string> found = names();
  ASSERT_EQ(found.size(), 1u);
  struct stat status {};
  ASSERT_EQ(stat((folder + "/" + found[0]).c_str(), &status), 0);
  EXPECT_EQ(status.st_size, 100007);
  EXPECT_GE(status.st_blocks * 512, 128 * 1024) << "two steps of room";
}

// flock holds between two opens, in one program as between two.
TEST_F(JournalFiles, AJournalHeldByARunningProgramIsNotTakenUp) {
  auto running = openJournalFolder(folder);
  ASSERT_EQ(running->create("running\n", false), "");
  auto resuming = openJournalFolder(folder);
  EXPECT_EQ(resuming->takeNewest().error, "1 journal is kept, held by a running program");
  running.reset();  // its program ended without removing it
  Journals::Taken taken = resuming->takeNewest();
  EXPECT_EQ(taken.bytes, "running\n");
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().path, "") << "held by its taker";
  resuming->removeTaken();
  EXPECT_TRUE(names().empty());
}

// The times the disk keeps tell the journal written to last, to the nanosecond.
TEST_F(JournalFiles, TheJournalWrittenToLastIsTakenUpFirst) {
  for (const char* header : {"older\n", "newer\n"}) {
    // Destroyed at the end of each round, so both journals are free to be taken later.
    auto journals = openJournalFolder(folder);
    ASSERT_EQ(journals->create(header, false), "");
    usleep(20000);  // distinct times even where the clock is coarse
  }
  ASSERT_EQ(names().size(), 2u);
  // Touching the older one makes it the one last written to.
  for (const std::string& name : names()) {
    if (contents(folder + "/" + name) == "older\n") {
      // The temporary stream is closed at once, which writes the text and moves the file's
      // modification time past the newer one's. The names still sort the other way, so the result
      // shows that the time decides.
      std::ofstream(folder + "/" + name, std::ios::app) << "more";
    }
  }
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().bytes, "older\nmore");
}

// A journal is never read through a link, and a folder is judged after its links.
TEST_F(JournalFiles, LinksAreNotJournalsAndAFolderIsJudgedAfterThem) {
  ASSERT_EQ(openJournalFolder(folder)->create("kept\n", false), "");
  const std::string kept = folder + "/" + names().at(0);
  std::ofstream(stateHome + "/elsewhere") << "elsewhere\n";
  usleep(20000);
  ASSERT_EQ(symlink((stateHome + "/elsewhere").c_str(), (folder + "/link.journal").c_str()), 0);
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().bytes, "kept\n");

  // A link to a folder of the user's own is that folder.
  ASSERT_EQ(symlink(folder.c_str(), (stateHome + "/link").c_str()), 0);
  EXPECT_EQ(openJournalFolder(stateHome + "/link")->takeNewest().bytes, "kept\n");
  // A link to one that others can write to is refused as that folder would be.
  chmod(folder.c_str(), 0703);
  const std::string why =
      "the journal folder " + stateHome + "/link can be written by other users, mode 0703";
  EXPECT_EQ(openJournalFolder(stateHome + "/link")->takeNewest().error, why);
  EXPECT_EQ(openJournalFolder(stateHome + "/link")->create("mine\n", false), why);
  chmod(folder.c_str(), 0700);
  EXPECT_EQ(contents(kept), "kept\n");
}

// Only root can give a folder or a journal away.
TEST_F(JournalFiles, TheOwnersAreTheDisks) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file away";
  }
  ASSERT_EQ(openJournalFolder(folder)->create("theirs\n", false), "");
  const std::string planted = folder + "/" + names().at(0);
  ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
  chmod(planted.c_str(), 0644);
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().error,
            "1 journal of another user is kept, passed over");
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  const std::string why = "the journal folder " + folder + " belongs to another user";
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().error, why);
  EXPECT_EQ(openJournalFolder(folder)->create("mine\n", false), why);
  EXPECT_EQ(names().size(), 1u);
}

// Each primitive's failure keeps its errno, with the path where it names one.
TEST_F(JournalFiles, ThePrimitivesFailWithTheSystemsReason) {
  JournalFolder& disk = posixJournalFolder();
  std::ofstream(stateHome + "/file") << "a file";
  FileError error = disk.makeFolder(stateHome + "/file/gallopometer", 0700);
  EXPECT_EQ(error.message(), stateHome + "/file/gallopometer: Not a directory");
  EXPECT_EQ(disk.makeFolder(stateHome, 0700).code(), EEXIST);

  JournalFolder::Handle made = -1;
  ASSERT_FALSE(disk.createHeld(stateHome + "/held", 0600, made));
  EXPECT_EQ(disk.createHeld(stateHome + "/held", 0600, made).code(), EEXIST);
  JournalFolder::Handle second = -1;
  ASSERT_FALSE(disk.open(stateHome + "/held", second));
  EXPECT_EQ(disk.tryHold(second).code(), EWOULDBLOCK);
  disk.close(made);
  EXPECT_FALSE(disk.tryHold(second)) << "let go with its close";
  disk.close(second);

  EXPECT_EQ(disk.link(stateHome + "/held", stateHome + "/file").message(),
            stateHome + "/file: File exists");
  EXPECT_EQ(disk.unlink(stateHome + "/none").code(), ENOENT);
  EXPECT_EQ(disk.syncFolder(stateHome + "/none").context(), stateHome + "/none");
  std::vector<FolderEntry> entries;
  EXPECT_EQ(disk.list(stateHome + "/none", entries).code(), ENOENT);
  ASSERT_FALSE(disk.list(stateHome, entries));
  EXPECT_EQ(entries.size(), 2u) << "no . or ..";
}

// A FIFO under a journal's name is opened without waiting for a writer that never comes.
TEST_F(JournalFiles, AFifoUnderAJournalsNameIsOpenedWithoutWaiting) {
  ASSERT_EQ(mkfifo((stateHome + "/card.journal.new").c_str(), 0600), 0);
  JournalFolder::Handle fifo = -1;
  ASSERT_FALSE(posixJournalFolder().open(stateHome + "/card.journal.new", fifo));
  posixJournalFolder().close(fifo);
}

}  // namespace
