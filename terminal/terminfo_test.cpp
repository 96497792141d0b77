#include "terminal/terminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace {

const std::string* keyOf(const TerminalCapabilities& can, const std::string& name) {
  for (const auto& [capability, bytes] : can.keys) {
    if (capability == name) return &bytes;
  }
  return nullptr;
}

TEST(Terminfo, ReadsTheDescriptionIntoTheProgramsTable) {
  std::optional<TerminalCapabilities> xterm = readTerminalDescription("xterm-256color");
  ASSERT_TRUE(xterm);
  EXPECT_EQ(xterm->cursorAddress, "\033[%i%p1%d;%p2%dH");
  EXPECT_EQ(terminfoFormat(xterm->cursorAddress, 4, 9), "\033[5;10H");
  EXPECT_EQ(terminfoFormat(xterm->foreground, 3), "\033[33m");
  EXPECT_EQ(xterm->colours, 256);
  EXPECT_TRUE(xterm->backgroundErase);
  EXPECT_EQ(xterm->cursorShape, "\033[%p1%d q");  // one of the description's own extensions
  ASSERT_TRUE(keyOf(*xterm, "kcub1"));
  EXPECT_EQ(*keyOf(*xterm, "kcub1"), "\033OD");
  ASSERT_TRUE(keyOf(*xterm, "kLFT5"));
  EXPECT_EQ(*keyOf(*xterm, "kLFT5"), "\033[1;5D");
  EXPECT_FALSE(keyOf(*xterm, "kmous")) << "the mouse is never switched on";
  EXPECT_EQ(xterm->bellOrFlash, "\a");
}

// The keys of the description as infocmp lists them: each name before "=", on its own line.
std::set<std::string> listedKeys(const std::string& type) {
  std::set<std::string> names;
  FILE* listing = popen(("infocmp -x -1 -q '" + type + "' 2>/dev/null").c_str(), "r");
  if (listing == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, listing)) {
    std::string text(line);
    size_t equals = text.find('=');
    if (text.starts_with("\tk") && equals != std::string::npos)
      names.insert(text.substr(1, equals - 1));
  }
  pclose(listing);
  return names;
}

std::string namesOnlyIn(const std::set<std::string>& some, const std::set<std::string>& others) {
  std::string names;
  for (const std::string& name : some) {
    if (!others.contains(name)) names += name + " ";
  }
  return names;
}

// Every key the description names is read, under its name: a key left out would reach the
// program as the bytes of some other key, or as typed text. The mouse is never switched on.
TEST(Terminfo, EveryKeyTheDescriptionNamesIsRead) {
  for (const char* type : {"xterm", "xterm-256color", "tmux-256color", "screen", "linux", "vt100",
                           "rxvt-unicode-256color"}) {
    std::optional<TerminalCapabilities> can = readTerminalDescription(type);
    ASSERT_TRUE(can) << type;
    std::set<std::string> read;
    for (const auto& [name, bytes] : can->keys) read.insert(name);
    std::set<std::string> listed = listedKeys(type);
    listed.erase("kmous");
    EXPECT_FALSE(listed.empty()) << type;
    EXPECT_EQ(namesOnlyIn(listed, read), "") << type << ": keys not read";
    EXPECT_EQ(namesOnlyIn(read, listed), "") << type << ": keys the description lacks";
  }
}

TEST(Terminfo, PaddingIsLeftOutAndTheSizeIsTheDescriptions) {
  // The window's size is asked of the terminal itself, never taken from LINES and COLUMNS.
  setenv("LINES", "10", 1);
  setenv("COLUMNS", "20", 1);
  std::optional<TerminalCapabilities> vt100 = readTerminalDescription("vt100");
  unsetenv("LINES");
  unsetenv("COLUMNS");
  ASSERT_TRUE(vt100);
  EXPECT_EQ(terminfoFormat(vt100->cursorAddress, 0, 0), "\033[1;1H");
  EXPECT_EQ(vt100->describedRows, 24);
  EXPECT_EQ(vt100->describedColumns, 80);
}

TEST(Terminfo, TypesThatCannotDrawTheScreen) {
  EXPECT_FALSE(readTerminalDescription("no-such-terminal"));
  std::optional<TerminalCapabilities> dumb = readTerminalDescription("dumb");
  ASSERT_TRUE(dumb);
  EXPECT_EQ(dumb->cursorAddress, "");
  std::optional<TerminalCapabilities> printer = readTerminalDescription("lpr");  // a hard copy
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->cursorAddress, "");
}

// A description of the user's own, compiled by tic: a capability that takes a string parameter
// is never filled in with numbers, which would crash the library.
TEST(Terminfo, ACapabilityTakingAStringIsLeftOut) {
  std::string folder = ::testing::TempDir() + "gallo-terminfo-" + std::to_string(getpid());
  std::string source = folder + ".src";
  std::ofstream(source) << "gallo-odd|a description of odd texts,\n"
                           "\tcup=\\E[%p1%s;%p2%dH, setaf=\\E[3%p1%dm, setab=\\E[4%p1%:-3sm,\n"
                           "\thpa=\\E[%p1%%s%dG, cols#80, lines#25,\n";
  std::string compile = "tic -x -o '" + folder + "' '" + source + "' 2>/dev/null";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  setenv("TERMINFO", folder.c_str(), 1);
  std::optional<TerminalCapabilities> odd = readTerminalDescription("gallo-odd");
  unsetenv("TERMINFO");
  std::system(("rm -rf '" + folder + "' '" + source + "'").c_str());
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->cursorAddress, "");
  EXPECT_EQ(odd->background, "");
  EXPECT_EQ(terminfoFormat(odd->foreground, 1), "\033[31m");
  EXPECT_EQ(terminfoFormat(odd->columnAddress, 5), "\033[%s5G");  // "%%" is a % of its own
}

}  // namespace
