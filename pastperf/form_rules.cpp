/*
 * Answers the form interview's questions about a horse, giving a code (y, n or a surface number)
 * and a comment that quotes the file's figures behind it. The functions take one Asked, which
 * leads to the day, race, horse and question, and keep no state between calls. Many start at
 * lastRaces, which picks the race in question by the pass, then read distances through
 * behindAtCalls or class through classPair. A missing race or figure still gives an answer with
 * its reason, so no question comes back empty. Decisions use the unrounded figures; rounded text
 * goes into the comments.
 */
#include "pastperf/form_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "pastperf/calendar_date.h"
#include "pastperf/past_figures.h"

namespace {

// The limit is inclusive: 28 days counts as recent, 29 does not. Questions 1, 19 and 21 share it.
constexpr int recentDays = 28;

// Wraps a decision and its explanation in one answer; the comment becomes the sole entry of the
// answer's list of comments.
ComputedAnswer yesNo(bool yes, std::string comment) {
  return {yes ? "y" : "n", {std::move(comment)}};
}

bool oneOf(std::string_view value, std::initializer_list<std::string_view> values) {
  return std::ranges::find(values, value) != values.end();
}

// These codes match exactly and in upper case. Question 2 applies them to today's race and to the
// newest past race.
bool isStakes(std::string_view type) { return oneOf(type, {"G1", "G2", "G3", "N"}); }
bool isTurf(std::string_view surface) { return surface == "T" || surface == "t"; }
// The all-weather flag outweighs the letter, so a race coded T with the flag set is dirt.
bool isDirt(std::string_view surface, bool allWeather) {
  return allWeather || surface == "D" || surface == "d";
}

// The interview's surface numbers: 1 dirt, 2 turf, 3 neither.
int surfaceNumber(std::string_view surface, bool allWeather) {
  // Dirt must be tested first: asking for turf first would turn an all-weather race coded T into 2
  // instead of 1.
  if (isDirt(surface, allWeather)) return 1;
  return isTurf(surface) ? 2 : 3;
}

std::string surfaceText(std::string_view surface, bool allWeather) {
  std::string text = surface.empty() ? std::string("blank") : std::string(surface);
  if (allWeather) text += ", all-weather: counted as dirt";
  return text;
}

// Zero and negative amounts count as unknown, like blanks. Prices and purses pass through here
// before they are compared, so a later division by one of them cannot be by zero.
bool known(const FileNumber& number) { return number && *number > 0; }

// Rounds to the nearest whole percent, for comments alone: a drop of 19.6 % reads as 20 % yet does
// not meet a 20 % limit. The whole must not be zero.
std::string percent(double part, double whole) {
  return std::to_string(static_cast<int>(std::lround(part * 100 / whole))) + " %";
}

// The race the last-race questions are about and the one before it, as this pass means them.
struct LastRaces {
  // Both pointers look into the horse's own pastRaces, so they hold only as long as that vector
  // lives unchanged.
  const PastRace* last = nullptr;
  const PastRace* before = nullptr;
  std::string name;  // "last race 2025-11-09", "dirt race 2025-11-10 (past race 3)"
};

// Turns an index outside the list, -1 included, into null, so callers can ask for a neighbouring
// race without checking the size.
const PastRace* pastRaceAt(const HorseRecord& horse, int index) {
  if (index < 0 || index >= static_cast<int>(horse.pastRaces.size())) return nullptr;
  return &horse.pastRaces[index];
}

// Puts question 19's dirt race in place of the newest race during the re-check, so the same
// question functions serve both passes. Where there is no dirt race the index is -1: last is null,
// but before then points to the newest race. Callers must therefore test last before they use
// before.
LastRaces lastRaces(const Asked& asked) {
  const HorseRecord& horse = *asked.horse;
  bool recheck = asked.question.pass == FormPass::dirtRecheck;
  int index = recheck ? recentDirtRace(horse).value_or(-1) : 0;
  LastRaces races{pastRaceAt(horse, index), pastRaceAt(horse, index + 1), {}};
  if (races.last == nullptr) {
    races.name = recheck ? "no dirt race" : "no past race";
  } else if (recheck) {
    // The index counts from 0 and the text from 1, so index 2 reads as past race 3.
    races.name =
        "dirt race " + isoDate(races.last->date) + " (past race " + std::to_string(index + 1) + ")";
  } else {
    races.name = "last race " + isoDate(races.last->date);
  }
  return races;
}

std::string callsText(const PastRace& race) {
  std::string text;
  for (int call = firstCall; call < callsKept; ++call) {
    if (!text.empty()) text += ", ";
    text += describeCall(race.calls[call], static_cast<CallIndex>(call));
  }
  return text;
}

// An entry stays empty where behindAt gives no distance; callers must test it before reading it.
std::array<std::optional<double>, callsKept> behindAtCalls(const PastRace& race) {
  std::array<std::optional<double>, callsKept> behind;
  for (int call = firstCall; call < callsKept; ++call) behind[call] = behindAt(race.calls[call]);
  return behind;
}

// Today's class against a past race's: by the horse's claiming prices where both are known,
// else by the purses.
struct ClassPair {
  // Both amounts are of the same kind, named by the third field, and both are above zero when
  // classPair made the pair.
  double now = 0;
  double then = 0;
  std::string_view by;  // "claiming price", "purse"
};

// The horse's own price comes first. The race's price stands in for it only in race types C and M;
// in other types a blank price means the horse has none today.
FileNumber claimingPriceToday(const Asked& asked) {
  if (known(asked.horse->claimingPrice)) return asked.horse->claimingPrice;
  if (oneOf(asked.race->raceType, {"C", "M"}) && known(asked.race->claimingPrice)) {
    return asked.race->claimingPrice;
  }
  return std::nullopt;
}

// A price is never set against a purse: if either price is unknown both are dropped and the two
// purses are tried. An empty result means neither kind is known on both sides.
std::optional<ClassPair> classPair(const FileNumber& nowPrice, const FileNumber& nowPurse,
                                   const PastRace& then) {
  if (known(nowPrice) && known(then.claimingPrice)) {
    return ClassPair{*nowPrice, *then.claimingPrice, "claiming price"};
  }
  if (known(nowPurse) && known(then.purse)) return ClassPair{*nowPurse, *then.purse, "purse"};
  return std::nullopt;
}

std::string classText(const ClassPair& pair, std::string_view now, std::string_view then) {
  std::string text = std::string(pair.by) + " " + figureText(pair.now) + " " + std::string(now) +
                     " against " + figureText(pair.then) + " " + std::string(then);
  // The percentage is of the earlier amount: 25000 down to 20000 is 5000 of 25000, a drop of 20 %.
  // Equal amounts add no remark.
  if (pair.now < pair.then) text += ": a drop of " + percent(pair.then - pair.now, pair.then);
  if (pair.now > pair.then) text += ": a rise";
  return text;
}

// The drop of today's class from the last race's, as a fraction; nothing unknown.
struct ClassDrop {
  // Empty where there is nothing to compare; the comment then says why, so callers can use it in
  // either case.
  std::optional<ClassPair> pair;
  std::string comment;
};

ClassDrop classDropToday(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr) return {std::nullopt, races.name + ": no class to compare"};
  std::optional<ClassPair> pair =
      classPair(claimingPriceToday(asked), asked.race->purse, *races.last);
  if (!pair) return {std::nullopt, races.name + ": no claiming prices nor purses to compare"};
  return {pair, classText(*pair, "today", "in the " + races.name)};
}

// drop >= low (in fifths: 1 is 20 %), and below high where high is not 0.
bool dropWithin(const ClassPair& pair, int lowFifths, int highFifths) {
  // Multiplying instead of dividing keeps whole amounts exact at the limits. From 25000 to 20000
  // this is 5000 * 5 = 25000, which meets 1 * 25000 and stays below 2 * 25000. At 15000 it is
  // 50000, which reaches two fifths. A rise makes it negative, so it fails a positive lower limit.
  double dropFifths = (pair.then - pair.now) * 5;
  if (dropFifths < lowFifths * pair.then) return false;
  return highFifths == 0 || dropFifths < highFifths * pair.then;
}

// Serves questions 8 and 12 with place 1 or 2. A missed finish has place 0 and so matches neither.
std::optional<ComputedAnswer> finishedIn(const Asked& asked, int place) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr) return yesNo(false, races.name);
  const PastCall& finish = races.last->calls[finishCall];
  return yesNo(finish.position.place == place,
               races.name + ": " + describeCall(finish, finishCall));
}

// A gain of at least `need` (places gained and lengths gained on the leader) between an earlier
// and a later call, at the end of which the horse was less than 6 lengths behind.
std::optional<ComputedAnswer> gainOf(const Asked& asked, int need) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr) return yesNo(false, races.name);
  const PastRace& race = *races.last;
  auto behind = behindAtCalls(race);
  // Low enough that the first usable pair replaces it even when the horse lost ground. With no
  // usable pair it stays, and the answer is n.
  double best = -1e9;
  std::string bestText;
  for (int from = firstCall; from < callsKept; ++from) {
    for (int to = from + 1; to < callsKept; ++to) {
      // A pair needs both distances, and its later call must be under 6 behind. Going from 9th and
      // 12 behind to 6th and 6 behind would gain 3 + 6 = 9, but it is skipped.
      if (!behind[from] || !behind[to] || *behind[to] >= 6) continue;
      int places = race.calls[from].position.place - race.calls[to].position.place;
      // Places and lengths simply add: 6th and 6 behind to 2nd and 1 behind gives 4 + 5 = 9.
      // Either part can be negative and take away from the other.
      double gain = places + (*behind[from] - *behind[to]);
      // On a tie the pair found first stays, so the comment names the one with the earlier
      // starting call.
      if (gain <= best) continue;
      best = gain;
      bestText = std::string(callName(static_cast<CallIndex>(from))) + " to " +
                 std::string(callName(static_cast<CallIndex>(to))) + ": " + std::to_string(places) +
                 " places and " + figureText(*behind[from] - *behind[to]) + " lengths";
    }
  }
  std::string comment = races.name + ": " + callsText(race);
  if (!bestText.empty()) comment += "; best gain ending less than 6 behind, " + bestText;
  return yesNo(best >= need, comment);
}

// Serves questions 13 and 15 with two calls or one. Exactly 3 behind is not close, and a call
// without a distance does not count. The calls need not follow one another.
std::optional<ComputedAnswer> closeAtCalls(const Asked& asked, int callsNeeded) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr) return yesNo(false, races.name);
  auto behind = behindAtCalls(*races.last);
  int close = static_cast<int>(
      std::ranges::count_if(behind, [](const std::optional<double>& b) { return b && *b < 3; }));
  return yesNo(close >= callsNeeded, races.name + ": " + callsText(*races.last));
}

int daysApart(const PastRace& earlier, const PastRace& later) {
  return daysBetween(earlier.date, later.date);
}

// The last race against the one before: its class, for the excuses of questions 22 and 23.
std::optional<ClassPair> lastAgainstBefore(const LastRaces& races) {
  // Here the last race takes the "now" side and the race before it the "then" side, so now > then
  // is a rise in class. Both pointers must be set.
  return classPair(races.last->claimingPrice, races.last->purse, *races.before);
}

std::string raceBeforeName(const LastRaces& races) {
  return "race before " + isoDate(races.before->date);
}

}  // namespace

// Starts at index 1 because the list is newest first and index 0 is the last race itself, which is
// passed over even when it was on dirt. The first match is thus the newest dirt race before it.
std::optional<int> recentDirtRace(const HorseRecord& horse) {
  for (int index = 1; index < static_cast<int>(horse.pastRaces.size()); ++index) {
    const PastRace& race = horse.pastRaces[index];
    if (isDirt(race.surface, race.allWeather)) return index;
  }
  return std::nullopt;
}

std::optional<ComputedAnswer> racedWithin28Days(const Asked& asked) {
  const HorseRecord& horse = *asked.horse;
  std::string today = isoDate(asked.day->date);
  // Reads the newest past race directly, not through lastRaces, so the pass makes no difference
  // here. A dated race takes precedence over the file's own count of days.
  if (!horse.pastRaces.empty()) {
    int days = daysBetween(horse.pastRaces[0].date, asked.day->date);
    return yesNo(days <= recentDays, "last race " + isoDate(horse.pastRaces[0].date) + ", " +
                                         std::to_string(days) + " days before " + today);
  }
  if (horse.daysSinceLastRace) {
    int days = static_cast<int>(*horse.daysSinceLastRace);
    return yesNo(days <= recentDays,
                 "no past race in the file; " + std::to_string(days) + " days since the last race");
  }
  return yesNo(false, "no race in the file: a first start");
}

namespace {
// The middle purse of the day's races, each race once.
std::optional<double> medianPurse(const DayRecord& day) {
  std::vector<double> purses;
  for (const RaceRecord& race : day.races) {
    // A race without a usable purse is left out, so it does not pull the median down.
    if (known(race.purse)) purses.push_back(*race.purse);
  }
  if (purses.empty()) return std::nullopt;
  std::ranges::sort(purses);
  std::size_t middle = purses.size() / 2;
  if (purses.size() % 2 == 1) return purses[middle];
  // An even count averages the two middle purses: 20000, 30000, 40000 and 50000 give 35000.
  return (purses[middle - 1] + purses[middle]) / 2;
}
}  // namespace

// Tries three grounds in order: today's race is a stakes, the newest past race was one, or today's
// is an allowance with a purse at or above the day's median. Without a known purse the third
// ground fails and the closing n applies.
std::optional<ComputedAnswer> stakesOrAllowanceHorse(const Asked& asked) {
  const RaceRecord& race = *asked.race;
  std::string today = "today's race type " + (race.raceType.empty() ? "blank" : race.raceType);
  if (isStakes(race.raceType)) return yesNo(true, today + ": a stakes race");
  const PastRace* last = pastRaceAt(*asked.horse, 0);
  if (last != nullptr && isStakes(last->raceType)) {
    return yesNo(
        true, "last race " + isoDate(last->date) + " type " + last->raceType + ": a stakes horse");
  }
  std::optional<double> median = medianPurse(*asked.day);
  if (oneOf(race.raceType, {"A", "AO", "NO"}) && known(race.purse) && median) {
    std::string purses = today + ", purse " + figureText(*race.purse) +
                         " against the day's median " + figureText(*median);
    return yesNo(*race.purse >= *median, purses);
  }
  std::string lastType = last == nullptr ? "no last race" : "last race type " + last->raceType;
  return yesNo(false, today + ", " + lastType + ": neither stakes nor a high-priced allowance");
}

namespace {
// Question 3 wants four works, the newest at most 14 days old, and 3 to 14 days between
// neighbours, all limits inclusive.
constexpr int worksNeeded = 4;
constexpr int newestWorkDays = 14;
constexpr int shortestWorkGap = 3, longestWorkGap = 14;

// At most 12 seconds a furlong (220 yards).
bool fastWork(const Workout& work) {
  // A time of 0 is no time, and would otherwise pass as very fast.
  if (!work.seconds || !work.yards || *work.seconds == 0 || *work.yards == 0) return false;
  // Compares without dividing: 880 yards in 48.00 gives 10560 on both sides and counts. The sign
  // is dropped because a negative time or distance is only a mark in the file.
  return std::fabs(*work.seconds) * 220 <= 12 * std::fabs(*work.yards);
}

std::string workText(const Workout& work) {
  std::string text = isoDate(work.date);
  if (work.yards) text += " " + figureText(std::fabs(*work.yards)) + " yards";
  if (work.seconds) text += " in " + hundredthsText(std::fabs(*work.seconds));
  return text;
}
}  // namespace

// Takes the works since the newest race, keeps the latest four, and asks for even spacing and at
// least one fast work among those four. An older fast work does not help.
std::optional<ComputedAnswer> fourRecentWorkouts(const Asked& asked) {
  const HorseRecord& horse = *asked.horse;
  std::vector<Workout> works;
  for (const Workout& work : horse.workouts) {
    // A work on the day of the race itself is 0 days after it and does not count; a horse that has
    // not raced keeps all its works.
    if (horse.pastRaces.empty() || daysBetween(horse.pastRaces[0].date, work.date) > 0) {
      works.push_back(work);
    }
  }
  // Newest first, as the spacing loop below expects: it subtracts each date from the one ahead of
  // it. Works of the same day keep the file's order.
  std::ranges::stable_sort(
      works, [](const Workout& a, const Workout& b) { return daysBetween(b.date, a.date) > 0; });
  if (works.size() < worksNeeded) {
    return yesNo(false, std::to_string(works.size()) + " works since the last race");
  }
  works.resize(worksNeeded);
  int newest = daysBetween(works[0].date, asked.day->date);
  // A negative count is a work dated after today, which fails the spacing as well.
  bool spaced = newest >= 0 && newest <= newestWorkDays;
  std::string comment = "works " + workText(works[0]);
  for (std::size_t i = 1; i < works.size(); ++i) {
    int gap = daysBetween(works[i].date, works[i - 1].date);
    spaced = spaced && gap >= shortestWorkGap && gap <= longestWorkGap;
    comment += ", " + workText(works[i]);
  }
  comment += "; the newest " + std::to_string(newest) + " days before today";
  bool fast = std::ranges::any_of(works, fastWork);
  if (!fast) comment += "; none at 12 s a furlong";
  if (!spaced) comment += "; not evenly spaced (3 to 14 days apart, the newest within 14)";
  return yesNo(spaced && fast, comment);
}

std::optional<ComputedAnswer> surfaceToday(const Asked& asked) {
  const RaceRecord& race = *asked.race;
  return ComputedAnswer{std::to_string(surfaceNumber(race.surface, race.allWeather)),
                        {"surface today " + surfaceText(race.surface, race.allWeather)}};
}

std::optional<ComputedAnswer> surfaceOfLastRace(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  // Without a race the answer is 3, the same number as for a surface that is neither dirt nor
  // turf.
  if (races.last == nullptr) return ComputedAnswer{"3", {races.name + ": neither dirt nor turf"}};
  const PastRace& last = *races.last;
  return ComputedAnswer{std::to_string(surfaceNumber(last.surface, last.allWeather)),
                        {races.name + " on " + surfaceText(last.surface, last.allWeather)}};
}

namespace {
// Lifetime turf starts, wins and places: the file's counts, or where it leaves them blank those
// of the past races it shows.
struct TurfRecord {
  double starts = 0, wins = 0, places = 0;
  std::string from;
};

TurfRecord turfRecord(const HorseRecord& horse) {
  // A count of 0 is still a count and is used; only a blank leads to the past races. Blank wins or
  // places beside a known number of starts are taken as 0.
  if (horse.turfStarts) {
    return {*horse.turfStarts, horse.turfWins.value_or(0), horse.turfPlaces.value_or(0),
            "lifetime on turf"};
  }
  TurfRecord record{0, 0, 0, "turf starts blank; turf races of the past performances"};
  for (const PastRace& race : horse.pastRaces) {
    if (!isTurf(race.surface)) continue;
    int place = race.calls[finishCall].position.place;
    record.starts += 1;
    record.wins += place == 1 ? 1 : 0;
    // Places are second places alone, so wins and places can be added without counting a race
    // twice.
    record.places += place == 2 ? 1 : 0;
  }
  return record;
}

std::string turfText(const TurfRecord& record) {
  return record.from + ": " + figureText(record.starts) + " starts, " + figureText(record.wins) +
         " wins, " + figureText(record.places) + " places";
}
}  // namespace

std::optional<ComputedAnswer> ranOnTurf(const Asked& asked) {
  TurfRecord record = turfRecord(*asked.horse);
  return yesNo(record.starts > 0, turfText(record));
}

std::optional<ComputedAnswer> goodTurfForm(const Asked& asked) {
  TurfRecord record = turfRecord(*asked.horse);
  // Must come before the percentages below, which divide by the starts.
  if (record.starts <= 0) return yesNo(false, turfText(record));
  // Either limit is enough. With 2 places in 6 starts, 200 >= 198 passes; with 1 win and 2 places
  // in 10, 100 < 200 and 300 < 330 both fail.
  bool good = record.wins * 100 >= 20 * record.starts ||
              (record.wins + record.places) * 100 >= 33 * record.starts;
  return yesNo(good, turfText(record) + ": " + percent(record.wins, record.starts) + " wins, " +
                         percent(record.wins + record.places, record.starts) + " wins and places");
}

std::optional<ComputedAnswer> wonLastRace(const Asked& asked) { return finishedIn(asked, 1); }

std::optional<ComputedAnswer> wonByMoreThan3(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr) return yesNo(false, races.name);
  const PastCall& finish = races.last->calls[finishCall];
  bool won = finish.position.place == 1;
  // Leaves early so that the margin is known to exist when a win is measured on the next line. A
  // win by exactly 3 is not enough.
  if (won && !finish.leadOrBehind) return yesNo(false, races.name + ": won, no margin in the file");
  bool byMore = won && *finish.leadOrBehind > 3;
  return yesNo(byMore, races.name + ": " + describeCall(finish, finishCall));
}

std::optional<ComputedAnswer> aheadByMoreThan1AtFirstCall(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  // Unlike the other yes-or-no questions, this one answers y when nothing is known, because here y
  // is the answer that withholds a Big Win.
  if (races.last == nullptr) return yesNo(true, races.name + ": y, which awards no Big Win");
  const PastCall& first = races.last->calls[firstCall];
  std::string comment = races.name + ": " + describeCall(first, firstCall);
  // After this test a horse in first place has a lead that can be read; a horse in another place
  // stops at the place check below.
  if (first.position.place == 0 || (first.position.place == 1 && !first.leadOrBehind)) {
    return yesNo(true, comment + "; nothing to go by: y, which awards no Big Win");
  }
  return yesNo(first.position.place == 1 && *first.leadOrBehind > 1, comment);
}

std::optional<ComputedAnswer> gainOf5(const Asked& asked) { return gainOf(asked, 5); }

std::optional<ComputedAnswer> finishedSecond(const Asked& asked) { return finishedIn(asked, 2); }

std::optional<ComputedAnswer> closeAtTwoCalls(const Asked& asked) { return closeAtCalls(asked, 2); }

// Wants a distance of at most 6 at all four calls and a change of at most 2 between neighbouring
// calls: 6, 4, 2, 0 passes.
std::optional<ComputedAnswer> inContention(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr) return yesNo(false, races.name);
  auto behind = behindAtCalls(*races.last);
  std::string comment = races.name + ": " + callsText(*races.last);
  bool within = true;
  for (int call = firstCall; call < callsKept; ++call) {
    if (!behind[call]) return yesNo(false, comment + "; a call missing");
    within = within && *behind[call] <= 6;
    // The change counts in both directions, so making up more than 2 lengths fails just as losing
    // them does.
    if (call > firstCall) within = within && std::fabs(*behind[call] - *behind[call - 1]) <= 2;
  }
  return yesNo(within, comment);
}

std::optional<ComputedAnswer> closeAtAnyCall(const Asked& asked) { return closeAtCalls(asked, 1); }

// From 20 % up to but not including 40 %; a drop of 40 % belongs to steepClassDrop.
std::optional<ComputedAnswer> moderateClassDrop(const Asked& asked) {
  ClassDrop drop = classDropToday(asked);
  return yesNo(drop.pair && dropWithin(*drop.pair, 1, 2), drop.comment);
}

std::optional<ComputedAnswer> gainOf3(const Asked& asked) { return gainOf(asked, 3); }

std::optional<ComputedAnswer> droppingInClass(const Asked& asked) {
  ClassDrop drop = classDropToday(asked);
  return yesNo(drop.pair && drop.pair->now < drop.pair->then, drop.comment);
}

std::optional<ComputedAnswer> dirtRaceBeforeLastTurfRace(const Asked& asked) {
  const HorseRecord& horse = *asked.horse;
  std::optional<int> dirt = recentDirtRace(horse);
  if (horse.pastRaces.empty() || !dirt) return yesNo(false, "no dirt race before the last race");
  const PastRace& last = horse.pastRaces[0];
  const PastRace& race = horse.pastRaces[*dirt];
  // Counted back from the newest past race, not from today.
  int days = daysApart(race, last);
  return yesNo(days <= recentDays, "dirt race " + isoDate(race.date) + " (past race " +
                                       std::to_string(*dirt + 1) + "), " + std::to_string(days) +
                                       " days before the last race " + isoDate(last.date));
}

std::optional<ComputedAnswer> steepClassDrop(const Asked& asked) {
  ClassDrop drop = classDropToday(asked);
  // A drop in purse alone is not enough: the horse must have a claiming price today. The drop
  // itself may still be measured by purse if the past race has no price.
  bool forPrice = claimingPriceToday(asked).has_value();
  std::string comment = drop.comment;
  if (!forPrice) comment += "; not running for a claiming price today, so not being dumped";
  return yesNo(forPrice && drop.pair && dropWithin(*drop.pair, 2, 0), comment);
}

std::optional<ComputedAnswer> raceBeforeWithin28Days(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr) return yesNo(false, races.name);
  // Safe to test second, since last is already known to be set.
  if (races.before == nullptr) return yesNo(false, races.name + ", no race before it");
  int days = daysApart(*races.before, *races.last);
  return yesNo(days <= recentDays, raceBeforeName(races) + ", " + std::to_string(days) +
                                       " days before the " + races.name);
}

// The calls of the last race and of the race before it, as both comparisons read them.
std::string comparedCalls(const LastRaces& races) {
  return races.name + ": " + callsText(*races.last) + "; " + raceBeforeName(races) + ": " +
         callsText(*races.before);
}

std::optional<ComputedAnswer> worsePerformance(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr || races.before == nullptr) {
    return yesNo(false, races.name + ": no race before it to compare");
  }
  std::string comment = comparedCalls(races);
  std::optional<ClassPair> pair = lastAgainstBefore(races);
  // The excuse needs a known rise; if the classes cannot be compared, the performance is judged as
  // it stands.
  if (pair && pair->now > pair->then) {
    return yesNo(false, comment + "; a rise in class (" + std::string(pair->by) + "): excused");
  }
  auto now = behindAtCalls(*races.last), then = behindAtCalls(*races.before);
  if (!now[firstCall] || !then[firstCall] || !now[finishCall] || !then[finishCall]) {
    return yesNo(false, comment + "; a call missing");
  }
  // Being level at the 1st call is enough, but the finish must be more than a length worse: 5.5
  // against 4 passes, 5 against 4 does not.
  bool worse = *now[firstCall] >= *then[firstCall] && *now[finishCall] > *then[finishCall] + 1;
  return yesNo(worse, comment);
}

std::optional<ComputedAnswer> strongerPerformance(const Asked& asked) {
  LastRaces races = lastRaces(asked);
  if (races.last == nullptr || races.before == nullptr) {
    return yesNo(false, races.name + ": no race before it to compare");
  }
  std::string comment = comparedCalls(races);
  std::optional<ClassPair> pair = lastAgainstBefore(races);
  if (pair && pair->now < pair->then) {
    return yesNo(false,
                 comment + "; a drop in class (" + std::string(pair->by) + "): no special credit");
  }
  auto now = behindAtCalls(*races.last), then = behindAtCalls(*races.before);
  // Closer means more than a length better and no more than 6 behind: against 4 behind, 2.75
  // counts and 3 does not. A missing distance fails that call alone.
  auto closer = [&](int call) {
    return now[call] && then[call] && *now[call] < *then[call] - 1 && *now[call] <= 6;
  };
  // Three calls in a row must be closer, so the 2nd call and the stretch are needed in both cases.
  // A missing 1st call or finish can still leave a y.
  bool stronger = (closer(firstCall) && closer(secondCall) && closer(stretchCall)) ||
                  (closer(secondCall) && closer(stretchCall) && closer(finishCall));
  return yesNo(stronger, comment);
}

// Looks at all past races shown, whatever the pass or surface. The distance limit is inclusive and
// depends on the question's number.
std::optional<ComputedAnswer> earlySpeedAtFirstCall(const Asked& asked) {
  double within = asked.question.number == 1 ? 2 : 5;
  int races = 0, close = 0;
  for (const PastRace& race : asked.horse->pastRaces) {
    std::optional<double> behind = behindAt(race.calls[firstCall]);
    if (!behind) continue;
    ++races;
    close += *behind <= within ? 1 : 0;
  }
  if (races == 0) return yesNo(false, "no past race with a 1st call");
  // At least half, without a division: 1 of 2 passes, 1 of 3 does not.
  return yesNo(close * 2 >= races, "within " + figureText(within) + " lengths at the 1st call in " +
                                       std::to_string(close) + " of " + std::to_string(races) +
                                       " past races with a 1st call");
}
