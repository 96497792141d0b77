#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Console;

// Every line of the form interview begins at this column.
constexpr int16_t interviewColumn = 10;
// The notes of the performance questions are green; everything else is yellow.
constexpr int16_t greenColour = 2;
constexpr int16_t yellowColour = 14;

// Where a screen text shows the horse's name.
constexpr std::string_view namePlace = "{name}";

enum class StepKind : uint8_t {
  clear,       // clear the viewport
  blank,       // one empty line
  line,        // a text at the interview column, ending its line
  lineStart,   // a text at the interview column that the next step continues
  lineEnd,     // the rest of a started line, ending it
  noteColour,  // green from here on
  textColour,  // yellow again
};

// One step of a fixed interview screen.
struct ScreenStep {
  StepKind kind;
  std::string_view text = {};
};

// Builders that let the screen tables read as the screens they describe.
namespace step {
inline constexpr ScreenStep clear{StepKind::clear};
inline constexpr ScreenStep blank{StepKind::blank};
inline constexpr ScreenStep noteColour{StepKind::noteColour};
inline constexpr ScreenStep textColour{StepKind::textColour};
constexpr ScreenStep line(std::string_view text) { return {StepKind::line, text}; }
constexpr ScreenStep lineStart(std::string_view text) { return {StepKind::lineStart, text}; }
constexpr ScreenStep lineEnd(std::string_view text) { return {StepKind::lineEnd, text}; }
}  // namespace step

void showSteps(Console& console, std::span<const ScreenStep> steps, std::string_view name);

// Writes the pieces of `text` before its last one, the name in its place, each piece with a
// printText of its own so that a long name moves only the piece that no longer fits. Returns
// the last piece for the caller to write: as a prompt it must not go through printText.
std::string_view printLeadingPieces(Console& console, std::string_view text, std::string_view name);
// Writes all of `text`, piece by piece, with the name in its place.
void printWithName(Console& console, std::string_view text, std::string_view name);
