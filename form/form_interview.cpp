#include "form/form_interview.h"

#include "card/continue_prompt.h"
#include "console/console.h"
#include "form/decision_table.h"
#include "form/dismissals.h"
#include "form/form_interview_state.h"
#include "form/form_points.h"
#include "form/question_screens.h"

namespace {

using namespace branch;

constexpr int16_t surfaceTodayQuestion = 4;
constexpr int16_t surfaceLastQuestion = 5;
constexpr int16_t spacingQuestion = 21;

// From the dirt re-check on, the last-race questions are about the recent dirt race.
QuestionId formQuestionOf(const FormInterview& horse, int16_t number) {
  return formQuestion(number, horse.dirtRecheck ? FormPass::dirtRecheck : FormPass::first,
                      horse.horse);
}

std::string answerTo(Console& console, FormInterview& horse, int16_t number) {
  horse.questionsAsked.push_back(number);
  return askQuestion(console, formQuestionOf(horse, number), horse.name);
}

int16_t numberAnswerTo(Console& console, FormInterview& horse, int16_t number) {
  horse.questionsAsked.push_back(number);
  return askNumberQuestion(console, formQuestionOf(horse, number), horse.name);
}

// Questions 4 and 5. Turf today after dirt last time asks about turf experience.
Branch surfaces(Console& console, FormInterview& horse) {
  horse.surfaceToday = numberAnswerTo(console, horse, surfaceTodayQuestion);
  horse.surfaceLast = numberAnswerTo(console, horse, surfaceLastQuestion);
  if (horse.surfaceToday == turf && horse.surfaceLast == dirt) return ask(6);
  return clear(ask(8));
}

Branch yesNoQuestion(Console& console, FormInterview& horse, int16_t number) {
  const DecisionRow& row = decisionRow(number);
  return matches(answerTo(console, horse, number), row.tested) ? row.onMatch : row.otherwise;
}

Branch question(Console& console, FormInterview& horse, int16_t number) {
  if (number == surfaceTodayQuestion) return surfaces(console, horse);
  return yesNoQuestion(console, horse, number);
}

// No qualifying answer about the last race. Dirt today after a turf race may still find
// form in a recent dirt race, once.
Branch noFormNode(Console& console, const FormInterview& horse) {
  clearViewport(console);
  if (horse.surfaceToday == dirt && horse.surfaceLast == turf && !horse.dirtRecheck) {
    return ask(19);
  }
  return go(Node::noFormDismissal);
}

// The last-race questions again, now answered about the dirt race.
Branch dirtRecheck(Console& console, FormInterview& horse) {
  horse.dirtRecheck = true;
  showDirtRecheckNote(console);
  waitToContinue(console);
  return clear(ask(8));
}

Branch classCheck() { return clear(ask(20)); }

// A horse whose last two races were close together is checked for a decline.
Branch decliningCheck(Console& console, FormInterview& horse) {
  horse.spacingAnswer = answerTo(console, horse, spacingQuestion);
  if (matches(horse.spacingAnswer, Tested::no)) return go(Node::end);
  return clear(ask(22));
}

// A horse qualified on its last race: a Big Win is shown; otherwise, unless its last two races
// were far apart, it may be an Improving Horse.
Branch pointsStep(Console& console, FormInterview& horse) {
  clearViewport(console);
  if (horse.bigWin) {
    showFormPointsScreen(console, FormAward::bigWin, horse.name, horse.formPoints);
    return go(Node::end);
  }
  if (horse.spacingAnswer.empty()) horse.spacingAnswer = answerTo(console, horse, spacingQuestion);
  if (matches(horse.spacingAnswer, Tested::no)) return go(Node::end);
  return clear(ask(23));
}

Branch bigWin(FormInterview& horse) {
  horse.bigWin = true;
  horse.formPoints = bigWinPoints;
  return go(Node::pointsStep);
}

Branch improvingHorse(Console& console, FormInterview& horse) {
  horse.formPoints = improvingHorsePoints;
  showFormPointsScreen(console, FormAward::improvingHorse, horse.name, horse.formPoints);
  return go(Node::end);
}

Branch dismiss(Console& console, FormInterview& horse, Dismissal dismissal) {
  showDismissal(console, dismissal, horse.name);
  horse.rating = notQualified;
  horse.formPoints = 0;  // a dismissed horse carries no points
  return go(Node::end);
}

Branch takeNode(Console& console, FormInterview& horse, const Branch& branch) {
  switch (branch.node) {
    case Node::question:
      return question(console, horse, branch.question);
    case Node::end:
      return branch;
    case Node::noFormNode:
      return noFormNode(console, horse);
    case Node::dirtRecheck:
      return dirtRecheck(console, horse);
    case Node::classCheck:
      return classCheck();
    case Node::decliningCheck:
      return decliningCheck(console, horse);
    case Node::pointsStep:
      return pointsStep(console, horse);
    case Node::bigWin:
      return bigWin(horse);
    case Node::improvingHorse:
      return improvingHorse(console, horse);
    case Node::noFormDismissal:
      return dismiss(console, horse, Dismissal::noForm);
    case Node::classDropDismissal:
      return dismiss(console, horse, Dismissal::classDrop);
    case Node::decliningDismissal:
      return dismiss(console, horse, Dismissal::decliningHorse);
  }
  return go(Node::end);
}

// Sets the branch's rating and clears the viewport if the branch says so; true while the
// branch leads on.
bool enter(Console& console, FormInterview& horse, const Branch& branch) {
  if (!branch.rating.empty()) horse.rating = branch.rating;
  if (branch.clearFirst) clearViewport(console);
  return branch.node != Node::end;
}

}  // namespace

FormInterview interviewHorse(Console& console, std::string_view name, int16_t number) {
  FormInterview horse;
  horse.name = name;
  horse.horse = number;
  showOpening(console, horse.name);
  for (Branch next = ask(1); !console.ended() && enter(console, horse, next);) {
    next = takeNode(console, horse, next);
  }
  return horse;
}

FormResult resultOf(const FormInterview& interview) {
  return {.dismissed = interview.rating == notQualified,
          .rating = interview.rating,
          .formPoints = interview.formPoints};
}

FormResult runFormInterview(Console& console, const RaceCard& card) {
  return resultOf(interviewHorse(console, currentEntry(card).name, card.horseCount));
}
