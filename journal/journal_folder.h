#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The seam to the folder the key journals live in: one journal file per run, held by its run
// while it runs.
class JournalFolder {
 public:
  virtual ~JournalFolder() = default;

  // Makes this run's journal ready ahead of its header: its file held and its first room taken
  // on the disk, so that a run that must keep one (one taking up another) can be refused
  // before it starts. Returns the empty text, or why no journal can be kept.
  virtual std::string makeReady() = 0;
  // Makes this run's journal with `header` in it, held from now on. Returns the empty text, or
  // why no journal can be kept. A `provisional` journal (of a run replaying another) is taken
  // up by no run until it is settled.
  virtual std::string create(std::string_view header, bool provisional) = 0;
  // This run's provisional journal, on the disk whole, is given its name: from now on a run
  // can take it up.
  virtual std::string settle() = 0;
  // Each of these returns the empty text, or what went wrong.
  // One write of a record to this run's journal.
  virtual std::string append(std::string_view bytes) = 0;
  // Puts what was written on the disk.
  virtual std::string sync() = 0;
  // Drops everything past the first `size` bytes.
  virtual std::string cutTo(uint64_t size) = 0;
  // This run's journal is removed.
  virtual void removeOwn() = 0;
  // The normal end: this run's journal, on the disk whole, goes to the folder's finished cards,
  // of which no run takes one up; where it cannot, it is removed.
  virtual void finishOwn() { removeOwn(); }

  struct Taken {
    std::string path;   // empty: there was none to take
    std::string name;   // its file name, as a journal that continues it names it
    std::string bytes;  // the whole file
    std::string error;  // why it could not be read; with no path, why there was none, if known
  };
  // The newest journal of the user's that no running program holds, read whole and held from
  // now on.
  virtual Taken takeNewest() = 0;
  // Removes the journal taken up.
  virtual void removeTaken() = 0;
  // Removes the journal of that file name that the journal taken up continues (left behind by
  // a run stopped between settling its own and removing it), when no running program holds it.
  virtual void removeContinued(std::string_view name) = 0;
  // The journal taken up cannot be: it is let go, and removed when `remove`; takeNewest then
  // looks only at the older ones.
  virtual void passOver(bool remove) = 0;
};
