#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journal/journal_folder.h"

// The folder of the journals: $XDG_STATE_HOME/gallopometer when that is an absolute path, else
// ~/.local/state/gallopometer. Empty when neither can be told.
std::string journalFolderPath(const char* stateHome, const char* home);

// The folder of the finished cards, beside the journals of `journalFolder`.
std::string finishedCardsPath(const std::string& journalFolder);

// Whether the finished card of that file name was discarded (--discard), not finished.
bool discardedCard(std::string_view name);

// The key journals of one folder on `disk`, as one run sees them: one journal file per run, held
// by its run while it runs, and the journal it takes up. The folder is made mode 0700 with any
// missing parents, each journal a file of mode 0600, written with one write per record; journals
// are kept and read only in a folder of the user's own that no other user can write to. Every
// rule of the folder is here, on any disk: which journal is taken up, the sweeping of those never
// named, the finished cards kept, and what the user is told.
class Journals {
 public:
  // An empty `folder` keeps no journal and holds none.
  Journals(JournalFolder& disk, std::string folder) : disk_(disk), folder_(std::move(folder)) {}
  ~Journals();
  Journals(const Journals&) = delete;
  Journals& operator=(const Journals&) = delete;

  // Makes this run's journal ready ahead of its header: its file held and its first room taken
  // on the disk, so that a run that must keep one (one taking up another) can be refused
  // before it starts. Returns the empty text, or why no journal can be kept.
  std::string makeReady();
  // Makes this run's journal with `header` in it, held from now on. Returns the empty text, or
  // why no journal can be kept. A `provisional` journal (of a run replaying another) is taken
  // up by no run until it is settled.
  std::string create(std::string_view header, bool provisional);
  // This run's provisional journal, on the disk whole, is given its name: from now on a run
  // can take it up.
  std::string settle();
  // Each of these returns the empty text, or what went wrong.
  // One write of a record to this run's journal.
  std::string append(std::string_view bytes);
  // Puts what was written on the disk.
  std::string sync();
  // Drops everything past the first `size` bytes.
  std::string cutTo(uint64_t size);
  // This run's journal is removed.
  void removeOwn();
  // The normal end: this run's journal, on the disk whole, goes to the folder's finished cards,
  // of which no run takes one up; where it cannot, it is removed.
  void finishOwn();
  // Where this run's journal is; empty when it has none.
  std::string ownPath() const { return own_ >= 0 ? ownPath_ : std::string(); }

  struct Taken {
    std::string path;   // empty: there was none to take
    std::string name;   // its file name, as a journal that continues it names it
    std::string bytes;  // the whole file
    std::string error;  // why it could not be read; with no path, why there was none, if known
  };
  // The newest journal of the user's that no running program holds, read whole and held from
  // now on.
  Taken takeNewest();
  // Removes the journal taken up.
  void removeTaken();
  // Removes the journal of that file name that the journal taken up continues (left behind by
  // a run stopped between settling its own and removing it), when no running program holds it.
  void removeContinued(std::string_view name);
  // The journal taken up cannot be: it is let go, and removed when `remove`; takeNewest then
  // looks only at the older ones.
  void passOver(bool remove);
  // The journal taken up goes among the finished cards, marked discarded, counted among those
  // kept, so that no run takes it up and it stays listed. Returns the empty text and its new
  // path in `movedTo`, or why it could not be moved (it is left where it was).
  std::string discardTaken(std::string& movedTo);

  enum class CardState { unfinished, finished, discarded };
  struct KeptCard {
    Taken card;  // its path, file name and bytes, or why it could not be read
    CardState state = CardState::unfinished;
    FileTime written;  // when it was last written to
  };
  // The cards kept, the journals and the finished cards, each read whole (a journal held by a
  // running program too: nothing is held or changed), the one written to last first. Returns the
  // empty text, or why the folder's cards cannot be read.
  std::string keptCards(std::vector<KeptCard>& cards);

 private:
  std::string makeRoom(uint64_t more);
  void removeFile(const std::string& path, JournalFolder::Handle& file);
  FileError syncFolder();

  JournalFolder& disk_;
  std::string folder_;
  std::string ownPath_;
  std::string finalPath_;  // of a provisional journal, until it is settled
  JournalFolder::Handle own_ = -1;
  uint64_t ownSize_ = 0;   // the bytes written to it
  uint64_t room_ = 0;      // the bytes of room taken on the disk
  bool roomTaken_ = true;  // whether the file system takes room ahead
  bool nameSynced_ = false;
  std::string takenPath_;
  JournalFolder::Handle taken_ = -1;
  std::vector<std::string> passed_;  // looked at no more
};
