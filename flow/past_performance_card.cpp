/*
 * Turns a day's past performances into a card listing by letting the program interview itself on
 * answers worked out from the file. The parsed day is narrowed to the chosen races, and a first
 * run over the doubtful ones reports the horses that stay in with nothing to rate. planCard drops
 * those horses, and the second run's answers and comments become the listing. The chosen races,
 * the plans and the unrated horses are all pointers into one DayRecord, which therefore has to
 * stay unmoved until the listing is written.
 */
#include "flow/past_performance_card.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <vector>

#include "card/race_card.h"
#include "files/posix_files.h"
#include "flow/answer_places.h"
#include "flow/card_batch.h"
#include "flow/card_feed.h"
#include "flow/headless_parts.h"
#include "flow/program.h"
#include "pastperf/calendar_date.h"
#include "pastperf/card_answerer.h"
#include "pastperf/file_reader.h"
#include "pastperf/rated_past_races.h"

namespace {

// The limit --card has, so that every listing made can be read back.
constexpr std::size_t largestFile = std::size_t{16} << 20;

std::string readFile(const std::string& path, std::string& bytes) {
  int fd = -1;
  if (FileError error = openFile(path, O_RDONLY, fd)) return "gallopometer: " + error.message();
  FileError error =
      readAll(fd, bytes, largestFile, "too large for a day's past performances", path);
  // Closed before the error is looked at, so that a read that fails or passes the limit leaves no
  // descriptor open.
  close(fd);
  return error ? "gallopometer: " + error.message() : std::string();
}

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit and still reports success, so the end
  // is compared too: "4x" reads as 4 but is refused. A number too large for an int comes back as
  // an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The race numbers of a LIST such as "1,4-6"; nothing for a list that is not one.
std::optional<std::set<int>> raceNumbers(std::string_view list) {
  std::set<int> numbers;
  while (true) {
    // Each turn takes the item before the next comma. For "1,4-6" the first item "1" has no dash,
    // so first and last are both 1; the second, "4-6", adds 4, 5 and 6. Without a comma substr
    // takes all that is left, and the loop ends after that item.
    std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    std::size_t dash = item.find('-');
    std::optional<int> first = wholeNumber(item.substr(0, dash));
    std::optional<int> last =
        dash == std::string_view::npos ? first : wholeNumber(item.substr(dash + 1));
    // A trailing comma leaves an empty item, which is no number, so "1," is refused, as are "0"
    // and the backward range "2-1".
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    for (int number = *first; number <= *last; ++number) numbers.insert(number);
    if (comma == std::string_view::npos) return numbers;
    list.remove_prefix(comma + 1);
  }
}

// The races of the file LIST names, in the file's order, or why not.
std::string chooseRaces(const DayRecord& day, const std::string& list,
                        std::vector<const RaceRecord*>& chosen) {
  if (list.empty()) {
    for (const RaceRecord& race : day.races) chosen.push_back(&race);
    return {};
  }
  std::optional<std::set<int>> numbers = raceNumbers(list);
  if (!numbers) return "gallopometer: invalid race list for --race: '" + list + "'";
  // One number the file lacks refuses the whole list. The set runs upwards, so the lowest missing
  // number is the one named.
  for (int number : *numbers) {
    if (std::ranges::none_of(day.races,
                             [&](const RaceRecord& race) { return race.number == number; })) {
      return "gallopometer: the file has no race " + std::to_string(number);
    }
  }
  // Going through the file rather than the list gives the file's order and takes a race once, even
  // if the list names it twice.
  for (const RaceRecord& race : day.races) {
    if (numbers->contains(race.number)) chosen.push_back(&race);
  }
  return {};
}

// A card run headless on the answers of the plan: the answers as the program took them, and
// where the answers stopped if they did.
struct AnsweredCard {
  std::vector<CardAnswer> answers;
  std::vector<std::vector<std::string>> comments;
  std::vector<const HorseRecord*> unrated;
  std::string stoppedAt;
  int status = 0;
};

AnsweredCard runAnswered(CardPlan plan, const std::string& name) {
  CardAnswerer answerer(std::move(plan));
  BatchTerminal terminal;
  StoppedClock clock;
  NoSpooler spooler;
  // The source holds answerer by reference, and its comments and unrated horses are read after the
  // run, so answerer has to outlive both feed and program.
  AnswerSource source([&](const QuestionId& id, std::string_view) { return answerer.answer(id); });
  CardFeed feed(terminal, name, std::move(source), true);
  Program program({.terminal = terminal,
                   .clock = clock,
                   .spooler = spooler,
                   .journals = nullptr,
                   .results = {},
                   .feed = &feed});
  AnsweredCard card;
  card.status = program.run();
  card.answers = program.answers();
  card.comments = answerer.comments();
  card.unrated = answerer.unrated();
  card.stoppedAt = feed.stoppedAt();
  // A run can fail without the feed having stopped; the program's own report then gives the
  // reason.
  if (card.status != 0 && card.stoppedAt.empty()) card.stoppedAt = program.report();
  return card;
}

bool hasRatedRace(const HorseRecord& horse) {
  return std::ranges::any_of(judgePastRaces(horse), [](const PastRaceVerdict& verdict) {
    return verdict.figures.has_value();
  });
}

// A race where every horse not scratched has a past race to rate leaves no horse out: the
// interview need not see it first.
bool mayLeaveOut(const RaceRecord& race) {
  return std::ranges::any_of(race.horses, [](const HorseRecord& horse) {
    return !horse.scratched && !hasRatedRace(horse);
  });
}

// Each race's horses not scratched, the card's 15 at a time: the races as the interview first
// sees them, to learn which horses it keeps in with no past race to rate (only the races that
// have such a horse).
CardPlan everyHorse(const DayRecord& day, const std::vector<const RaceRecord*>& races) {
  CardPlan plan{&day, {}};
  for (const RaceRecord* race : races) {
    if (!mayLeaveOut(*race)) continue;
    for (const HorseRecord& horse : race->horses) {
      if (horse.scratched) continue;
      // A new entry begins with a new race or a full card: 18 horses make one entry of 15 and one
      // of 3 for the same race. The empty test comes first because back() needs an element.
      if (plan.races.empty() || plan.races.back().race != race ||
          plan.races.back().horses.size() == maxHorses) {
        plan.races.push_back({race, {}});
      }
      plan.races.back().horses.push_back(&horse);
    }
  }
  return plan;
}

std::string horseNames(const std::vector<const HorseRecord*>& horses) {
  std::string names;
  for (const HorseRecord* horse : horses) names += (names.empty() ? "" : ", ") + horse->name;
  return names;
}

// The card without the horses left out; what was left out, for the comments.
CardPlan planCard(const DayRecord& day, const std::vector<const RaceRecord*>& races,
                  const std::vector<const HorseRecord*>& unrated, std::vector<std::string>& notes) {
  CardPlan plan{&day, {}};
  for (const RaceRecord* race : races) {
    PlannedRace planned{race, {}};
    std::vector<const HorseRecord*> unratedHere;
    std::vector<const HorseRecord*> pastFifteen;
    for (const HorseRecord& horse : race->horses) {
      if (horse.scratched) continue;
      // Horses are matched by address, not by name, so the list must come from a run on this same
      // DayRecord. The test comes before the count, so a horse with nothing to rate takes up none
      // of the 15 places.
      if (std::ranges::find(unrated, &horse) != unrated.end()) {
        unratedHere.push_back(&horse);
      } else if (planned.horses.size() == maxHorses) {
        pastFifteen.push_back(&horse);
      } else {
        planned.horses.push_back(&horse);
      }
    }
    std::string inRace = "race " + std::to_string(race->number) + ": ";
    if (!unratedHere.empty()) {
      notes.push_back(inRace + horseNames(unratedHere) +
                      " left out: kept in on form, but no past race the method can rate");
    }
    if (!pastFifteen.empty()) {
      notes.push_back(inRace + horseNames(pastFifteen) +
                      " left out: the card holds 15 horses a race");
    }
    // Also reached when every horse of the race is scratched; this note then stands alone, since
    // scratched horses are not named.
    if (planned.horses.empty()) {
      notes.push_back(inRace + "left out: no horse left to rate");
    } else {
      plan.races.push_back(std::move(planned));
    }
  }
  return plan;
}

std::string leftOutLine(const std::vector<std::string>& notes) {
  if (notes.empty()) return {};
  std::string line = "gallopometer: left out of the card: ";
  for (std::size_t i = 0; i < notes.size(); ++i) line += (i > 0 ? "; " : "") + notes[i];
  return line;
}

std::string listing(const std::string& path, const DayRecord& day, const AnsweredCard& card,
                    const std::vector<std::string>& notes) {
  std::vector<ListedAnswer> listed = listedAnswers(card.answers);
  // Comments are paired with answers by position, the first with the first, and the loop stops at
  // the shorter of the two lists.
  for (std::size_t i = 0; i < listed.size() && i < card.comments.size(); ++i) {
    listed[i].comments = card.comments[i];
  }
  std::string about = "gallopometer card from the past performances of " + path + ": " + day.track +
                      ", " + isoDate(day.date);
  return writeListing(about, listed, notes);
}

}  // namespace

PastPerformanceCard makePastPerformanceCard(const std::string& path, const std::string& races) {
  PastPerformanceCard card;
  std::string bytes;
  if (card.refusal = readFile(path, bytes); !card.refusal.empty()) return card;
  ReadDay read = readPastPerformances(bytes);
  if (!read.refusal.empty()) {
    card.refusal = "gallopometer: " + path + ", " + read.refusal;
    return card;
  }
  std::vector<const RaceRecord*> chosen;
  if (card.refusal = chooseRaces(read.day, races, chosen); !card.refusal.empty()) return card;
  CardPlan learning = everyHorse(read.day, chosen);
  AnsweredCard first;
  // When every horse has a past race to rate there is nothing to learn: first keeps its status of
  // 0 and its empty list, and planCard leaves out only scratched horses and those past the 15th.
  if (!learning.races.empty()) first = runAnswered(std::move(learning), path);
  std::vector<std::string> notes;
  CardPlan plan = planCard(read.day, chosen, first.unrated, notes);
  card.leftOut = leftOutLine(notes);
  if (plan.races.empty()) {
    card.refusal = "gallopometer: " + path + " holds no horse the method can rate";
    return card;
  }
  AnsweredCard made = runAnswered(std::move(plan), path);
  // A first run that stopped early may not have reached every doubtful horse, so its failure
  // refuses the card even when the second run succeeds. If both failed, the second run's reason is
  // given.
  if (first.status != 0 || made.status != 0) {
    std::string why = made.status != 0 ? made.stoppedAt : first.stoppedAt;
    card.refusal = "gallopometer: the card of " + path + " could not be made: " + why;
    return card;
  }
  card.listing = listing(path, read.day, made, notes);
  return card;
}
