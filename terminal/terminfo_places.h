#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the terminfo database may keep a terminal type's description, from the environment.
struct TerminfoPlaces {
  std::string terminfo;      // $TERMINFO
  std::string home;          // $HOME
  std::string terminfoDirs;  // $TERMINFO_DIRS: folders apart by ':'; an empty one is the system's
};

// The files to try, in order: $TERMINFO, ~/.terminfo, $TERMINFO_DIRS, then the system's folders;
// in each, under the type's first letter. None for a type that is not a plain file name.
std::vector<std::string> terminfoFiles(std::string_view type, const TerminfoPlaces& places);
