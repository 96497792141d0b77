/*
 * Runs takeAnswersDue on the slave side of a real pseudo-terminal while the test plays the
 * terminal on the master side. Each case writes some bytes before the call and may write more from
 * a thread 50 ms later. Afterwards it compares the due flags, the time spent and the bytes nobody
 * took, which are those in `input.unread` followed by those a plain read of the slave still finds.
 */
#include "terminal/answers_due.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "terminal/system_clock.h"

namespace {

// A cursor position report, which clears its due flag at the R, then device attributes, which
// clear theirs at the c.
constexpr std::string_view xtermAnswers = "\x1b[10;2R\x1b[>41;379;0c";

// The terminal's answers still due as the terminal is given back, on a pseudo-terminal: what is
// taken, what stays for the shell, and how long it waits.
struct Case {
  const char* what;
  bool positionDue;
  bool attributesDue;
  std::string sentAtOnce;
  std::string sentLater;  // 50 ms later
  std::string left;       // what the shell reads next
  bool stillDue;
  bool waitsTheWholeWait;
};

const Case cases[] = {
    {"the answers came long ago: nothing is read", false, false, "echo\r", "", "echo\r", false,
     false},
    {"both due, sent with a command after them", true, true, std::string(xtermAnswers) + "ls\r", "",
     "ls\r", false, false},
    {"both due, sent 50 ms later", true, true, "", std::string(xtermAnswers), "", false, false},
    {"only the device attributes asked (no UTF-8 question)", false, true, "\x1b[>84;0;0cx", "", "x",
     false, false},
    {"a key typed in the same instant, before the answers, goes with them", true, true,
     "a" + std::string(xtermAnswers) + "b", "", "b", false, false},
    {"a terminal that never says its attributes: waited for until the end of the wait", true, true,
     "\x1b[10;2R", "", "", true, true},
};

TEST(AnswersDue, AreTakenBeforeTheShellGetsTheTerminalAndNothingElse) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios modes{};
    tcgetattr(slave, &modes);
    // In raw mode the line discipline neither holds bytes back until a newline nor turns "\r" into
    // "\n", so `left` can be compared byte for byte.
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
    ASSERT_EQ(write(master, c.sentAtOnce.data(), c.sentAtOnce.size()),
              static_cast<ssize_t>(c.sentAtOnce.size()));
    // The lambda refers to `master` and `c`, so the thread has to be joined before the descriptor
    // is closed and the iteration ends.
    std::thread later([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ASSERT_EQ(write(master, c.sentLater.data(), c.sentLater.size()),
                static_cast<ssize_t>(c.sentLater.size()));
    });
    // Joined before the clock is read, so that the thread's sleep does not count as waiting.
    if (c.sentLater.empty()) later.join();
    TerminalInput input;
    input.fd = slave;
    KeyDecoderState state;
    state.positionReportDue = c.positionDue;
    state.attributesDue = c.attributesDue;
    SystemClock clock;
    int64_t start = clock.nowMs();
    // 300 ms leaves ample room after the 50 ms of the late answers: only a case whose answer never
    // comes should use it up.
    takeAnswersDue(input, state, clock, start + 300);
    int64_t waited = clock.nowMs() - start;
    if (later.joinable()) later.join();
    EXPECT_EQ(answersDue(state), c.stillDue);
    EXPECT_EQ(waited >= 300, c.waitsTheWholeWait) << waited << " ms";
    std::string left = input.unread;
    // Without this the loop below would block once the queue is empty; with it read returns -1 and
    // the loop ends.
    fcntl(slave, F_SETFL, O_NONBLOCK);
    char bytes[64];
    for (ssize_t got; (got = read(slave, bytes, sizeof bytes)) > 0;) left.append(bytes, got);
    EXPECT_EQ(left, c.left);
    close(slave);
    close(master);
  }
}

}  // namespace
