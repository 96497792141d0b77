// The journal folder's rules on a disk in memory: which journal is taken up, what is swept, the
// finished cards kept, what the user is told, and what a failing disk or a power cut leaves.

#include "journal/journals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "journal/journal_format.h"
#include "journal/read_only_folder.h"
#include "journal/take_up.h"
#include "testing/memory_journal_folder.h"

namespace {

using Call = MemoryJournalFolder::Call;

const std::string folder = "/state/deeper/gallopometer";
const std::string finished = finishedCardsPath(folder);

std::string path(const std::string& name) { return folder + "/" + name; }
std::string finishedCard(const std::string& name) { return finished + "/" + name; }

// The names in a folder of the disk, without their folder.
std::vector<std::string> names(const MemoryJournalFolder& disk, const std::string& in = folder) {
  std::vector<std::string> found = disk.filesIn(in);
  for (std::string& name : found) name = name.substr(in.size() + 1);
  return found;
}

TEST(JournalFolderPath, XdgStateHomeWhenAbsoluteElseTheHomeFolder) {
  EXPECT_EQ(journalFolderPath("/s", "/h"), "/s/gallopometer");
  EXPECT_EQ(journalFolderPath("relative", "/h"), "/h/.local/state/gallopometer");
  EXPECT_EQ(journalFolderPath("", "/h"), "/h/.local/state/gallopometer");
  EXPECT_EQ(journalFolderPath(nullptr, "/h"), "/h/.local/state/gallopometer");
  EXPECT_EQ(journalFolderPath(nullptr, nullptr), "");
  EXPECT_EQ(finishedCardsPath("/s/gallopometer"), "/s/gallopometer/finished");
}

TEST(Journals, AJournalIsMadePrivateWithItsHeaderNamedByItsStartAndProcess) {
  MemoryJournalFolder disk;
  Journals journals(disk, folder);
  ASSERT_EQ(journals.create("header\n", false), "");
  EXPECT_EQ(disk.find(folder)->mode, 0700u);
  EXPECT_EQ(disk.find("/state/deeper")->mode, 0700u);
  ASSERT_EQ(names(disk), std::vector<std::string>{"20270105T120000.004000000-4242.journal"});
  const std::string own = journals.ownPath();
  EXPECT_EQ(own, path(names(disk)[0]));
  EXPECT_EQ(disk.find(own)->mode, 0600u);
  EXPECT_EQ(disk.find(own)->bytes, "header\n");

  ASSERT_EQ(journals.append("abcd"), "");
  ASSERT_EQ(journals.append("efgh"), "");
  ASSERT_EQ(journals.cutTo(11), "");
  ASSERT_EQ(journals.append("ijkl"), "");
  ASSERT_EQ(journals.sync(), "");
  EXPECT_EQ(disk.find(own)->synced, "header\nabcdijkl");
  journals.removeOwn();
  EXPECT_TRUE(names(disk).empty());
}

// Room is taken on the disk before the header is written, so that a run that must keep a
// journal learns of a full disk before it starts, and a full disk later stops the keeping at a
// step of room, never inside a write.
TEST(Journals, TheJournalsRoomIsTakenAheadOfWhatIsWritten) {
  MemoryJournalFolder disk;
  Journals journals(disk, folder);
  ASSERT_EQ(journals.makeReady(), "");
  ASSERT_EQ(names(disk).size(), 1u);
  EXPECT_TRUE(names(disk)[0].ends_with(".journal.new")) << "no run takes it up yet";
  EXPECT_EQ(disk.calls(Call::takeRoom), 1);
  ASSERT_EQ(journals.create("header\n", false), "");
  ASSERT_EQ(journals.append(std::string(100000, 'k')), "");
  EXPECT_EQ(disk.calls(Call::takeRoom), 2) << "two steps of room";

  MemoryJournalFolder full;
  full.failFrom(Call::takeRoom, 1, ENOSPC);
  Journals refused(full, folder);
  EXPECT_EQ(refused.makeReady(), "No space left on device");
  EXPECT_TRUE(names(full).empty()) << "nothing is left of it";

  // A file system that takes no room ahead is written to as it is.
  MemoryJournalFolder plain;
  plain.failFrom(Call::takeRoom, 1, EOPNOTSUPP);
  Journals written(plain, folder);
  ASSERT_EQ(written.create("header\n", false), "");
  ASSERT_EQ(written.append(std::string(100000, 'k')), "");
  EXPECT_EQ(plain.calls(Call::takeRoom), 1) << "asked once";
}

// Each failure of the disk is said as the user is told it.
TEST(Journals, AFailingDiskSaysWhy) {
  struct Case {
    const char* what;
    Call call;
    int error;
    std::string created;  // what create says
    std::string later;    // what the append and sync after it say
  };
  const Case cases[] = {
      {"a folder that cannot be made", Call::makeFolder, EACCES, "/state: Permission denied", ""},
      {"a journal that cannot be made", Call::createHeld, ENOSPC,
       path("20270105T120000.004000000-4242.journal.new") + ": No space left on device", ""},
      {"a name that cannot be given", Call::link, EIO,
       path("20270105T120000.004000000-4242.journal") + ": Input/output error", ""},
      {"a folder that cannot be synced", Call::syncFolder, EIO, folder + ": Input/output error",
       ""},
      {"a full disk", Call::append, ENOSPC, "No space left on device", ""},
      {"a sync that fails", Call::sync, EIO, "", "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryJournalFolder disk;
    disk.failFrom(c.call, 1, c.error);
    Journals journals(disk, folder);
    EXPECT_EQ(journals.create("header\n", false), c.created);
    if (!c.created.empty()) {
      EXPECT_TRUE(names(disk).empty()) << "no journal is left";
      continue;
    }
    EXPECT_EQ(journals.append("key1") + journals.sync(), c.later);
  }
}

TEST(Journals, AJournalHeldByARunningProgramIsNotTakenUp) {
  MemoryJournalFolder disk;
  auto running = std::make_unique<Journals>(disk, folder);
  ASSERT_EQ(running->create("running\n", false), "");
  Journals resuming(disk, folder);
  EXPECT_EQ(resuming.takeNewest().path, "");
  running.reset();  // its program ended without removing it
  Journals::Taken taken = resuming.takeNewest();
  EXPECT_EQ(taken.bytes, "running\n");
  EXPECT_EQ(taken.error, "");
  Journals another(disk, folder);
  EXPECT_EQ(another.takeNewest().path, "") << "the taken journal is held by its taker";
  resuming.removeTaken();
  EXPECT_TRUE(names(disk).empty());
}

// The journal of a run taking another up is no card to take up until it holds the whole replay
// and is settled; the journal it continues is removed only once its name is on the disk.
TEST(Journals, AProvisionalJournalIsTakenUpOnlyOnceSettled) {
  MemoryJournalFolder disk;
  auto stopped = std::make_unique<Journals>(disk, folder);
  ASSERT_EQ(stopped->create("old\n", false), "");
  stopped.reset();
  const std::string old = names(disk).at(0);

  auto resuming = std::make_unique<Journals>(disk, folder);
  Journals::Taken taken = resuming->takeNewest();
  EXPECT_EQ(taken.name, old);
  ASSERT_EQ(resuming->create("new\n", true), "");
  ASSERT_EQ(resuming->append("replayed"), "");
  ASSERT_EQ(resuming->sync(), "");
  resuming.reset();  // stopped during its replay
  EXPECT_EQ(Journals(disk, folder).takeNewest().bytes, "old\n");
  EXPECT_EQ(names(disk), std::vector<std::string>{old}) << "the unfinished journal is removed";

  resuming = std::make_unique<Journals>(disk, folder);
  ASSERT_EQ(resuming->takeNewest().name, old);
  ASSERT_EQ(resuming->create("new\n", true), "");
  ASSERT_EQ(resuming->settle(), "");
  ASSERT_EQ(resuming->sync(), "");
  resuming.reset();  // stopped before removing the journal it took up
  Journals next(disk, folder);
  taken = next.takeNewest();
  EXPECT_EQ(taken.bytes, "new\n");
  next.removeContinued("../" + old);
  EXPECT_EQ(names(disk).size(), 2u) << "only a name in the folder is taken";
  next.removeContinued(old);
  EXPECT_EQ(names(disk), std::vector<std::string>{taken.name}) << "the continued one is removed";
}

// Only journals never given their name that no running program holds, of the user's, are swept.
TEST(Journals, TakingUpSweepsTheJournalsNeverNamed) {
  MemoryJournalFolder disk;
  disk.plant(path("a.journal.new"), "stopped while made\n");
  disk.plant(path("b.journal.new"), "being made\n");
  disk.holdElsewhere(path("b.journal.new"));
  disk.plant(path("c.journal.new"), "another user's\n").owner = MemoryJournalFolder::anotherUser;
  disk.plant(path("d.new"), "not a journal\n");
  disk.plant(path("card.journal"), "card\n");
  Journals journals(disk, folder);
  EXPECT_EQ(journals.takeNewest().name, "card.journal");
  EXPECT_EQ(names(disk),
            (std::vector<std::string>{"b.journal.new", "c.journal.new", "d.new", "card.journal"}));
}

TEST(Journals, TheJournalWrittenToLastIsTakenUpFirstAndOnlyAPlainFile) {
  MemoryJournalFolder disk;
  disk.plant(path("older.journal"), "older\n");
  disk.plant(path("newer.journal"), "newer\n");
  disk.plant(path("older.journal"), "older\nmore");  // written to last
  disk.plant(path("newest.journal"), "a link\n").kind = FileKind::other;
  Journals journals(disk, folder);
  EXPECT_EQ(journals.takeNewest().bytes, "older\nmore");
  journals.passOver(false);
  EXPECT_EQ(journals.takeNewest().bytes, "newer\n") << "then the older ones";
  journals.passOver(false);
  EXPECT_EQ(journals.takeNewest().path, "");
}

TEST(Journals, AJournalTooLargeIsNotRead) {
  MemoryJournalFolder disk;
  disk.plant(path("huge.journal"), std::string((std::size_t{16} << 20) + 1, 'k'));
  Journals::Taken taken = Journals(disk, folder).takeNewest();
  EXPECT_EQ(taken.path, path("huge.journal"));
  EXPECT_EQ(taken.bytes, "");
  EXPECT_EQ(taken.error, "too large for a journal");
  EXPECT_EQ(disk.calls(Call::read), 0) << "not read at all";
}

TEST(Journals, NoFolderHasNoJournalAndAnUnusableOneKeepsNothing) {
  MemoryJournalFolder disk;
  EXPECT_EQ(Journals(disk, folder).takeNewest().path, "");
  disk.plant("/state/file", "not a folder");
  EXPECT_EQ(Journals(disk, "/state/file/gallopometer").create("h\n", false),
            "/state/file/gallopometer: Not a directory");
  EXPECT_EQ(Journals(disk, "").create("h\n", false),
            "neither XDG_STATE_HOME nor HOME names a folder");
}

// Journals where another user can put or change them are neither kept nor read, as OpenSSH
// treats ~/.ssh.
TEST(Journals, AFolderOthersCanWriteToKeepsNothingAndGivesNothingBack) {
  struct Case {
    const char* what;
    uint32_t mode;
    uint32_t owner;
    std::string why;
  };
  const Case cases[] = {
      {"writable by all", 0777, MemoryJournalFolder::theUser,
       "can be written by other users, mode 0777"},
      {"writable by its group", 0770, MemoryJournalFolder::theUser,
       "can be written by other users, mode 0770"},
      {"another user's", 0700, MemoryJournalFolder::anotherUser, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryJournalFolder disk;
    disk.plant(path("planted.journal"), "planted\n");
    disk.plant(path("unnamed.journal.new"), "planted\n");
    disk.find(folder)->mode = c.mode;
    disk.find(folder)->owner = c.owner;
    const std::string why = "the journal folder " + folder + " " + c.why;
    Journals journals(disk, folder);
    Journals::Taken taken = journals.takeNewest();
    EXPECT_EQ(taken.path, "");
    EXPECT_EQ(taken.error, why);
    EXPECT_EQ(journals.create("mine\n", false), why);
    EXPECT_EQ(names(disk).size(), 2u) << "nothing made, nothing removed";
  }
}

// Why there is no journal to take up, where "none is kept" would mislead.
TEST(Journals, NoJournalToTakeUpSaysWhy) {
  MemoryJournalFolder disk;
  Journals first(disk, folder);
  ASSERT_EQ(first.create("one\n", false), "");
  EXPECT_EQ(Journals(disk, folder).takeNewest().error,
            "1 journal is kept, held by a running program");
  Journals second(disk, folder);
  ASSERT_EQ(second.create("two\n", false), "");
  EXPECT_EQ(Journals(disk, folder).takeNewest().error,
            "2 journals are kept, all held by running programs");
  disk.plant("/state/file", "not a folder");
  EXPECT_EQ(Journals(disk, "/state/file/gallopometer").takeNewest().error,
            "/state/file is a file, not a folder");
  disk.plant("/state/odd", "").kind = FileKind::other;
  EXPECT_EQ(Journals(disk, "/state/odd/gallopometer").takeNewest().error,
            "/state/odd is not a folder");
  EXPECT_EQ(Journals(disk, "/state/none/gallopometer").takeNewest().error,
            "no journal is in /state/none/gallopometer");
  ASSERT_FALSE(disk.makeFolder("/state/empty", 0700));
  EXPECT_EQ(Journals(disk, "/state/empty").takeNewest().error, "no journal is in /state/empty");

  MemoryJournalFolder others;
  others.plant(path("theirs.journal"), "theirs\n").owner = MemoryJournalFolder::anotherUser;
  EXPECT_EQ(Journals(others, folder).takeNewest().error,
            "1 journal of another user is kept, passed over");
  others.plant(path("more.journal"), "theirs\n").owner = MemoryJournalFolder::anotherUser;
  EXPECT_EQ(Journals(others, folder).takeNewest().error,
            "2 journals of other users are kept, passed over");
  EXPECT_EQ(names(others).size(), 2u);
}

// The normal end moves the journal among the finished cards, of which the newest 20 are kept;
// where it cannot be moved it is removed.
TEST(Journals, TheNormalEndKeepsTheNewestTwentyFinishedCards) {
  MemoryJournalFolder disk;
  for (int card = 10; card < 31; ++card) {
    disk.plant(finished + "/" + std::to_string(card) + ".journal", "old card\n");
  }
  disk.plant(finished + "/theirs.journal", "theirs\n").owner = MemoryJournalFolder::anotherUser;
  Journals journals(disk, folder);
  ASSERT_EQ(journals.create("header\n", false), "");
  const std::string name = names(disk).at(0);
  journals.finishOwn();
  EXPECT_TRUE(names(disk).empty()) << "no card to take up";
  std::vector<std::string> kept = names(disk, finished);
  EXPECT_EQ(kept.size(), 21u) << "the newest 20, and the other user's";
  EXPECT_EQ(kept.back(), name);
  EXPECT_EQ(disk.find(finished + "/10.journal"), nullptr);
  EXPECT_EQ(disk.find(finished + "/11.journal"), nullptr);
  EXPECT_NE(disk.find(finished + "/12.journal"), nullptr);
  EXPECT_EQ(disk.find(finished)->mode, 0700u);
}

TEST(Journals, AJournalThatCannotBeFinishedIsRemoved) {
  struct Case {
    const char* what;
    std::function<void(MemoryJournalFolder&)> arrange;
  };
  const Case cases[] = {
      {"a file where the folder would be",
       [](MemoryJournalFolder& disk) { disk.plant(finished, "a file"); }},
      {"a finished folder of another user's",
       [](MemoryJournalFolder& disk) {
         disk.plant(finished + "/theirs.journal", "");
         disk.find(finished)->owner = MemoryJournalFolder::anotherUser;
       }},
      {"a full disk", [](MemoryJournalFolder& disk) { disk.failFrom(Call::rename, 1, ENOSPC); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryJournalFolder disk;
    c.arrange(disk);
    Journals journals(disk, folder);
    ASSERT_EQ(journals.create("header\n", false), "");
    const std::string name = journals.ownPath().substr(folder.size() + 1);
    journals.finishOwn();
    EXPECT_EQ(disk.find(path(name)), nullptr);
    EXPECT_EQ(disk.find(finishedCard(name)), nullptr);
  }
  // A provisional journal holds no card of its own to finish.
  MemoryJournalFolder disk;
  Journals journals(disk, folder);
  ASSERT_EQ(journals.create("header\n", true), "");
  journals.finishOwn();
  EXPECT_TRUE(names(disk).empty());
  EXPECT_TRUE(names(disk, finished).empty());
}

// A run's journal through its life, a power cut after each step of it: from the first key's
// sync on, the card is on the disk whole, among the journals or the finished cards (or, cut
// between the two folders' syncs at the end, in both).
TEST(Journals, APowerCutAtAnyStepLeavesTheCardInOneFolderWhole) {
  auto life = [](MemoryJournalFolder& disk) {
    Journals journals(disk, folder);
    ASSERT_EQ(journals.create("header\n", false), "");
    ASSERT_EQ(journals.append("key1"), "");
    ASSERT_EQ(journals.sync(), "");
    ASSERT_EQ(journals.append("key2"), "");
    ASSERT_EQ(journals.sync(), "");
    journals.finishOwn();
  };
  struct Cut {};
  int steps = 0;
  {
    MemoryJournalFolder disk;
    disk.afterEach = [&](std::string_view) { ++steps; };
    life(disk);
  }
  ASSERT_GT(steps, 8);
  for (int cutAt = 1; cutAt <= steps; ++cutAt) {
    SCOPED_TRACE("a power cut after step " + std::to_string(cutAt));
    MemoryJournalFolder disk;
    int step = 0;
    bool keySynced = false;
    disk.afterEach = [&](std::string_view name) {
      keySynced = keySynced || name == "sync";
      if (++step == cutAt) throw Cut{};
    };
    try {
      life(disk);
    } catch (const Cut&) {
    }
    disk.afterEach = nullptr;
    disk.powerCut();
    std::vector<std::string> cards = disk.filesIn(folder);
    for (const std::string& card : disk.filesIn(finished)) cards.push_back(card);
    if (!keySynced) continue;
    ASSERT_FALSE(cards.empty()) << "the card is lost";
    for (const std::string& card : cards) {
      EXPECT_TRUE(disk.find(card)->bytes.starts_with("header\nkey1")) << card;
    }
  }
}

// The end stopped at any of its steps, 20 finished cards kept before it: never more than 20,
// and the card in one folder or the other.
TEST(Journals, AnEndStoppedAtAnyStepLeavesNoMoreThanTwentyFinishedCards) {
  struct Stop {};
  // The card's end, the steps of the disk counted from the end's start; stopped after `stopAt`.
  auto end = [](MemoryJournalFolder& disk, int stopAt) {
    for (int card = 10; card < 30; ++card) {
      disk.plant(finishedCard(std::to_string(card) + ".journal"), "old card\n");
    }
    Journals journals(disk, folder);
    ASSERT_EQ(journals.create("header\n", false), "");
    ASSERT_EQ(journals.append("key1"), "");
    ASSERT_EQ(journals.sync(), "");
    int step = 0;
    disk.afterEach = [&step, stopAt](std::string_view) {
      if (++step == stopAt) throw Stop{};
    };
    journals.finishOwn();
    disk.afterEach = nullptr;
  };
  int steps = 0;
  {
    MemoryJournalFolder disk;
    end(disk, 0);
    steps = disk.calls(Call::rename) + disk.calls(Call::unlink) + disk.calls(Call::syncFolder);
  }
  ASSERT_GE(steps, 4);
  for (int stopAt = 1; stopAt <= steps; ++stopAt) {
    SCOPED_TRACE("stopped after step " + std::to_string(stopAt) + " of the end");
    MemoryJournalFolder disk;
    try {
      end(disk, stopAt);
    } catch (const Stop&) {
    }
    disk.afterEach = nullptr;
    disk.endOfProcess();
    std::vector<std::string> kept = names(disk, finished);
    EXPECT_LE(kept.size(), 20u);
    EXPECT_GE(kept.size(), 19u) << "only the oldest went";
    std::vector<std::string> cards = disk.filesIn(folder);
    for (const std::string& card : disk.filesIn(finished)) {
      if (disk.find(card)->bytes != "old card\n") cards.push_back(card);
    }
    EXPECT_EQ(cards.size(), 1u) << "the card is in one folder or the other";
  }
}

// A journal that holds no byte but zeros (a power cut after its name was synced, before any of
// its bytes were) holds no key: it is removed, and the older card is taken up.
TEST(Journals, AJournalOfZerosIsRemovedAsOneHoldingNoKey) {
  const std::string header = encodeHeader({journalFormat, "1.3", "then", {}, {}});
  const std::string key = encodeKey({charKey(' '), KeyUse::wait});
  for (std::size_t zeros : {std::size_t{0}, std::size_t{1}, header.size(), header.size() + 8}) {
    SCOPED_TRACE(std::to_string(zeros) + " zero bytes");
    MemoryJournalFolder disk;
    disk.plant(path("older.journal"), header + key);
    disk.plant(path("cut.journal"), std::string(zeros, '\0'));
    Journals journals(disk, folder);
    TakenUp taken = takeUpJournal(journals, "1.3", 0);
    EXPECT_EQ(taken.refusal, "");
    EXPECT_EQ(taken.passedOver, std::vector<std::string>{});
    EXPECT_EQ(taken.replay.source().path, path("older.journal"));
    EXPECT_EQ(disk.find(path("cut.journal")), nullptr);
  }
  // A damaged one that is not all zeros is kept, as before.
  MemoryJournalFolder disk;
  disk.plant(path("damaged.journal"), std::string("\0\0x", 3));
  Journals journals(disk, folder);
  EXPECT_NE(takeUpJournal(journals, "1.3", 0).refusal, "");
  EXPECT_NE(disk.find(path("damaged.journal")), nullptr);
}

// --discard: the card taken up goes among the finished cards, marked by its name, counted in
// the 20 kept; no run takes it up, and it stays listed. Stopped at any step, the card is in one
// folder or the other and no more than 20 finished cards are left.
TEST(Journals, ADiscardedCardGoesAmongTheFinishedCountedInTheTwenty) {
  struct Stop {};
  auto discard = [](MemoryJournalFolder& disk, int stopAt, std::string& said) {
    for (int card = 10; card < 30; ++card) {
      disk.plant(finishedCard(std::to_string(card) + ".journal"), "old card\n");
    }
    disk.plant(path("stopped.journal"), "stopped card\n");
    Journals journals(disk, folder);
    ASSERT_EQ(journals.takeNewest().path, path("stopped.journal"));
    int step = 0;
    disk.afterEach = [&step, stopAt](std::string_view) {
      if (++step == stopAt) throw Stop{};
    };
    std::string movedTo;
    said = journals.discardTaken(movedTo);
    disk.afterEach = nullptr;
    EXPECT_EQ(movedTo, finishedCard("stopped.discarded.journal"));
  };
  MemoryJournalFolder whole;
  std::string said;
  discard(whole, 0, said);
  EXPECT_EQ(said, "");
  EXPECT_TRUE(names(whole).empty());
  EXPECT_EQ(names(whole, finished).size(), 20u);
  EXPECT_EQ(whole.find(finishedCard("10.journal")), nullptr) << "the oldest went";
  EXPECT_EQ(whole.find(finishedCard("stopped.discarded.journal"))->bytes, "stopped card\n");
  EXPECT_TRUE(discardedCard("stopped.discarded.journal"));
  EXPECT_FALSE(discardedCard("stopped.journal"));
  EXPECT_EQ(Journals(whole, folder).takeNewest().path, "") << "never taken up";

  const int steps =
      whole.calls(Call::rename) + whole.calls(Call::unlink) + whole.calls(Call::syncFolder);
  for (int stopAt = 1; stopAt <= steps; ++stopAt) {
    SCOPED_TRACE("stopped after step " + std::to_string(stopAt) + " of the discarding");
    MemoryJournalFolder disk;
    try {
      discard(disk, stopAt, said);
    } catch (const Stop&) {
    }
    disk.afterEach = nullptr;
    disk.endOfProcess();
    EXPECT_LE(names(disk, finished).size(), 20u);
    EXPECT_EQ(int{disk.find(path("stopped.journal")) != nullptr} +
                  int{disk.find(finishedCard("stopped.discarded.journal")) != nullptr},
              1);
  }

  // Where the finished cards cannot be kept, the card stays as it was.
  MemoryJournalFolder blocked;
  blocked.plant(finished, "a file");
  blocked.plant(path("stopped.journal"), "stopped card\n");
  Journals journals(blocked, folder);
  ASSERT_EQ(journals.takeNewest().path, path("stopped.journal"));
  std::string movedTo;
  EXPECT_NE(journals.discardTaken(movedTo), "");
  EXPECT_EQ(movedTo, "");
  EXPECT_NE(blocked.find(path("stopped.journal")), nullptr);
}

// --cards: every card of the user's in both folders, the one written to last first, each read
// whole, one held by a running program too; nothing is held, made or removed.
TEST(Journals, TheCardsKeptAreReadFromBothFoldersNewestFirst) {
  MemoryJournalFolder disk;
  disk.plant(finishedCard("done.journal"), "done\n");
  disk.plant(finishedCard("thrown.discarded.journal"), "thrown\n");
  disk.plant(path("stopped.journal"), "stopped\n");
  disk.plant(path("theirs.journal"), "theirs\n").owner = MemoryJournalFolder::anotherUser;
  disk.plant(path("never named.journal.new"), "never named\n");
  Journals running(disk, folder);
  ASSERT_EQ(running.create("running\n", false), "");
  const std::string runningName = names(disk).back();

  ReadOnlyFolder reading(disk);
  std::vector<Journals::KeptCard> cards;
  ASSERT_EQ(Journals(reading, folder).keptCards(cards), "");
  // Each card's name, bytes and state, as one text.
  std::vector<std::string> seen;
  for (const Journals::KeptCard& card : cards) {
    EXPECT_EQ(card.card.error, "");
    EXPECT_EQ(card.card.path, (card.state == Journals::CardState::unfinished ? folder : finished) +
                                  "/" + card.card.name);
    seen.push_back(card.card.name + " " + card.card.bytes +
                   std::to_string(static_cast<int>(card.state)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      runningName + " running\n0", "stopped.journal stopped\n0",
                      "thrown.discarded.journal thrown\n2", "done.journal done\n1"}));
  EXPECT_EQ(Journals(disk, folder).takeNewest().path, path("stopped.journal")) << "none held";

  MemoryJournalFolder none;
  ASSERT_EQ(Journals(none, folder).keptCards(cards), "");
  EXPECT_TRUE(cards.empty());
  none.plant(path("planted.journal"), "planted\n");
  none.find(folder)->mode = 0777;
  EXPECT_EQ(Journals(none, folder).keptCards(cards),
            "the journal folder " + folder + " can be written by other users, mode 0777");
  EXPECT_TRUE(cards.empty());
}

// --answers reads the folder through a disk that changes nothing: a journal never named, one
// holding no key and one that a newer one continues all stay as they were.
TEST(Journals, AFolderReadOnlyIsLeftAsItWas) {
  const std::string key = encodeKey({charKey(' '), KeyUse::wait});
  MemoryJournalFolder disk;
  disk.plant(path("continued.journal"), encodeHeader({journalFormat, "1.3", "then", {}, {}}) + key);
  disk.plant(path("continues.journal"),
             encodeHeader({journalFormat, "1.3", "then", "continued.journal", {}}) + key);
  disk.plant(path("no key.journal"), encodeHeader({journalFormat, "1.3", "then", {}, {}}));
  disk.plant(path("never named.journal.new"), "never named\n");
  const std::vector<std::string> before = names(disk);
  const int changesBefore = disk.calls(Call::unlink) + disk.calls(Call::syncFolder);

  ReadOnlyFolder reading(disk);
  Journals journals(reading, folder);
  TakenUp taken = takeUpJournal(journals, "1.3", 0);
  EXPECT_EQ(taken.replay.source().path, path("continues.journal"));
  EXPECT_EQ(names(disk), before);
  EXPECT_EQ(disk.calls(Call::unlink) + disk.calls(Call::syncFolder), changesBefore);
  EXPECT_NE(journals.create("h\n", false), "");
  EXPECT_EQ(names(disk), before);
}

}  // namespace
