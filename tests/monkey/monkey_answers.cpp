#include "tests/monkey/monkey_answers.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The letter pair a yes/no question tests; 0 for questions that take a number or a name.
struct QuestionKind {
  Spot spot;
  char tested;
};

constexpr std::array yesNoQuestions = {
    QuestionKind{Spot::form1, 'N'},
    QuestionKind{Spot::form2, 'N'},
    QuestionKind{Spot::form3, 'N'},
    QuestionKind{Spot::form6, 'N'},
    QuestionKind{Spot::form7, 'N'},
    QuestionKind{Spot::form8, 'Y'},
    QuestionKind{Spot::form9, 'Y'},
    QuestionKind{Spot::form10, 'N'},
    QuestionKind{Spot::form11, 'Y'},
    QuestionKind{Spot::form12, 'Y'},
    QuestionKind{Spot::form13, 'Y'},
    QuestionKind{Spot::form14, 'Y'},
    QuestionKind{Spot::form15, 'Y'},
    QuestionKind{Spot::form16, 'Y'},
    QuestionKind{Spot::form17, 'Y'},
    QuestionKind{Spot::form18, 'Y'},
    QuestionKind{Spot::form19, 'Y'},
    QuestionKind{Spot::form20, 'Y'},
    QuestionKind{Spot::form21, 'N'},
    QuestionKind{Spot::form22, 'Y'},
    QuestionKind{Spot::form23, 'Y'},
    QuestionKind{Spot::anotherPastRace, 'Y'},
    QuestionKind{Spot::withinTwoLengths, 'Y'},
    QuestionKind{Spot::withinFiveLengths, 'Y'},
    QuestionKind{Spot::anotherHorse, 'Y'},
    QuestionKind{Spot::hardCopy, 'N'},
    QuestionKind{Spot::anotherRaceOnCard, 'Y'},
};

constexpr std::array<std::string_view, 12> horseNames = {
    "Dobbin",   "Seabiscuit", "Man o' War", "Secretariat", "Trigger",   "Black Beauty",
    "Phar Lap", "Red Rum",    "Arkle",      "Shergar",     "Mill Reef", "Nijinsky"};

constexpr std::array<std::string_view, 8> oddNumbers = {"",    " 7 ",   "1 2",  "&H10",
                                                        "12a", "40000", "1.5%", "x"};

// The whole seconds a race's time can take, by past race length: the 4-furlong time, then the
// time at the second call for codes 1 to 12.
constexpr int fourFurlongLow = 44;
constexpr int fourFurlongHigh = 48;
constexpr std::array<std::array<int, 2>, 12> secondCallSeconds = {{
    {50, 54},
    {56, 63},
    {62, 70},
    {68, 75},
    {74, 84},
    {80, 91},
    {69, 76},
    {69, 76},
    {69, 76},
    {69, 76},
    {94, 101},
    {94, 101},
}};

// Race times and lengths that no form would show, and lines that are no number at all.
constexpr std::array<std::string_view, 10> oddReals = {"",    "46.25", "46.5",  "1E2",  "-3",
                                                       "abc", "46,2",  "1E400", "1.5%", "4 6.2"};

int roll(Monkey& monkey, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(monkey.random);
}

bool chance(Monkey& monkey, double p) { return std::bernoulli_distribution(p)(monkey.random); }

template <typename Table>
auto pick(Monkey& monkey, const Table& table) {
  return table[static_cast<std::size_t>(roll(monkey, 0, static_cast<int>(table.size()) - 1))];
}

char testedLetter(Spot spot) {
  for (const QuestionKind& kind : yesNoQuestions) {
    if (kind.spot == spot) return kind.tested;
  }
  return 0;
}

int formNumber(Spot spot) { return static_cast<int>(spot) - static_cast<int>(Spot::form1) + 1; }

double matchChance(const Monkey& monkey, Spot spot) {
  if (spot >= Spot::form1 && spot <= Spot::form23) {
    return monkey.horse.formMatch[static_cast<std::size_t>(formNumber(spot) - 1)];
  }
  if (spot == Spot::anotherPastRace) return monkey.horse.ratesManyRaces ? 1.0 : 0.3;
  if (spot == Spot::anotherHorse) return monkey.fillsTheCard ? 1.0 : 0.75;
  if (spot == Spot::anotherRaceOnCard) return 0.6;
  return 0.5;
}

std::string letterAnswer(Monkey& monkey, char letter) {
  std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
  switch (roll(monkey, 0, 19)) {
    case 0:
      return " " + lower + " ";  // blanks around an unquoted answer are dropped
    case 1:
      return "\"" + std::string(1, letter) + "\"";
    default:
      return chance(monkey, 0.5) ? lower : std::string(1, letter);
  }
}

std::string randomWord(Monkey& monkey, int length) {
  std::string word;
  for (int i = 0; i < length; ++i) word.push_back(static_cast<char>(roll(monkey, 'a', 'z')));
  return word;
}

std::string otherAnswer(Monkey& monkey, char letter) {
  char opposite = letter == 'Y' ? 'N' : 'Y';
  int dice = roll(monkey, 0, 19);
  if (dice < 7) return letterAnswer(monkey, opposite);
  if (dice < 12) return "";
  if (dice < 14) return letter == 'Y' ? "yes" : "no";  // words are never taken as a letter
  if (dice < 16) return randomWord(monkey, roll(monkey, 1, 8));
  if (dice < 17) return "0";
  if (dice < 18) return std::string(1, letter) + "x";
  return "y,n";  // a comma outside quotes is asked again
}

std::string yesNoAnswer(Monkey& monkey, Spot spot, char letter) {
  if (chance(monkey, matchChance(monkey, spot))) return letterAnswer(monkey, letter);
  // An empty answer to question 21 counts as no answer, so the points step asks it again.
  if (spot == Spot::form21 && chance(monkey, 0.3)) return "";
  return otherAnswer(monkey, letter);
}

std::string nameAnswer(Monkey& monkey) {
  int dice = roll(monkey, 0, 99);
  if (dice < 45) return std::string(pick(monkey, horseNames));
  if (dice < 65) return randomWord(monkey, roll(monkey, 1, 30));
  if (dice < 73) return "";
  if (dice < 77) return "  " + std::string(pick(monkey, horseNames)) + "  ";
  if (dice < 81) return "\"Smith, J. \"";
  if (dice < 85) return "Smith, J.";
  if (dice < 93) return randomWord(monkey, roll(monkey, 31, 255));
  return randomWord(monkey, roll(monkey, 256, 300));  // the line takes 255, then rings
}

std::string numberAnswer(Monkey& monkey, int low, int high) {
  if (chance(monkey, 0.15)) return std::string(pick(monkey, oddNumbers));
  return std::to_string(roll(monkey, low, high));
}

std::string surfaceAnswer(Monkey& monkey, int16_t surface) {
  if (chance(monkey, 0.1)) return std::string(pick(monkey, oddNumbers));
  if (chance(monkey, 0.1)) return std::to_string(surface) + ".0";
  return std::to_string(surface);
}

std::string pastRaceCodeAnswer(Monkey& monkey) {
  int dice = roll(monkey, 0, 99);
  int16_t code = static_cast<int16_t>(roll(monkey, 2, 11));
  if (dice < 8) code = 1;
  if (dice >= 8 && dice < 16) code = 12;
  if (dice >= 16 && dice < 24) code = static_cast<int16_t>(pick(monkey, std::array{0, 13, -2, 99}));
  monkey.pastRaceCode = code;
  return std::to_string(code);
}

std::string fifthsTime(Monkey& monkey, int low, int high) {
  if (chance(monkey, 0.08)) return std::string(pick(monkey, oddReals));
  return std::to_string(roll(monkey, low, high)) + "." + std::to_string(roll(monkey, 0, 4));
}

std::string secondTimeAnswer(Monkey& monkey) {
  int code = monkey.pastRaceCode >= 1 && monkey.pastRaceCode <= 12 ? monkey.pastRaceCode : 4;
  const auto& range = secondCallSeconds[static_cast<std::size_t>(code - 1)];
  return fifthsTime(monkey, range[0], range[1]);
}

std::string lengthsAnswer(Monkey& monkey) {
  if (chance(monkey, 0.08)) return std::string(pick(monkey, oddReals));
  int quarters = roll(monkey, 0, 64);
  char text[16];
  std::snprintf(text, sizeof text, "%g", quarters / 4.0);
  return text;
}

std::string plausibleAnswer(Monkey& monkey, Spot spot) {
  if (char letter = testedLetter(spot)) return yesNoAnswer(monkey, spot, letter);
  switch (spot) {
    case Spot::raceNumber:
      return numberAnswer(monkey, 1, 12);
    case Spot::raceLength:
      return numberAnswer(monkey, 0, 13);
    case Spot::form4:
      return surfaceAnswer(monkey, monkey.horse.surfaceToday);
    case Spot::form5:
      return surfaceAnswer(monkey, monkey.horse.surfaceLast);
    case Spot::pastRaceLength:
      return pastRaceCodeAnswer(monkey);
    case Spot::fourFurlongTime:
      return fifthsTime(monkey, fourFurlongLow, fourFurlongHigh);
    case Spot::secondCallTime:
      return secondTimeAnswer(monkey);
    case Spot::fourFurlongLengths:
    case Spot::secondCallLengths:
      return lengthsAnswer(monkey);
    case Spot::track:
    case Spot::date:
    case Spot::horseName:
      return nameAnswer(monkey);
    default:
      return pick(monkey, std::array<std::string, 4>{"y", "n", "4", ""});
  }
}

void type(std::vector<Key>& keys, std::string_view text) {
  for (char c : text) keys.push_back(charKey(static_cast<uint8_t>(c)));
}

void noise(Monkey& monkey, std::vector<Key>& keys, int count) {
  for (int i = 0; i < count; ++i) keys.push_back(editingNoise(monkey));
}

// Moves about the line without changing it, and comes back to its end.
void wander(Monkey& monkey, std::vector<Key>& keys) {
  // Home, Left, Ctrl+Left, Ctrl+Right, Ins and their Ctrl-letter twins K, B and F.
  constexpr std::array moves = {specialKey(scan::home),
                                specialKey(scan::left),
                                specialKey(scan::ctrlLeft),
                                specialKey(scan::ctrlRight),
                                specialKey(scan::insert),
                                charKey(11),
                                charKey(2),
                                charKey(6)};
  int count = roll(monkey, 1, 8);
  for (int i = 0; i < count; ++i) keys.push_back(pick(monkey, moves));
  keys.push_back(specialKey(scan::end));
}

// A wrong character typed and taken back somewhere in the answer.
void slip(Monkey& monkey, std::vector<Key>& keys, std::string_view answer) {
  std::size_t at = static_cast<std::size_t>(roll(monkey, 0, static_cast<int>(answer.size())));
  type(keys, answer.substr(0, at));
  keys.push_back(charKey(static_cast<uint8_t>(roll(monkey, 'a', 'z'))));
  keys.push_back(charKey(keycode::backspace));
  type(keys, answer.substr(at));
}

void flood(Monkey& monkey, std::vector<Key>& keys) {
  int count = roll(monkey, 240, 300);
  for (int i = 0; i < count; ++i)
    keys.push_back(charKey(static_cast<uint8_t>(roll(monkey, 32, 126))));
}

// Plans for the form interview, by weight: one character per question 1 to 23, '-' for
// mostly the other answer, '+' for mostly the tested letter, '.' for even chances.
struct PlanKind {
  int weight;
  std::string_view answers;
  bool dirtTodayAfterTurf;
};

constexpr std::array<PlanKind, 7> planKinds = {{
    {1, ".......................", false},
    {1, "-----------------------", false},
    {2, "+++++++++++++++++++++++", false},
    // Up to the class check, then past it to the declining check.
    {2, "-......-..-........--..", false},
    // Through the last-race questions to question 15, and to question 18.
    {2, "-......-------+........", false},
    {2, "-......-------.-+......", true},
    // Every last-race question failed, and the dirt race checked as well.
    {2, "-......---------.-+....", true},
}};

constexpr bool wellFormed() {
  for (const PlanKind& kind : planKinds) {
    if (kind.answers.size() != 23) return false;
  }
  return true;
}
static_assert(wellFormed(), "a plan gives one character to each form question");

constexpr int quickPlan = 2;  // mostly the tested letter: " U" after two questions

double chanceOf(char mark) { return mark == '-' ? 0.1 : mark == '+' ? 0.9 : 0.5; }

const PlanKind& drawPlanKind(Monkey& monkey) {
  int total = 0;
  for (const PlanKind& kind : planKinds) total += kind.weight;
  int dice = roll(monkey, 0, total - 1);
  for (const PlanKind& kind : planKinds) {
    if (dice < kind.weight) return kind;
    dice -= kind.weight;
  }
  return planKinds.front();
}

}  // namespace

void planHorse(Monkey& monkey) {
  // A race meant to fill the card keeps to quick horses, so that it gets there.
  const PlanKind& kind = monkey.fillsTheCard ? planKinds[quickPlan] : drawPlanKind(monkey);
  HorsePlan plan;
  for (std::size_t i = 0; i < plan.formMatch.size(); ++i) {
    plan.formMatch[i] = chanceOf(kind.answers[i]);
  }
  // Today's surface and the last race's; turf after dirt asks the most questions.
  constexpr std::array<std::array<int16_t, 2>, 7> surfaces = {
      {{1, 1}, {1, 2}, {2, 1}, {2, 1}, {2, 2}, {3, 1}, {1, 3}}};
  const auto& pair = kind.dirtTodayAfterTurf ? surfaces[1] : pick(monkey, surfaces);
  plan.surfaceToday = pair[0];
  plan.surfaceLast = pair[1];
  plan.ratesManyRaces = !monkey.fillsTheCard && chance(monkey, 0.06);
  monkey.horse = plan;
}

void planRace(Monkey& monkey) { monkey.fillsTheCard = chance(monkey, 0.25); }

std::vector<Key> typedAnswer(Monkey& monkey, Spot spot) {
  std::string answer = plausibleAnswer(monkey, spot);
  std::vector<Key> keys;
  // A user set on another horse or another past race types it without a slip, so that the
  // card and the slots fill up.
  int dice = matchChance(monkey, spot) == 1.0 ? 0 : roll(monkey, 0, 99);
  if (dice < 50) {
    type(keys, answer);
  } else if (dice < 70) {
    noise(monkey, keys, roll(monkey, 1, 15));
    keys.push_back(chance(monkey, 0.5) ? charKey(keycode::escape) : charKey(21));  // Ctrl+U
    type(keys, answer);
  } else if (dice < 80) {
    type(keys, answer);
    wander(monkey, keys);
  } else if (dice < 90) {
    slip(monkey, keys, answer);
  } else if (dice < 99) {
    noise(monkey, keys, roll(monkey, 1, 40));
  } else {
    flood(monkey, keys);
    if (chance(monkey, 0.5)) {
      keys.push_back(charKey(keycode::escape));
      type(keys, answer);
    }
  }
  keys.push_back(charKey(keycode::enter));
  return keys;
}

std::vector<Key> endingAnswer(Spot spot, bool printing) {
  std::string_view answer = "n";
  switch (spot) {
    case Spot::track:
    case Spot::date:
    case Spot::horseName:
      answer = "End";
      break;
    case Spot::raceNumber:
    case Spot::form4:
    case Spot::form5:
      answer = "1";
      break;
    case Spot::raceLength:
    case Spot::pastRaceLength:
      answer = "4";
      break;
    case Spot::fourFurlongTime:
      answer = "46.2";
      break;
    case Spot::secondCallTime:
      answer = "70.1";
      break;
    case Spot::fourFurlongLengths:
    case Spot::secondCallLengths:
      answer = "1";
      break;
    case Spot::hardCopy:
    case Spot::anotherRaceOnCard:
      answer = printing ? "y" : "n";
      break;
    case Spot::unknown:
      answer = "0";  // a number, and no yes to any question
      break;
    default:
      break;
  }
  std::vector<Key> keys;
  type(keys, answer);
  keys.push_back(charKey(keycode::enter));
  return keys;
}

Key anyKey(Monkey& monkey) {
  if (chance(monkey, 0.6)) return charKey(static_cast<uint8_t>(roll(monkey, 32, 126)));
  if (chance(monkey, 0.1)) return charKey(keycode::enter);
  return editingNoise(monkey);
}

Key typedAheadKey(Monkey& monkey) { return charKey(static_cast<uint8_t>(roll(monkey, 'a', 'z'))); }

Key editingNoise(Monkey& monkey) {
  // Every control code but Ctrl+C and Enter: editing keys, typed controls, bells and no-ops.
  constexpr std::array<uint8_t, 29> controls = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11,
                                                12, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                23, 24, 25, 26, 27, 28, 29, 30, 31};
  // clang-format off
  constexpr std::array<uint8_t, 34> specials = {
      scan::home, scan::end, scan::left, scan::right, scan::up, scan::down,
      scan::pageUp, scan::pageDown, scan::insert, scan::del,
      scan::ctrlLeft, scan::ctrlRight, scan::ctrlEnd, scan::ctrlHome,
      scan::ctrlPageUp, scan::ctrlPageDown, scan::shiftTab,
      scan::f1, scan::f1 + 1, scan::f1 + 2, scan::f1 + 3, scan::f1 + 4, scan::f1 + 5,
      scan::f1 + 6, scan::f1 + 7, scan::f1 + 8, scan::f10, scan::f11, scan::f12,
      scan::altQ, scan::altQ + 9, 30, 44, scan::alt1};  // Alt+Q, Alt+P, Alt+A, Alt+Z, Alt+1
  // clang-format on
  int dice = roll(monkey, 0, 99);
  if (dice < 50) return charKey(static_cast<uint8_t>(roll(monkey, 32, 126)));
  if (dice < 55) return charKey(static_cast<uint8_t>(roll(monkey, 128, 255)));
  if (dice < 70) return charKey(pick(monkey, controls));
  return specialKey(pick(monkey, specials));
}
