// The monkey's random cards, typed, listed and run again from the listing: the card file gives
// the same answers, screens, results tables and hard copies as the keys that typed them.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "flow/answer_places.h"
#include "flow/card_feed.h"
#include "listing/card_listing.h"
#include "testing/program/journal_session.h"
#include "tests/monkey/monkey_run.h"

namespace {

constexpr uint64_t seed = 2903;

// Members are declared in dependency order: the terminal takes the clock and the journals take the
// folder, and the program comes last so that it is destroyed before the parts it was given.
struct CardRun {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  MemorySpooler spooler;
  MemoryJournalFolder folder;
  Journals journals{folder, MemoryJournalFolder::journals};
  std::optional<CardFeed> feed;
  std::optional<Program> program;

  std::optional<ProgramEnded> run(const std::vector<FileAnswer>& answers) {
    feed.emplace(terminal, "card", answers, false);
    // The feed has to be in place first, because the program receives its address.
    program.emplace(RunParts{.terminal = terminal,
                             .clock = clock,
                             .spooler = spooler,
                             .journals = &journals,
                             .results = {},
                             .feed = &*feed});
    try {
      int status = program->run();
      return ProgramEnded{status, program->report(), program->notices(status)};
    } catch (const ScriptExhausted&) {
    }
    // A run that exhausts the script has no ending to report, and the empty result fails the
    // caller's assertion.
    return std::nullopt;
  }
};

TEST(MonkeyCard, RandomCardsRunFromTheirListingAsTyped) {
  const RunPlan plans[] = {
      {seed, 1500}, {seed + 1, 3000}, {seed + 2, 20000}, {seed + 3, 400}, {seed + 4, 40000}};
  for (const RunPlan& plan : plans) {
    SCOPED_TRACE("run seed " + std::to_string(plan.seed));
    Coverage coverage;
    RunReport whole = runMonkey(plan, coverage);
    ASSERT_TRUE(whole.end);
    // The logged keys are played into a second program, since the comparisons below need its
    // answers, tables and spooled jobs as well as the final screen.
    MemoryJournalFolder folder;
    JournalRun typed(folder);
    for (Key key : whole.keyLog) typed.terminal.pressLater(key);
    std::optional<ProgramEnded> typedEnd = typed.run();
    ASSERT_TRUE(typedEnd);
    // This refers into the typed program, which therefore has to outlive the comparisons.
    const std::vector<CardAnswer>& answers = typed.program->answers();

    ReadListing listing = readListing(writeListing("a card", listedAnswers(answers)));
    ASSERT_EQ(listing.refusal, "");
    CardRun card;
    std::optional<ProgramEnded> end = card.run(listing.answers);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, typedEnd->status);
    // A matching exit status alone would not show that the run had used the whole card.
    EXPECT_TRUE(card.feed->allTaken());
    EXPECT_EQ(card.program->console().screen(), whole.finalScreen);
    EXPECT_EQ(card.program->tables(), typed.program->tables());
    EXPECT_EQ(card.spooler.jobs, typed.spooler.jobs);
    // The loop indexes both lists with one counter, so a difference in size has to stop the test
    // here.
    ASSERT_EQ(card.program->answers().size(), answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(card.program->answers()[i].question, answers[i].question) << i;
      EXPECT_EQ(card.program->answers()[i].line, answers[i].line) << i;
    }
  }
}

}  // namespace
