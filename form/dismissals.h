#pragma once

#include <cstdint>
#include <string_view>

class Console;

// The three ways a horse is found not qualified on form.
enum class Dismissal : uint8_t {
  noForm,          // no qualifying answer about its last race
  classDrop,       // dropped 40% or more in class
  decliningHorse,  // a worse performance than in the race before
};

// The message that dismisses the horse; it stays on the screen.
void showDismissal(Console& console, Dismissal dismissal, std::string_view name);
