/*
 * Keeps the wording of the form interview as a table and plays it on the console, one question at
 * a time. A question's number picks its entry, the entry's lead is drawn as steps, and the prompt
 * is handed to the console's input functions, which read the reply. Where the prompt contains the
 * horse's name, the part up to and including the name is written first and only the rest is passed
 * on. Two further step lists, the opening and the dirt recheck note, are drawn without asking
 * anything. Nothing is remembered between calls, so the order of the questions rests with the
 * caller.
 */
#include "form/question_screens.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "console/prompted_input.h"
#include "form/screen_script.h"

namespace {

// What a question shows before its prompt, and the prompt, which is read on the last line.
struct QuestionScreen {
  // The key showQuestion searches by, so the order of the entries has no effect but each number
  // must be unique: the first match wins.
  int16_t number;
  // May be empty, as for questions 1 and 4. The vectors are filled when the program's static
  // objects are initialised, so no static object elsewhere may ask a question from its
  // constructor.
  std::vector<ScreenStep> lead;
  // Often the end of a sentence begun in the lead: question 2's lead stops at "a high-priced" and
  // its prompt goes on with "allowance horse (y/n)". Reword the two together. It is only a view,
  // so it must refer to text that lasts, such as a literal.
  std::string_view prompt;
};

// A clear in a lead may follow a clear of the tree itself; clearing a cleared viewport
// changes nothing.
const QuestionScreen questionScreens[] = {
    {1, {}, "Has this horse raced within the past 28 days (y/n)"},
    {2,
     {step::clear, step::blank,
      step::line("Horses that haven't raced for more than four weeks cannot"),
      step::line("be safely assumed to be in good form.  However, a stakes"),
      step::line("horse or a high-priced allowance horse may sometimes be"),
      step::line("the exception to this rule."), step::blank,
      step::line("Is {name} a stakes horse or a high-priced")},
     "allowance horse (y/n)"},
    {3,
     {step::blank, step::line("Has this horse had four recent workouts, reasonably evenly"),
      step::line("spaced, with at least one that was fairly fast (12 seconds")},
     "per furlong or less) among them (y/n)"},
    {4, {}, "Is the surface for today's race (1) dirt or (2) turf"},
    {5, {step::blank}, "Was the surface for this horse's last race (1) dirt or (2) turf"},
    {6, {step::blank}, "Has this horse ever run on the turf before (y/n)"},
    {7,
     {step::blank, step::line("Did this horse show good form (20% wins, or 33% wins + places)")},
     "in those previous turf races (y/n)"},
    {8, {step::clear}, "Did {name} win its last race (y/n)"},
    {9, {step::blank}, "Was the win by more than 3 lengths (y/n)"},
    {10,
     {step::blank, step::line("Was {name} ahead by more than 1 length at the first")},
     "call (y/n)"},
    {11,
     {step::clear, step::line("Did {name}, in its last race, make a gain of 5 (horses"),
      step::line("passed, or lengths gained on the leader, or a combination of"),
      step::line("the two) at the end of which it was less than 6 lengths")},
     "behind the leader (y/n)"},
    {12, {step::clear}, "Did {name} finish second in its last race (y/n)"},
    {13,
     {step::clear, step::line("Was {name} less than 3 lengths behind the leader at any")},
     "two calls of its last race (y/n)"},
    {14,
     {step::clear, step::line("Did {name}, in its last race, keep within 6 lengths"),
      step::line("of the leader at all times (and thus stay in contention)"),
      step::line("while never gaining or losing more than 2 lengths between")},
     "any two successive calls (y/n)"},
    {15,
     {step::clear, step::line("Was {name} less than 3 lengths behind the leader at any")},
     "point in its last race (y/n)"},
    {16,
     {step::blank, step::line("Is {name} dropping in class by at least 20% but less than")},
     "40% from its last race (y/n)"},
    {17,
     {step::clear, step::line("Did {name}, in its last race, make a gain of 3 (horses"),
      step::line("passed, or lengths gained on the leader, or a combination of"),
      step::line("the two) at the end of which it was less than 6 lengths")},
     "behind the leader (y/n)"},
    {18, {step::blank, step::line("Is {name} dropping in class from its last")}, "race (y/n)"},
    {19,
     {step::line("Did {name} have a race on dirt within 28 days")},
     "prior to its last turf race (y/n)"},
    {20,
     {step::clear, step::line("Is {name} dropping in class from its last race by 40%")},
     "or more (y/n)"},
    {21,
     {step::clear, step::line("Was {name}'s second-to-last race within 28 days of its")},
     "last race (y/n)"},
    {22,
     {step::clear, step::line("Did {name} turn in a WORSE performance in its last"),
      step::lineStart("race than it did in the race before?  "), step::noteColour,
      step::lineEnd("[Note: If the horse"),
      step::line("moved up in class for its last race, a poor showing against"),
      step::line("stronger competition can be excused, and you should answer"),
      step::line("this question 'n']."), step::textColour, step::blank,
      step::line("Specifically, was this horse as far or farther behind the"),
      step::line("leader at the first call of its last race than it was at the"),
      step::line("first call in the race before that, AND did it also finish"),
      step::line("its last race more than one length farther behind than in")},
     "the race before that (y/n)"},
    {23,
     {step::clear, step::line("Did {name} turn in a STRONGER performance in its last"),
      step::lineStart("race than it did in the race before?  "), step::noteColour,
      step::lineEnd("[Note:  If the horse"),
      step::line("was dropping in class in its last race, then a good showing"),
      step::line("against weaker competition is to be expected.  It should not"),
      step::line("get special credit, and you should answer this question 'n']."), step::textColour,
      step::blank, step::line("Specifically, did it run more than 1 length closer to the"),
      step::line("leader (and within 6 lengths of the leader) at at least three"),
      step::line("consecutive calls in its last race than it did at the")},
     "corresponding calls in the race before that (y/n)"},
};

// Question 1 has an empty lead, so the clear and the closing blank line before its prompt come
// from here.
const ScreenStep openingSteps[] = {
    step::clear,
    step::line("The first step is to determine whether {name} is"),
    step::line("currently in good form or not."),
    step::blank,
};

// Starts with a blank line instead of a clear, so the note is added below what the viewport
// already shows.
const ScreenStep dirtRecheckSteps[] = {
    step::blank,
    step::line("Let's check the form in that dirt race..."),
    step::blank,
    step::blank,
};

// Shows the question's screen up to its prompt and returns the part of the prompt that is
// asked: where the prompt runs on from the name, the name is already written.
std::string_view showQuestion(Console& console, int16_t number, std::string_view name) {
  // The number must be one of the table's, 1 to 23, because the search result is dereferenced
  // directly.
  const QuestionScreen& screen =
      *std::ranges::find(questionScreens, number, &QuestionScreen::number);
  // The lead has to come first: many leads begin with a clear, which would wipe a prompt already
  // written.
  showSteps(console, screen.lead, name);
  // No lead in the table ends with a lineStart, so the prompt does not run on from a lead's text.
  // Keep to that when adding a question.
  tabTo(console, interviewColumn);
  // Only the prompts of questions 8 and 12 contain {name}. For 8, "Did" and the name are written
  // here and the part from "win its last race" on is returned; for 9 nothing is written and the
  // whole prompt is returned.
  return printLeadingPieces(console, screen.prompt, name);
}

}  // namespace

// The screen is drawn while the arguments are evaluated, so it is complete before askText starts.
// Only the question's number chooses the screen; the whole id goes on to askText.
std::string askQuestion(Console& console, const QuestionId& question, std::string_view name) {
  return askText(console, question, showQuestion(console, question.number, name));
}

// Works as askQuestion does, but through askInteger, whose result is returned unchanged: whether
// it is 1 or 2 is not checked here.
int16_t askNumberQuestion(Console& console, const QuestionId& question, std::string_view name) {
  return askInteger(console, question, showQuestion(console, question.number, name));
}

void showOpening(Console& console, std::string_view name) {
  showSteps(console, openingSteps, name);
}

// The name is left empty because none of these steps contains {name}; a step that did would need
// the name passed in.
void showDirtRecheckNote(Console& console) { showSteps(console, dirtRecheckSteps, {}); }
