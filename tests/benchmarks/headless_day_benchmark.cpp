// A whole day at the races, headless: 10 races of 15 horses, each horse rated on 3 past races,
// with a hard copy of every race, typed from a script prepared once.

#include <benchmark/benchmark.h>

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "flow/main_flow.h"
#include "printer/printer.h"
#include "testing/memory_spooler.h"
#include "testing/program/program_on_fakes.h"
#include "testing/scripted_terminal.h"

namespace {

constexpr int racesInTheDay = 10;
constexpr int horsesInARace = 15;

// Three roads through the form interview that keep the horse in: unconfirmed after two
// answers, a Big Win, and an Improving Horse.
void formInterview(ScriptedTerminal& terminal, int horse) {
  switch (horse % 3) {
    case 0:
      terminal.answersLater({"n", "n"});
      break;
    case 1:
      terminal.answersLater({"y", "1", "1", "y", "y", "n"});
      terminal.anyKeyLater();
      break;
    default:
      terminal.answersLater({"y", "1", "1", "n", "y", "y", "y"});
      terminal.anyKeyLater();
      break;
  }
}

void horse(ScriptedTerminal& terminal, int number) {
  terminal.answerLater("Horse number " + std::to_string(number));
  formInterview(terminal, number);
  terminal.answersLater({"4", "46.2", "70.1", "3", "1", "y"});
  terminal.answersLater({"2", "45.3", "58.2", "0", "2", "y"});
  terminal.answersLater({"7", "46.0", "70.3", "1.5", "0.5", "n"});
  terminal.answersLater({"y"});  // early speed: within 2 lengths
  terminal.anyKeyLater();
}

void race(ScriptedTerminal& terminal, int number, bool last) {
  terminal.answersLater({std::to_string(number), "4"});
  for (int h = 1; h <= horsesInARace; ++h) {
    horse(terminal, h);
    if (h < horsesInARace) terminal.answersLater({"y"});
  }
  terminal.anyKeyLater();  // the card holds no more horses
  terminal.answersLater({"y", last ? "n" : "y"});
}

std::deque<ScriptedTerminal::Press> dayScript() {
  VirtualClock clock;
  ScriptedTerminal terminal(clock);
  terminal.anyKeyLater();
  terminal.answersLater({"Saratoga", "August 1"});
  for (int r = 1; r <= racesInTheDay; ++r) race(terminal, r, r == racesInTheDay);
  return terminal.keys;
}

// One day through the whole program; the hard copies it printed, or nothing if it went wrong.
std::optional<std::string> runDay(const std::deque<ScriptedTerminal::Press>& script) {
  ProgramOnFakes program;
  program.terminal.keys = script;
  try {
    ProgramEnded end = program.run();
    if (end.status != 0 || program.spooler.finishedJobs != racesInTheDay) return std::nullopt;
    return allPrinted(program.spooler);
  } catch (const ScriptExhausted&) {
  }
  return std::nullopt;
}

int rowsPrinted(const std::string& printed) {
  int rows = 0;
  for (auto at = printed.find("Horse number"); at != std::string::npos;
       at = printed.find("Horse number", at + 1)) {
    ++rows;
  }
  return rows;
}

void HeadlessDay(benchmark::State& state) {
  const std::deque<ScriptedTerminal::Press> script = dayScript();
  std::optional<std::string> rehearsal = runDay(script);
  if (!rehearsal || rowsPrinted(*rehearsal) != racesInTheDay * horsesInARace) {
    state.SkipWithError("the day does not run through to its end with every horse printed");
    return;
  }
  for (auto _ : state) {
    std::optional<std::string> printed = runDay(script);
    benchmark::DoNotOptimize(printed);
  }
  state.counters["keys"] = static_cast<double>(script.size());
}

BENCHMARK(HeadlessDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
