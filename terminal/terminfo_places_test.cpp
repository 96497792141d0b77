/*
 * Checks the order and number of the candidate paths for made-up environments, so the result does
 * not depend on the descriptions installed.
 */
#include "terminal/terminfo_places.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminfoPlaces, SearchesTheUsersFoldersThenTheSystems) {
  TerminfoPlaces places{"/t", "/home/ann", "/a::/b"};
  // The empty folder between the two colons becomes /usr/share/terminfo, which comes again at the
  // end among the system's folders: repeats are kept.
  const std::vector<std::string> expected = {"/t/x/xterm",
                                             "/home/ann/.terminfo/x/xterm",
                                             "/a/x/xterm",
                                             "/usr/share/terminfo/x/xterm",
                                             "/b/x/xterm",
                                             "/etc/terminfo/x/xterm",
                                             "/lib/terminfo/x/xterm",
                                             "/usr/share/terminfo/x/xterm"};
  EXPECT_EQ(terminfoFiles("xterm", places), expected);
}

TEST(TerminfoPlaces, WithoutTheEnvironmentOnlyTheSystemsFolders) {
  // Empty fields count as unset: neither "/.terminfo" nor a default folder is put before the
  // system's.
  EXPECT_EQ(terminfoFiles("vt100", {}).front(), "/etc/terminfo/v/vt100");
  EXPECT_EQ(terminfoFiles("vt100", {}).size(), 3u);
}

// A type that is not a plain file name could reach a file the user never meant.
TEST(TerminfoPlaces, ATypeThatIsAPathIsNoType) {
  for (const char* type : {"", "../../etc/passwd", "a/b", ".hidden", "/abs"}) {
    EXPECT_TRUE(terminfoFiles(type, {}).empty()) << type;
  }
  // One character more than the longest type accepted, 255.
  EXPECT_TRUE(terminfoFiles(std::string(256, 'x'), {}).empty());
}

}  // namespace
