// A whole day's card taken up again: 10 races of 12 horses, each rated on 3 past races (about
// 3,000 answers), kept in a journal by a run on fakes that stopped at the last question. Timed:
// resumed to its screen, listed as --answers lists it, and changed at its first answer with
// every later answer still fitting.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "flow/answer_places.h"
#include "flow/card_answers.h"
#include "flow/run_start.h"
#include "testing/program/journal_session.h"

namespace {

constexpr int racesInTheDay = 10;
constexpr int horsesInARace = 12;

void horse(ScriptedTerminal& terminal, int number) {
  terminal.answerLater("Horse number " + std::to_string(number));
  if (number % 2 == 0) {
    terminal.answersLater({"n", "n"});  // unconfirmed
  } else {
    terminal.answersLater({"y", "1", "1", "y", "y", "n"});  // a Big Win
    terminal.anyKeyLater();
  }
  terminal.answersLater({"4", "46.2", "70.1", "3", "1", "y"});
  terminal.answersLater({"2", "45.3", "58.2", "0", "2", "y"});
  terminal.answersLater({"7", "46.0", "70.3", "1.5", "0.5", "n"});
  terminal.anyKeyLater();
}

// The day up to the question of another race after the last: the run stops there, as a hang-up
// would stop it, and its journal stays.
MemoryJournalFolder dayJournal() {
  MemoryJournalFolder folder;
  JournalRun run(folder);
  ScriptedTerminal& terminal = run.terminal;
  terminal.anyKeyLater();
  terminal.answersLater({"Saratoga", "August 1"});
  for (int r = 1; r <= racesInTheDay; ++r) {
    terminal.answersLater({std::to_string(r), "8"});
    for (int h = 1; h <= horsesInARace; ++h) {
      horse(terminal, h);
      terminal.answerLater(h < horsesInARace ? "y" : "n");
    }
    terminal.answerLater("n");  // no hard copy
    if (r < racesInTheDay) terminal.answerLater("y");
  }
  run.run();
  return folder;
}

std::size_t answersIn(MemoryJournalFolder folder) {
  Journals journals(folder, MemoryJournalFolder::journals);
  TakenUp taken = takeUpJournal(journals, journalTestVersion, 0);
  return static_cast<std::size_t>(taken.replay.answerCount());
}

// The run taken up, to its first screen; the answers it holds then.
std::size_t resumed(MemoryJournalFolder folder) {
  JournalRun run(folder);
  run.terminal.keepHistory = false;
  run.resume();
  run.run();
  return run.program->answers().size();
}

std::size_t listed(MemoryJournalFolder folder) {
  Journals journals(folder, MemoryJournalFolder::journals);
  TakenUp taken = takeUpJournal(journals, journalTestVersion, 0);
  Replay::Source source = taken.replay.source();
  CardReplayed card = replayHeadless(std::move(taken.replay));
  std::string listing = writeListing(source.path, listedAnswers(card.answers));
  benchmark::DoNotOptimize(listing);
  return card.answers.size();
}

// The track typed again: every later question is asked as before.
std::size_t changedAtTheFirst(MemoryJournalFolder folder) {
  JournalRun run(folder);
  run.terminal.keepHistory = false;
  run.resume();
  prepareChange(run.replay, 1);
  run.terminal.answerLater("Belmont");
  run.run();
  return run.program->answers().size();
}

template <std::size_t (*Step)(MemoryJournalFolder)>
void timed(benchmark::State& state) {
  const MemoryJournalFolder folder = dayJournal();
  const std::size_t answers = answersIn(folder);
  if (answers < 2500 || Step(folder) != answers) {
    state.SkipWithError("the day's card is not taken up whole");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(Step(folder));
  state.counters["answers"] = static_cast<double>(answers);
}

void CardResumed(benchmark::State& state) { timed<resumed>(state); }
void CardListed(benchmark::State& state) { timed<listed>(state); }
void CardChangedAtTheFirstAnswer(benchmark::State& state) { timed<changedAtTheFirst>(state); }

BENCHMARK(CardResumed)->Unit(benchmark::kMillisecond);
BENCHMARK(CardListed)->Unit(benchmark::kMillisecond);
BENCHMARK(CardChangedAtTheFirstAnswer)->Unit(benchmark::kMillisecond);

}  // namespace

// With --write-journal=FILE the day's journal is written to FILE for the real program to take
// up, and nothing is timed.
int main(int argc, char** argv) {
  constexpr std::string_view option = "--write-journal=";
  if (argc == 2 && std::string_view(argv[1]).starts_with(option)) {
    std::ofstream file(std::string(std::string_view(argv[1]).substr(option.size())),
                       std::ios::binary);
    MemoryJournalFolder folder = dayJournal();
    file << folder.find(folder.journalFiles().at(0))->bytes;
    return file.good() ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
