/*
 * Lists the kept cards, prints the answers of one, and discards the card a resume would take up;
 * each gives back its text or a refusal. A journal holds keys, so the two listings replay a card
 * without a screen to learn its answers. They read through a read-only folder and number the cards
 * from the same list, so a number holds only while the folders stay unchanged. Discarding works on
 * the disk itself and has to take the card up before it can move it.
 */
#include "flow/kept_cards.h"

#include <cstdio>
#include <set>
#include <string_view>
#include <utility>

#include "flow/answer_places.h"
#include "flow/card_answers.h"
#include "journal/journals.h"
#include "journal/read_only_folder.h"
#include "journal/take_up.h"
#include "journal/utc_time.h"
#include "listing/card_listing.h"

namespace {

using CardState = Journals::CardState;

// The names stand in the order in which cardLine adds its fields; a change to one needs the same
// change to the other.
constexpr std::string_view cardsColumns =
    "number\tstarted\twritten\tstate\traces\tanswers\tjournal\n";
// A field that cannot be told, of a card that cannot be read or replayed.
constexpr std::string_view untold = "-";

struct StateName {
  CardState state;
  std::string_view name;
};
// A state without a row here is shown as "-".
constexpr StateName stateNames[] = {
    {CardState::unfinished, "unfinished"},
    {CardState::finished, "finished"},
    {CardState::discarded, "discarded"},
};

std::string_view nameOf(CardState state) {
  for (const StateName& named : stateNames) {
    if (named.state == state) return named.name;
  }
  return untold;
}

// "2027-01-05T12:00:00Z", as a journal's header names its start.
std::string utcText(FileTime time) {
  UtcTime utc = utcTime(time.seconds);
  // A year of four digits makes 20 characters and the closing zero; snprintf cuts a longer text at
  // the buffer's end.
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
  return stamp;
}

// A kept card replayed headless: when its run started, its answers, or why it cannot be told.
struct CardRead {
  Replay::Source source;
  std::vector<CardAnswer> answers;
  std::string refusal;
};

// A card can fail at two points. If its journal cannot be read, only path and name are filled in
// and the start stays empty; if the replay is refused, the start is known all the same.
CardRead readKept(const Journals::KeptCard& kept) {
  TakenUp taken = readCard(kept.card, GALLO_VERSION);
  if (!taken.refusal.empty()) return {{kept.card.path, kept.card.name, {}, {}}, {}, taken.refusal};
  // Taken before the replay is moved away in the next line.
  Replay::Source source = taken.replay.source();
  CardReplayed replayed = replayHeadless(std::move(taken.replay));
  return {std::move(source), std::move(replayed.answers), std::move(replayed.refusal)};
}

std::size_t racesIn(const std::vector<CardAnswer>& answers) {
  // A set, so a race counts once however many answers it has: track, date and race 3 are three
  // answers and 1 race.
  std::set<std::string> races;
  for (const ListedAnswer& answer : listedAnswers(answers)) {
    if (!answer.race.empty()) races.insert(answer.race);
  }
  return races.size();
}

std::string cardLine(std::size_t number, const Journals::KeptCard& kept) {
  CardRead read = readKept(kept);
  bool told = read.refusal.empty();
  std::string line = std::to_string(number) + "\t";
  line += (read.source.started.empty() ? std::string(untold) : read.source.started) + "\t";
  line += utcText(kept.written) + "\t" + std::string(nameOf(kept.state)) + "\t";
  // "0" is a card that was replayed and holds none; "-" is one that could not be told.
  line += (told ? std::to_string(racesIn(read.answers)) : std::string(untold)) + "\t";
  line += (told ? std::to_string(read.answers.size()) : std::string(untold)) + "\t";
  return line + kept.card.path + "\n";
}

// The cards kept, read with the folders changed in nothing; the refusal where they cannot be.
std::string readKeptCards(JournalFolder& disk, const std::string& folderPath,
                          std::vector<Journals::KeptCard>& cards) {
  ReadOnlyFolder reading(disk);
  Journals folder(reading, folderPath);
  std::string why = folder.keptCards(cards);
  return why.empty() ? why : "gallopometer: " + why;
}

}  // namespace

CardsText cardsKept(JournalFolder& disk, const std::string& folderPath) {
  std::vector<Journals::KeptCard> cards;
  CardsText text;
  text.refusal = readKeptCards(disk, folderPath, cards);
  if (!text.refusal.empty()) return text;
  text.output = std::string(cardsColumns);
  for (std::size_t i = 0; i < cards.size(); ++i) text.output += cardLine(i + 1, cards[i]);
  return text;
}

CardsText answersOfCard(JournalFolder& disk, const std::string& folderPath, int number) {
  std::vector<Journals::KeptCard> cards;
  CardsText text;
  text.refusal = readKeptCards(disk, folderPath, cards);
  if (!text.refusal.empty()) return text;
  // The test for less than 1 comes first, since a negative number would become a huge one in the
  // cast.
  if (number < 1 || static_cast<std::size_t>(number) > cards.size()) {
    text.refusal = "gallopometer: there is no card " + std::to_string(number) + ": " +
                   std::to_string(cards.size()) + " cards are kept (gallopometer --cards)";
    return text;
  }
  const Journals::KeptCard& kept = cards[static_cast<std::size_t>(number) - 1];
  CardRead read = readKept(kept);
  // Only a card that could be read is refused as empty; otherwise the reason already found stays.
  if (read.refusal.empty() && read.answers.empty()) {
    read.refusal = "gallopometer: card " + std::to_string(number) + ", of the journal " +
                   kept.card.path + ", holds no answer";
  }
  text.refusal = std::move(read.refusal);
  if (!text.refusal.empty()) return text;
  std::string about = "gallopometer card started " + read.source.started + "; card " +
                      std::to_string(number) + " of those kept, " +
                      std::string(nameOf(kept.state)) + ", in the journal " + kept.card.path;
  text.output = writeListing(about, listedAnswers(read.answers));
  return text;
}

CardsText discardCard(JournalFolder& disk, const std::string& folderPath) {
  Journals folder(disk, folderPath);
  TakenUp taken = takeUpJournal(folder, GALLO_VERSION, 0);
  CardsText text;
  // Handed over before the refusal is looked at, so the journals passed over are named even when
  // no card is left to discard.
  text.said = std::move(taken.passedOver);
  if (!taken.refusal.empty()) {
    text.refusal = std::move(taken.refusal);
    return text;
  }
  const std::string& path = taken.replay.source().path;
  std::string movedTo;
  // Moves the card this same `folder` took up above and fills in movedTo; a reason given back
  // means it was not moved.
  if (std::string why = folder.discardTaken(movedTo); !why.empty()) {
    text.refusal = "gallopometer: the card of " + path + " cannot be discarded (" + why +
                   "); it is left as it is";
    return text;
  }
  text.said.push_back("gallopometer: the card of " + path + " is discarded: it is kept as " +
                      movedTo +
                      ", among the 20 finished cards, where --resume never takes one up and "
                      "--cards lists it");
  return text;
}
