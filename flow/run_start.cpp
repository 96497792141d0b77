#include "flow/run_start.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "flow/answer_places.h"
#include "flow/card_answers.h"
#include "journal/read_only_folder.h"
#include "journal/take_up.h"

namespace {

// The journal keeps the results file's path for a run that takes it up, perhaps elsewhere.
std::string absolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::unique_ptr<char, decltype(&std::free)> here(getcwd(nullptr, 0), &std::free);
  return here ? std::string(here.get()) + "/" + path : path;
}

}  // namespace

std::string prepareChange(Replay& replay, int answer) {
  int answers = replay.answerCount();
  if (answer < 1 || answer > answers) {
    return "gallopometer: there is no answer " + std::to_string(answer) +
           " to change: the card of " + replay.source().path + " has " + std::to_string(answers) +
           " answers";
  }
  CardReplayed card = replayHeadless(replay);
  if (!card.refusal.empty()) return card.refusal;
  std::vector<SourcedAnswer> earlier;
  earlier.reserve(card.answers.size());
  for (CardAnswer& taken : card.answers) {
    earlier.push_back({std::move(taken.question), std::move(taken.line), {}});
  }
  replay.changeAnswer(answer, earlier, std::move(card.tables), std::move(card.printed));
  return {};
}

RunStart prepareRun(const CommandLine& line, Journals& folder) {
  RunStart start;
  if (line.resume) {
    TakenUp taken = takeUpJournal(folder, GALLO_VERSION, line.back);
    if (!taken.refusal.empty()) {
      start.refusal = std::move(taken.refusal);
      return start;
    }
    start.passedOver = std::move(taken.passedOver);
    start.replay = std::move(taken.replay);
    // A card taken up is only ever replayed into a journal of its own, or not at all.
    if (std::string why = folder.makeReady(); !why.empty()) {
      start.refusal = "gallopometer: the card of " + start.replay.source().path +
                      " cannot be taken up, as no journal can be kept of it (" + why +
                      "); it is left as it is";
      return start;
    }
    std::string wholeRefusal = noteEarlierTables(start.replay);
    // A journal that does not fit is refused before the terminal is touched; where no answer
    // is dropped, the whole card's replay just made tells it.
    if (line.changeGiven) {
      start.refusal = prepareChange(start.replay, line.change);
    } else {
      start.refusal =
          start.replay.dropsAnswers() ? replayHeadless(start.replay).refusal : wholeRefusal;
    }
    if (!start.refusal.empty()) return start;
  }
  // A card taken up goes on writing to its run's results file, unless another is named.
  start.csvPath = line.csv.empty() ? start.replay.source().resultsPath : absolutePath(line.csv);
  return start;
}

namespace {

// A card as --answers lists it: replayed headless, its answers.
struct CardFound {
  Replay::Source source;
  std::vector<CardAnswer> answers;
  std::string refusal;  // the card does not fit this program's questions
};

CardFound replayed(TakenUp& taken) {
  Replay::Source source = taken.replay.source();
  CardReplayed card = replayHeadless(std::move(taken.replay));
  return {std::move(source), std::move(card.answers), std::move(card.refusal)};
}

// The newest finished card that holds an answer and was not discarded, or the refusal of why
// there is none.
CardFound newestFinished(Journals& finished, std::vector<std::string>& passedOver) {
  for (;;) {
    TakenUp taken = takeUpJournal(finished, GALLO_VERSION, 0);
    if (!taken.refusal.empty()) return {{}, {}, std::move(taken.refusal)};
    passedOver.insert(passedOver.end(), taken.passedOver.begin(), taken.passedOver.end());
    if (!discardedCard(taken.replay.source().name)) {
      CardFound card = replayed(taken);
      if (!card.refusal.empty() || !card.answers.empty()) return card;
    }
    finished.passOver(false);
  }
}

}  // namespace

// A card that holds no answer is never listed: the newest finished card is, in its place.
CardListing listCard(JournalFolder& disk, const std::string& folderPath) {
  // The tidying that taking a journal up does is left to the run that takes one up.
  ReadOnlyFolder reading(disk);
  Journals folder(reading, folderPath);
  TakenUp taken = takeUpJournal(folder, GALLO_VERSION, 0);
  CardListing card;
  card.passedOver = std::move(taken.passedOver);
  CardFound found;
  std::string resumed;  // the journal --resume takes up, if any
  if (taken.refusal.empty()) {
    resumed = taken.replay.source().path;
    found = replayed(taken);
    card.said = "gallopometer: listed: the card --resume takes up, of " + resumed;
  }
  std::string_view which = "the card --resume takes up";
  Journals finished(reading, folderPath.empty() ? "" : finishedCardsPath(folderPath));
  if (found.refusal.empty() && found.answers.empty() && !folderPath.empty()) {
    std::vector<std::string> passed;
    CardFound newest = newestFinished(finished, passed);
    if (newest.refusal.empty()) {
      card.passedOver.insert(card.passedOver.end(), passed.begin(), passed.end());
      card.said =
          "gallopometer: listed: the newest finished card, of " + newest.source.path +
          (resumed.empty() ? "; --resume takes up no card"
                           : "; the card --resume takes up, of " + resumed + ", holds no answer");
      found = std::move(newest);
      which = "the newest finished card";
    } else if (!resumed.empty()) {
      found.refusal = "gallopometer: the card --resume takes up, of " + resumed +
                      ", holds no answer, and no finished card holds one";
    }
  }
  if (found.refusal.empty() && found.answers.empty()) found.refusal = taken.refusal;
  if (!found.refusal.empty()) {
    card.refusal = std::move(found.refusal);
    card.said.clear();
    return card;
  }
  std::string about = "gallopometer card started " + found.source.started + "; " +
                      std::string(which) + ", in the journal " + found.source.path;
  card.listing = writeListing(about, listedAnswers(found.answers));
  return card;
}
