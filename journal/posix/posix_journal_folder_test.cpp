#include "journal/posix/posix_journal_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    stateHome = mkdtemp(pattern.data());
    folder = stateHome + "/deeper/gallopometer";
  }
  ~JournalFiles() override { std::system(("rm -rf '" + stateHome + "'").c_str()); }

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
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  std::string stateHome;
  std::string folder;
};

TEST(JournalFolderPath, XdgStateHomeWhenAbsoluteElseTheHomeFolder) {
  EXPECT_EQ(journalFolderPath("/s", "/h"), "/s/gallopometer");
  EXPECT_EQ(journalFolderPath("relative", "/h"), "/h/.local/state/gallopometer");
  EXPECT_EQ(journalFolderPath("", "/h"), "/h/.local/state/gallopometer");
  EXPECT_EQ(journalFolderPath(nullptr, "/h"), "/h/.local/state/gallopometer");
  EXPECT_EQ(journalFolderPath(nullptr, nullptr), "");
}

TEST_F(JournalFiles, AJournalIsMadePrivateWithItsHeaderAndClosedOnExec) {
  auto journals = openJournalFolder(folder);
  ASSERT_EQ(journals->create("header\n", false), "");
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(stateHome + "/deeper"), 0700u);
  std::vector<std::string> found = names();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].ends_with(".journal")) << found[0];
  const std::string path = folder + "/" + found[0];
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

TEST_F(JournalFiles, AJournalHeldByARunningProgramIsNotTakenUp) {
  auto running = openJournalFolder(folder);
  ASSERT_EQ(running->create("running\n", false), "");
  auto resuming = openJournalFolder(folder);
  EXPECT_EQ(resuming->takeNewest().path, "");
  running.reset();  // its program ended without removing it
  JournalFolder::Taken taken = resuming->takeNewest();
  EXPECT_EQ(taken.bytes, "running\n");
  EXPECT_EQ(taken.error, "");
  auto another = openJournalFolder(folder);
  EXPECT_EQ(another->takeNewest().path, "") << "the taken journal is held by its taker";
  resuming->removeTaken();
  EXPECT_TRUE(names().empty());
}

// The journal of a run taking another up is no card to take up until it holds the whole replay
// and is settled; the journal it continues is removed only once its name is on the disk.
TEST_F(JournalFiles, AProvisionalJournalIsTakenUpOnlyOnceSettled) {
  auto stopped = openJournalFolder(folder);
  ASSERT_EQ(stopped->create("old\n", false), "");
  stopped.reset();
  const std::string old = names().at(0);

  auto resuming = openJournalFolder(folder);
  JournalFolder::Taken taken = resuming->takeNewest();
  EXPECT_EQ(taken.name, old);
  ASSERT_EQ(resuming->create("new\n", true), "");
  ASSERT_EQ(resuming->append("replayed"), "");
  ASSERT_EQ(resuming->sync(), "");
  resuming.reset();  // stopped during its replay
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().bytes, "old\n");
  EXPECT_EQ(names(), std::vector<std::string>{old}) << "the unfinished journal is removed";

  resuming = openJournalFolder(folder);
  ASSERT_EQ(resuming->takeNewest().name, old);
  ASSERT_EQ(resuming->create("new\n", true), "");
  ASSERT_EQ(resuming->settle(), "");
  ASSERT_EQ(resuming->sync(), "");
  resuming.reset();  // stopped before removing the journal it took up
  auto next = openJournalFolder(folder);
  taken = next->takeNewest();
  EXPECT_EQ(taken.bytes, "new\n");
  next->removeContinued("../" + old);
  next->removeContinued(old);
  for (const std::string& name : names()) {
    EXPECT_FALSE(name == old) << "the continued journal is removed";
    EXPECT_TRUE(name.ends_with(".journal") || name.ends_with(".journal.new")) << name;
  }
}

TEST_F(JournalFiles, TheJournalWrittenToLastIsTakenUpFirst) {
  for (const char* header : {"older\n", "newer\n"}) {
    auto journals = openJournalFolder(folder);
    ASSERT_EQ(journals->create(header, false), "");
    usleep(20000);  // distinct times even where the clock is coarse
  }
  ASSERT_EQ(names().size(), 2u);
  // Touching the older one makes it the one last written to.
  for (const std::string& name : names()) {
    if (contents(folder + "/" + name) == "older\n") {
      std::ofstream(folder + "/" + name, std::ios::app) << "more";
    }
  }
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().bytes, "older\nmore");
}

TEST_F(JournalFiles, NoFolderHasNoJournalAndAnUnusableOneKeepsNothing) {
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().path, "");
  std::ofstream(stateHome + "/file") << "not a folder";
  std::string why = openJournalFolder(stateHome + "/file/gallopometer")->create("h\n", false);
  EXPECT_EQ(why, stateHome + "/file/gallopometer: Not a directory");
  EXPECT_NE(openJournalFolder("")->create("h\n", false), "");
}

// Journals where another user can put or change them are neither kept nor read, as OpenSSH
// treats ~/.ssh.
TEST_F(JournalFiles, AFolderOthersCanWriteToKeepsNothingAndGivesNothingBack) {
  const bool root = geteuid() == 0;
  struct Case {
    const char* what;
    mode_t mode;
    bool otherOwner;
    bool throughLink;
    std::string why;
  };
  const Case cases[] = {
      {"writable by all", 0777, false, false, "can be written by other users, mode 0777"},
      {"writable by its group", 0770, false, false, "can be written by other users, mode 0770"},
      {"a link to one writable by others", 0703, false, true,
       "can be written by other users, mode 0703"},
      {"another user's", 0700, true, false, "belongs to another user"},
  };
  for (const Case& c : cases) {
    if (c.otherOwner && !root) continue;  // only root can give a folder away
    std::system(("rm -rf '" + stateHome + "/deeper'").c_str());
    ASSERT_EQ(openJournalFolder(folder)->create("planted\n", false), "") << c.what;
    ASSERT_EQ(names().size(), 1u);
    std::string used = folder;
    if (c.throughLink) {
      used = stateHome + "/deeper/link";
      ASSERT_EQ(symlink(folder.c_str(), used.c_str()), 0);
    }
    chmod(folder.c_str(), c.mode);
    if (c.otherOwner) {
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    const std::string why = "the journal folder " + used + " " + c.why;
    JournalFolder::Taken taken = openJournalFolder(used)->takeNewest();
    EXPECT_EQ(taken.path, "") << c.what;
    EXPECT_EQ(taken.error, why) << c.what;
    EXPECT_EQ(openJournalFolder(used)->create("mine\n", false), why) << c.what;
    EXPECT_EQ(names().size(), 1u) << c.what << ": nothing made, nothing removed";
  }
  // A link to a folder of the user's own is that folder.
  std::system(("rm -rf '" + stateHome + "/deeper'").c_str());
  ASSERT_EQ(openJournalFolder(folder)->create("kept\n", false), "");
  ASSERT_EQ(symlink(folder.c_str(), (stateHome + "/link").c_str()), 0);
  EXPECT_EQ(openJournalFolder(stateHome + "/link")->takeNewest().bytes, "kept\n");
}

TEST_F(JournalFiles, AJournalOfAnotherUserIsNotRead) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a journal away";
  }
  ASSERT_EQ(openJournalFolder(folder)->create("theirs\n", false), "");
  const std::string planted = folder + "/" + names().at(0);
  ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
  chmod(planted.c_str(), 0644);
  JournalFolder::Taken taken = openJournalFolder(folder)->takeNewest();
  EXPECT_EQ(taken.path, "");
  EXPECT_EQ(taken.bytes, "");
  EXPECT_EQ(names().size(), 1u);
}

// Why there is no journal to take up, where "none is kept" would mislead.
TEST_F(JournalFiles, NoJournalToTakeUpSaysWhy) {
  auto first = openJournalFolder(folder);
  ASSERT_EQ(first->create("one\n", false), "");
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().error,
            "1 journal is kept, held by a running program");
  auto second = openJournalFolder(folder);
  ASSERT_EQ(second->create("two\n", false), "");
  EXPECT_EQ(openJournalFolder(folder)->takeNewest().error,
            "2 journals are kept, all held by running programs");
  std::ofstream(stateHome + "/file") << "not a folder";
  EXPECT_EQ(openJournalFolder(stateHome + "/file/gallopometer")->takeNewest().error,
            stateHome + "/file is a file, not a folder");
  EXPECT_EQ(openJournalFolder(stateHome + "/none/gallopometer")->takeNewest().error,
            "no journal is in " + stateHome + "/none/gallopometer");
  std::filesystem::create_directories(stateHome + "/empty/gallopometer");
  std::filesystem::permissions(stateHome + "/empty/gallopometer",
                               std::filesystem::perms::owner_all);
  EXPECT_EQ(openJournalFolder(stateHome + "/empty/gallopometer")->takeNewest().error,
            "no journal is in " + stateHome + "/empty/gallopometer");
}

}  // namespace
