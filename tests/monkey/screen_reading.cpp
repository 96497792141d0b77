/*
 * Works out from the cells of the screen what the program is asking or showing. The viewport's
 * rows are joined into one string without line breaks, which is then matched against tables of
 * known texts: questions by what stands right before the cursor, waits and pauses by a text
 * anywhere in the viewport. Nothing is remembered between calls, so the caller passes in the
 * previous spot and the number of keys typed ahead. The first match wins, which makes the order of
 * the tables part of the logic.
 */
#include "tests/monkey/screen_reading.h"

#include <array>
#include <span>
#include <string_view>

#include "console/console.h"

namespace {

constexpr std::size_t rowWidth = screenColumns;

// A question's prompt as the screen ends with it, before "? ". `before` is how the line above
// the prompt ends, and `shown` a text the viewport shows, where the prompt alone is not enough.
struct PromptSign {
  Spot spot;
  std::string_view prompt;
  // Compared once the blanks that fill up the row are dropped.
  std::string_view before = {};
  std::string_view shown = {};
};

// Where one prompt ends another, the longer or the one with a condition comes first.
constexpr std::array promptSigns = {
    PromptSign{Spot::track, "Track where today's race is being run"},
    PromptSign{Spot::date, "Today's date"},
    PromptSign{Spot::raceNumber, "Race number being handicapped"},
    PromptSign{Spot::raceLength, "Length of the race being Handicapped"},
    PromptSign{Spot::horseName, "Name of Horse"},
    PromptSign{Spot::anotherHorse, "Do you want to rate another horse in today's race (y/n)"},
    PromptSign{Spot::hardCopy, "Do you want to print a hard copy of these results (y/n)"},
    PromptSign{Spot::anotherRaceOnCard,
               "Do you want to handicap another race on today's card (y/n)"},
    PromptSign{Spot::form1, "Has this horse raced within the past 28 days (y/n)"},
    PromptSign{Spot::form2, "allowance horse (y/n)", "a stakes horse or a high-priced"},
    PromptSign{Spot::form3, "per furlong or less) among them (y/n)"},
    PromptSign{Spot::form4, "Is the surface for today's race (1) dirt or (2) turf"},
    PromptSign{Spot::form5, "Was the surface for this horse's last race (1) dirt or (2) turf"},
    PromptSign{Spot::form6, "Has this horse ever run on the turf before (y/n)"},
    PromptSign{Spot::form7, "in those previous turf races (y/n)"},
    PromptSign{Spot::form18, "race (y/n)", "dropping in class from its last"},
    PromptSign{Spot::form21, "last race (y/n)", "second-to-last race within 28 days of its"},
    PromptSign{Spot::form8, " win its last race (y/n)"},
    PromptSign{Spot::form9, "Was the win by more than 3 lengths (y/n)"},
    PromptSign{Spot::form10, "call (y/n)", "ahead by more than 1 length at the first"},
    PromptSign{Spot::form11, "behind the leader (y/n)", {}, "make a gain of 5 (horses"},
    PromptSign{Spot::form17, "behind the leader (y/n)", {}, "make a gain of 3 (horses"},
    PromptSign{Spot::form12, " finish second in its last race (y/n)"},
    PromptSign{Spot::form13, "two calls of its last race (y/n)"},
    PromptSign{Spot::form14, "any two successive calls (y/n)"},
    PromptSign{Spot::form15, "point in its last race (y/n)"},
    PromptSign{Spot::form16, "40% from its last race (y/n)"},
    PromptSign{Spot::form19, "prior to its last turf race (y/n)"},
    PromptSign{Spot::form20, "or more (y/n)"},
    PromptSign{Spot::form23, "corresponding calls in the race before that (y/n)"},
    PromptSign{Spot::form22, "the race before that (y/n)"},
    PromptSign{Spot::pastRaceLength, "Length of race for which Ability Speed is being computed"},
    PromptSign{Spot::fourFurlongTime, "Time after 4 furlongs (in seconds and fifths)"},
    PromptSign{Spot::secondCallTime, "Time at end of race (in seconds and fifths)"},
    PromptSign{Spot::secondCallTime, "Time after 6 furlongs (in seconds and fifths)"},
    PromptSign{Spot::secondCallTime, "Time after a mile (in seconds and fifths)"},
    PromptSign{Spot::fourFurlongLengths, "Lengths behind leader after 4 furlongs"},
    PromptSign{Spot::secondCallLengths, "Lengths behind leader at end of race"},
    PromptSign{Spot::secondCallLengths, "Lengths behind leader after 6 furlongs"},
    PromptSign{Spot::secondCallLengths, "Lengths behind leader after a mile"},
    PromptSign{Spot::anotherPastRace, "Do you want to rate another race for this horse (y/n)"},
    PromptSign{Spot::withinTwoLengths,
               "call in at least half of the races shown in the past performances (y/n)",
               "been within 2 lengths of the lead at the first"},
    PromptSign{Spot::withinFiveLengths,
               "call in at least half of the races shown in the past performances (y/n)",
               "been within 5 lengths of the lead at the first"},
};

struct WaitSign {
  Spot spot;
  std::string_view shown;
};

// Checked in order: the first text the viewport shows names the screen.
constexpr std::array keyWaitSigns = {
    WaitSign{Spot::errorReport, "Hit any key to return to system"},
    WaitSign{Spot::titleScreen, "Handicapping System Software"},
    WaitSign{Spot::bigWinScreen, "That kind of dominant victory is called a 'Big Win', and it"},
    WaitSign{Spot::improvingScreen, "as an 'Improving Horse', and given bonus Form Points."},
    WaitSign{Spot::noFormDismissal, " just isn't qualified on form, and"},
    WaitSign{Spot::classDropDismissal, " is dropping too much in class, indicating"},
    WaitSign{Spot::decliningDismissal, " is a 'Declining Horse', headed downhill, and"},
    WaitSign{Spot::dirtRecheck, "Let's check the form in that dirt race..."},
    WaitSign{Spot::noMoreRaces, "No more races can be rated for this horse."},
    WaitSign{Spot::cardFull, "The race card holds 15 horses"},
    WaitSign{Spot::horseRecorded, "Early Speed Points for "},
    WaitSign{Spot::horseRecordedWithoutEarlySpeed,
             "Press any key when you are ready to continue..."},
};

// Kept apart from the key waits; readWait looks here only when the wait has a timeout.
constexpr std::array pauseSigns = {
    WaitSign{Spot::shortRaceRefused, "Don't use such a short race -- choose another..."},
    WaitSign{Spot::longRaceRefused, "Don't use such a long race -- choose another..."},
    WaitSign{Spot::abilityPointsShown, " for that race ="},
    WaitSign{Spot::resultsShown, "Horse                 Points   Speed  Points  Rating"},
};

constexpr std::string_view redoLine = "Redo from start";
// The blanks at the ends of these two count: shownNameLength needs each piece's length exactly as
// printed.
constexpr std::string_view pointsLead = "Ability Points for ";
constexpr std::string_view pointsTail = " for that race =";

std::string_view withoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// `lastColumn` is one-based and not included, and the cells are zero-based. Each row before the
// last adds exactly screenColumns characters, so a position divided by the row width gives its
// row, which `placed` relies on. With 80 columns, a viewport from row 5 and the cursor at row 6,
// column 4, the text is 80 + 3 characters long.
std::string joinedRows(const Console& console, int lastRow, int lastColumn) {
  std::string text;
  for (int row = console.viewportTop(); row <= lastRow; ++row) {
    int columns = row == lastRow ? lastColumn - 1 : screenColumns;
    for (int column = 0; column < columns && column < screenColumns; ++column) {
      text.push_back(static_cast<char>(console.screen().cells[row - 1][column].character));
    }
  }
  return text;
}

// A question ending in "win its last race (y/n)" also ends with the prompts of form18 and form21.
// Their `before` texts turn it away, and it goes on to form8.
bool matches(const PromptSign& sign, std::string_view text) {
  if (!text.ends_with(sign.prompt)) return false;
  std::string_view lead = text.substr(0, text.size() - sign.prompt.size());
  if (!sign.before.empty() && !withoutTrailingBlanks(lead).ends_with(sign.before)) return false;
  return sign.shown.empty() || text.find(sign.shown) != std::string_view::npos;
}

// `lead` has to end with the redo line, or the subtraction would cut in the wrong place or wrap
// below zero.
Rejection messageAbove(std::string_view lead) {
  std::string_view above = withoutTrailingBlanks(lead.substr(0, lead.size() - redoLine.size()));
  if (above.ends_with("Overflow")) return Rejection::overflow;
  if (above.ends_with("Type mismatch")) return Rejection::typeMismatch;
  return Rejection::plain;
}

// The question asked again: its prompt (none, for an empty prompt) right below the line
// "Redo from start".
std::optional<PromptReading> readRedo(std::string_view text, Spot previous) {
  std::string_view lead = withoutTrailingBlanks(text);
  // The empty prompt: nothing stands between the redo line and the question mark.
  if (lead.ends_with(redoLine)) return PromptReading{previous, true, messageAbove(lead)};
  for (const PromptSign& sign : promptSigns) {
    // Only the previous question can be asked again. The search goes on after a miss because one
    // spot can have several prompts, as secondCallTime has three.
    if (sign.spot != previous || !text.ends_with(sign.prompt)) continue;
    lead = withoutTrailingBlanks(text.substr(0, text.size() - sign.prompt.size()));
    if (lead.ends_with(redoLine)) return PromptReading{previous, true, messageAbove(lead)};
  }
  return std::nullopt;
}

// Where printText puts an item of `length` characters that starts at `position` of the joined
// rows: on a new row when it does not fit the rest of a row it does not start.
std::size_t placed(std::size_t position, std::size_t length) {
  // An item at column 0 stays even if it is longer than a row, as a new row would not help. With
  // 80 columns and position 33 there are 47 cells left: 47 characters stay at 33, and 48 move to
  // 33 - 33 + 80 = 80.
  std::size_t column = position % rowWidth;
  if (length == 0 || column == 0 || length <= rowWidth - column) return position;
  return position - column + rowWidth;
}

}  // namespace

std::string textUpToCursor(const Console& console) {
  return joinedRows(console, console.row(), console.column());
}

std::string viewportText(const Console& console) {
  // One past the last column, so that the bottom row is taken whole.
  return joinedRows(console, console.viewportBottom(), screenColumns + 1);
}

PromptReading readPrompt(const Console& console, Spot previous, std::size_t typedAhead) {
  std::string all = textUpToCursor(console);
  // Keeps the subtraction below from wrapping around.
  if (all.size() < typedAhead) return {};
  // With two keys typed ahead, "Today's date? ab" loses "ab" and then the blank, and ends with the
  // question mark as it should.
  std::string_view text =
      withoutTrailingBlanks(std::string_view(all).substr(0, all.size() - typedAhead));
  if (!text.ends_with('?')) return {};
  text.remove_suffix(1);
  // Tried first, because a prompt asked again can match the table as well and would then be taken
  // for a new question.
  if (std::optional<PromptReading> redo = readRedo(text, previous)) return *redo;
  for (const PromptSign& sign : promptSigns) {
    if (matches(sign, text)) return {sign.spot};
  }
  return {};
}

Spot readWait(const Console& console, bool timed) {
  std::string text = viewportText(console);
  // The whole viewport is searched, so several signs can be present at once. The last key wait,
  // "Press any key...", is reached only if no earlier text is shown.
  for (const WaitSign& sign :
       timed ? std::span<const WaitSign>(pauseSigns) : std::span<const WaitSign>(keyWaitSigns)) {
    if (text.find(sign.shown) != std::string::npos) return sign.spot;
  }
  return Spot::unknown;
}

// Several lengths can put the last piece in the same place, when it has to start a new row;
// the name is then taken to end at its last non-blank character.
std::optional<std::size_t> shownNameLength(const Console& console) {
  std::string text = viewportText(console);
  // The last one in the viewport, so an earlier sentence still showing above is passed over.
  std::size_t lead = text.rfind(pointsLead);
  if (lead == std::string::npos) return std::nullopt;
  std::size_t tail = text.find(pointsTail, lead + pointsLead.size());
  if (tail == std::string::npos) return std::nullopt;
  std::size_t nameStart = lead + pointsLead.size();
  std::optional<std::size_t> found;
  // Tries each length in turn: it works out where a name that long would start and end and where
  // the closing text would then go, and keeps the lengths that put it where it was found.
  for (std::size_t length = 0; nameStart + length <= tail; ++length) {
    std::size_t start = placed(nameStart, length);
    std::size_t end = start + length;
    if (end > tail || placed(end, pointsTail.size()) != tail) continue;
    // The first fit is kept until a longer one ends in a non-blank. With 80 columns and the name
    // on a new row, lengths 65 to 80 all push the closing text to the row after; a name of 70 x's
    // has blanks from there on, so 70 is the last to be taken.
    if (!found || (length > 0 && text[end - 1] != ' ')) found = length;
  }
  return found;
}
