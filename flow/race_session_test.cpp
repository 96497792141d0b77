#include <string>
#include <vector>

#include "testing/program/program_session.h"

namespace {

// One race of two horses, the first dismissed on form and the second kept in, from the first
// title screen to the end, with a hard copy.
struct RaceSession : ProgramSession {
  void script(const std::string& hardCopyAnswer) {
    anyKey();
    answers({"Aqueduct", "Jan 5", "3", "3"});
    // Dobbin: raced lately, dirt today and last time, and nothing in its last race qualifies.
    answers({"Dobbin", "y", "1", "1", "n", "n", "n", "n", "n", "n", "n"});
    anyKey();
    answers({"y"});
    // Trigger: no race in 28 days and no stakes horse (" U"), one rated race, early speed High.
    answers({"Trigger", "n", "n", "4", "46.2", "70.1", "3", "1", "n", "y"});
    anyKey();
    answers({"n", hardCopyAnswer, "n"});
  }
};

const std::string margin(14, ' ');

TEST_F(RaceSession, DismissedAndRatedHorsesShareTheTableInOrderOfEntry) {
  terminal.keepHistory = true;
  script("n");
  ASSERT_EQ(run().status, 0);
  bool dismissalShown = false;
  bool tableShown = false;
  for (const Screen& screen : terminal.history) {
    for (int r = 5; r <= 19; ++r) {
      std::string row = trimmedRow(screen, r);
      if (row == std::string(9, ' ') + "It appears that Dobbin just isn't qualified on form, and") {
        dismissalShown = true;
      }
      if (row == margin + "Dobbin                 0   0     0       0      NQ" &&
          trimmedRow(screen, r + 1) ==
              margin + "Trigger               22   0     6       0       U") {
        tableShown = true;
      }
    }
  }
  EXPECT_TRUE(dismissalShown);
  EXPECT_TRUE(tableShown);
  EXPECT_TRUE(spooler.jobs.empty());
}

TEST_F(RaceSession, HardCopyComesOutByteForByte) {
  script("");  // an empty answer prints
  ASSERT_EQ(run().status, 0);
  const std::string crlf = "\r\n";
  const std::string expected =
      crlf +                                                                           //
      margin + "*********  Gallopometer Wagerwiser Novalex  ********" + crlf + crlf +  //
      margin + "Track:     Aqueduct" + crlf +                                          //
      margin + "Date:      Jan 5" + crlf +                                             //
      margin + "Race No.:   3 " + crlf + crlf +                                        //
      margin + "                     Ability   Early   Form    Form" + crlf +          //
      margin + "Horse                 Points   Speed  Points  Rating" + crlf +         //
      margin + std::string(52, '-') + crlf + crlf +                                    //
      margin + "Dobbin                 0   0     0       0      NQ" + crlf +           //
      margin + "Trigger               22   0     6       0       U" + crlf + crlf +    //
      margin + std::string(52, '*') + crlf + crlf + crlf;
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_EQ(spooler.jobs[0], expected);
  EXPECT_EQ(spooler.finishedJobs, 1);
  EXPECT_FALSE(spooler.misused);
}

}  // namespace
