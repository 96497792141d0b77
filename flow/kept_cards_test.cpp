// The cards kept, as the user handles them outside a run, on a disk in memory: a card that holds
// no answer is never listed, --cards lists every card kept, --answers=N one of them, --discard
// moves the card --resume takes up among the finished cards.

#include "flow/kept_cards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/run_start.h"
#include "journal/journal_format.h"
#include "journal/journals.h"
#include "testing/memory_journal_folder.h"

namespace {

const std::string& folder = MemoryJournalFolder::journals;
const std::string finished = finishedCardsPath(folder);

// A journal of the title's key and then each answer, typed key by key and closed by Enter: "Jan 5"
// makes 5 typed keys and 1 answered. With no answers the title's key is still there, so the
// journal is not removed as holding no key.
std::string journalOf(const std::vector<std::string>& answers) {
  // The version has to be the one the cards are read with, as a journal of another version is
  // refused.
  std::string bytes = encodeHeader({journalFormat, "1.3", "2027-01-05T09:00:00Z", {}, {}});
  bytes += encodeKey({charKey(' '), KeyUse::wait});
  for (const std::string& answer : answers) {
    for (char typed : answer) {
      bytes += encodeKey({charKey(static_cast<uint8_t>(typed)), KeyUse::typed});
    }
    bytes += encodeKey({charKey(keycode::enter), KeyUse::answered});
  }
  return bytes;
}

// A finished card of the track, the date and race 3; then a card stopped at its first question,
// written to last.
void plantTwoCards(MemoryJournalFolder& disk) {
  disk.plant(finished + "/done.journal", journalOf({"Aqueduct", "Jan 5", "3"}));
  // Planted last, which makes it the newest of the two.
  disk.plant(folder + "/stopped.journal", journalOf({}));
}

TEST(KeptCards, ACardThatHoldsNoAnswerIsNeverListed) {
  MemoryJournalFolder disk;
  plantTwoCards(disk);
  // The card to resume comes first, but it has no answer, so the listing falls back to the
  // finished one and says why.
  CardListing listed = listCard(disk, folder);
  EXPECT_EQ(listed.refusal, "");
  EXPECT_NE(listed.listing.find("\"Aqueduct\""), std::string::npos) << listed.listing;
  EXPECT_EQ(listed.said, "gallopometer: listed: the newest finished card, of " + finished +
                             "/done.journal; the card --resume takes up, of " + folder +
                             "/stopped.journal, holds no answer");

  // A discarded card is not the newest finished card; with no other, nothing is listed.
  MemoryJournalFolder discarded;
  discarded.plant(finished + "/done.discarded.journal", journalOf({"Aqueduct"}));
  discarded.plant(folder + "/stopped.journal", journalOf({}));
  EXPECT_EQ(listCard(discarded, folder).refusal,
            "gallopometer: the card --resume takes up, of " + folder +
                "/stopped.journal, holds no answer, and no finished card holds one");

  // With one answer in it the card to resume is listed, though the finished card holds more.
  MemoryJournalFolder answered;
  answered.plant(finished + "/done.journal", journalOf({"Aqueduct", "Jan 5", "3"}));
  answered.plant(folder + "/stopped.journal", journalOf({"Belmont"}));
  listed = listCard(answered, folder);
  EXPECT_NE(listed.listing.find("\"Belmont\""), std::string::npos) << listed.listing;
  EXPECT_EQ(listed.said,
            "gallopometer: listed: the card --resume takes up, of " + folder + "/stopped.journal");
}

TEST(KeptCards, TheCardsKeptAreListedAndOneIsListedByItsNumber) {
  MemoryJournalFolder disk;
  plantTwoCards(disk);
  // Planted last, so it becomes card 1 and moves the other two to 2 and 3. A file that is no
  // journal still gets its line and does not stop the list.
  disk.plant(folder + "/damaged.journal", "not a journal");
  CardsText cards = cardsKept(disk, folder);
  EXPECT_EQ(cards.refusal, "");
  // The start comes from the journal's header and the time written from the disk in memory. The
  // damaged card shows "-" where the stopped one shows 0, because its answers are unknown, not
  // none.
  EXPECT_EQ(cards.output,
            "number\tstarted\twritten\tstate\traces\tanswers\tjournal\n"
            "1\t-\t2027-01-05T12:00:00Z\tunfinished\t-\t-\t" +
                folder + "/damaged.journal\n" +
                "2\t2027-01-05T09:00:00Z\t2027-01-05T12:00:00Z\tunfinished\t0\t0\t" + folder +
                "/stopped.journal\n" +
                "3\t2027-01-05T09:00:00Z\t2027-01-05T12:00:00Z\tfinished\t1\t3\t" + finished +
                "/done.journal\n");

  // The number is the one in the list above, where the finished card comes last.
  CardsText third = answersOfCard(disk, folder, 3);
  EXPECT_EQ(third.refusal, "");
  EXPECT_TRUE(
      third.output.starts_with("# gallopometer card started 2027-01-05T09:00:00Z; card 3 "
                               "of those kept, finished, in the journal " +
                               finished + "/done.journal\n"))
      << third.output;
  EXPECT_NE(third.output.find("\"Jan 5\""), std::string::npos);
  EXPECT_EQ(answersOfCard(disk, folder, 2).refusal,
            "gallopometer: card 2, of the journal " + folder + "/stopped.journal, holds no answer");
  // The unreadable card is refused with the journal's own fault, not as a card without answers.
  EXPECT_EQ(answersOfCard(disk, folder, 1).refusal,
            "gallopometer: the journal " + folder +
                "/damaged.journal is refused: it is not a key "
                "journal");
  // One past the last card, the nearest number that has to be refused.
  EXPECT_EQ(answersOfCard(disk, folder, 4).refusal,
            "gallopometer: there is no card 4: 3 cards are kept (gallopometer --cards)");
}

TEST(KeptCards, TheCardResumeTakesUpIsDiscardedAmongTheFinished) {
  MemoryJournalFolder disk;
  plantTwoCards(disk);
  CardsText discarded = discardCard(disk, folder);
  EXPECT_EQ(discarded.refusal, "");
  // The mark goes into the file's name, before its ending; the finished folder needs no other
  // record of the state.
  const std::string moved = finished + "/stopped.discarded.journal";
  EXPECT_EQ(discarded.said,
            std::vector<std::string>{"gallopometer: the card of " + folder +
                                     "/stopped.journal is discarded: it is kept as " + moved +
                                     ", among the 20 finished cards, where --resume never takes "
                                     "one up and --cards lists it"});
  EXPECT_TRUE(disk.journalFiles().empty());
  // The card is still listed, now as discarded, with 0 races and 0 answers since it holds only the
  // title's key.
  EXPECT_NE(cardsKept(disk, folder).output.find("\tdiscarded\t0\t0\t" + moved + "\n"),
            std::string::npos);
  // Nothing is left to take up: neither the finished card nor the one just discarded counts as a
  // card to resume.
  EXPECT_EQ(discardCard(disk, folder).refusal,
            "gallopometer: there is no card to resume: no journal is in " + folder);
}

}  // namespace
