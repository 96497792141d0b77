// The descriptions of the terminals people use, read and filled in by the program, against the
// terminfo library itself (ncurses' libtinfo, linked into this test alone).
#include "terminal/terminfo_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/terminfo.h"
#include "terminal/terminfo_format.h"
#include "terminal/terminfo_names.h"

// term.h defines a macro for every capability's name: it comes last.
#include <term.h>

namespace {

const char* const types[] = {"xterm",
                             "xterm-256color",
                             "xterm-direct",
                             "screen",
                             "screen-256color",
                             "tmux-256color",
                             "linux",
                             "rxvt-unicode-256color",
                             "putty",
                             "vt100",
                             "vt220",
                             "ansi",
                             "dumb",
                             "st-256color",
                             "konsole",
                             "gnome-256color",
                             "adm3a",
                             "vt52"};

// The library's own view of one description.
struct Library {
  bool loaded = false;
  explicit Library(const char* type) {
    int status = 0;
    loaded = setupterm(type, -1, &status) == 0 && status == 1;
  }
  ~Library() {
    if (loaded) del_curterm(cur_term);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

const char* libraryString(const std::string& name) {
  const char* text = tigetstr(name.c_str());
  // The library answers -1 for a name it knows as no string capability.
  return reinterpret_cast<intptr_t>(text) == -1 ? nullptr : text;
}

// Every name the library knows for this description: the standard ones and its extensions.
std::vector<std::string> libraryNames(int kind) {
  std::vector<std::string> names;
  const auto& type = cur_term->type;
  size_t first = kind == 0   ? 0
                 : kind == 1 ? type.ext_Booleans
                             : type.ext_Booleans + type.ext_Numbers;
  size_t count = kind == 0 ? type.ext_Booleans : kind == 1 ? type.ext_Numbers : type.ext_Strings;
  for (size_t n = 0; n < count; ++n) names.emplace_back(type.ext_Names[first + n]);
  if (kind == 0) names.insert(names.end(), booleanNames.begin(), booleanNames.end());
  if (kind == 1) names.insert(names.end(), numberNames.begin(), numberNames.end());
  if (kind == 2) names.insert(names.end(), stringNames.begin(), stringNames.end());
  return names;
}

TEST(TerminfoEntry, ReadsEveryCapabilityAsTheTerminfoLibraryDoes) {
  int compared = 0;
  for (const char* type : types) {
    Library library(type);
    if (!library.loaded) continue;  // not installed here
    ASSERT_TRUE(loadTerminalDescription(type)) << type;
    ++compared;
    for (const std::string& name : libraryNames(0)) {
      EXPECT_EQ(terminfoFlag(name.c_str()), tigetflag(name.c_str()) > 0) << type << " " << name;
    }
    for (const std::string& name : libraryNames(1)) {
      // The library makes up a size for a description without one; the program asks the
      // terminal.
      if (name == "lines" || name == "cols") continue;
      int number = tigetnum(name.c_str());
      EXPECT_EQ(terminfoNumber(name.c_str()), number < 0 ? -1 : number) << type << " " << name;
    }
    for (const std::string& name : libraryNames(2)) {
      const char* theirs = libraryString(name);
      const char* ours = terminfoString(name.c_str());
      EXPECT_EQ(ours != nullptr, theirs != nullptr) << type << " " << name;
      if (ours && theirs) {
        EXPECT_STREQ(ours, theirs) << type << " " << name;
      }
    }
  }
  // ncurses-base and ncurses-term hold them all; the 32-bit form is xterm-direct's.
  EXPECT_EQ(compared, static_cast<int>(std::size(types))) << "descriptions missing here";
}

TEST(TerminfoFormat, FillsInEveryCapabilityAsTheTerminfoLibraryDoes) {
  const std::array<std::array<int, 2>, 7> pairs = {
      {{0, 0}, {1, 2}, {24, 79}, {7, 15}, {255, 3}, {100, 200}, {8, 16}}};
  for (const char* type : types) {
    Library library(type);
    if (!library.loaded) continue;
    for (const std::string& name : libraryNames(2)) {
      const char* text = libraryString(name);
      if (text == nullptr || std::string_view(text).find('%') == std::string_view::npos) continue;
      // Texts that take a string parameter are for the function keys' labels, never used here.
      if (std::string_view(text).find("%s") != std::string_view::npos) continue;
      if (std::string_view(text).find("%l") != std::string_view::npos) continue;
      for (auto [first, second] : pairs) {
        const char* theirs = tiparm(text, first, second, 0, 0, 0, 0, 0, 0, 0);
        std::string ours = formatCapability(text, {first, second});
        EXPECT_EQ(ours, theirs ? std::string(theirs) : std::string())
            << type << " " << name << " " << first << "," << second;
      }
    }
  }
}

}  // namespace
