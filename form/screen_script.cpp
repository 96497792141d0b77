/*
 * Plays screen steps onto the console in table order and puts the horse's name into their texts.
 * Cursor and colour live in the console, so a step builds on what the steps before it left there.
 */
#include "form/screen_script.h"

#include "console/console.h"

namespace {

void showStep(Console& console, const ScreenStep& step, std::string_view name) {
  switch (step.kind) {
    case StepKind::clear:
      clearViewport(console);
      return;
    case StepKind::blank:
      console.newLine();
      return;
    case StepKind::line:
      tabTo(console, interviewColumn);
      printWithName(console, step.text, name);
      console.newLine();
      return;
    case StepKind::lineStart:
      tabTo(console, interviewColumn);
      printWithName(console, step.text, name);
      return;
    case StepKind::lineEnd:
      // No tab here: the text continues on the row that a lineStart began, and a colour step may
      // stand between the two.
      printWithName(console, step.text, name);
      console.newLine();
      return;
    case StepKind::noteColour:
      setColour(console, greenColour);
      return;
    case StepKind::textColour:
      setColour(console, yellowColour);
      return;
  }
}

}  // namespace

void showSteps(Console& console, std::span<const ScreenStep> steps, std::string_view name) {
  for (const ScreenStep& step : steps) showStep(console, step, name);
}

std::string_view printLeadingPieces(Console& console, std::string_view text,
                                    std::string_view name) {
  // The search resumes behind the place just replaced, so the inserted name is not searched
  // itself. "Was {name} ahead" writes "Was " and the name and leaves " ahead".
  for (auto at = text.find(namePlace); at != std::string_view::npos; at = text.find(namePlace)) {
    printText(console, text.substr(0, at));
    printText(console, name);
    text.remove_prefix(at + namePlace.size());
  }
  return text;
}

void printWithName(Console& console, std::string_view text, std::string_view name) {
  printText(console, printLeadingPieces(console, text, name));
}
