/*
 * Prints text, integers and tabs on an output channel. An item too long for the rest of a row
 * starts on the next one, while writeChars sends its characters without that check.
 */
#include "console/output_channel.h"

#include <algorithm>
#include <string>

namespace {

void writeItem(OutputChannel& channel, std::string_view item) {
  if (item.empty()) return;
  int column = channel.currentColumn();
  int room = std::max(0, channelWidth - (column - 1));
  // In column 1 a new line would gain no room, so an item wider than the row is written there as
  // it is.
  if (column != 1 && static_cast<int>(item.size()) > room) channel.newLine();
  writeChars(channel, item);
}

}  // namespace

void writeChars(OutputChannel& channel, std::string_view text) {
  for (char c : text) channel.writeChar(static_cast<uint8_t>(c));
}

void printText(OutputChannel& channel, std::string_view text) { writeItem(channel, text); }

void printInteger(OutputChannel& channel, int16_t value) {
  std::string item = value < 0 ? "-" : " ";
  item += std::to_string(value < 0 ? -static_cast<int>(value) : static_cast<int>(value));
  item += ' ';
  writeItem(channel, item);
}

void tabTo(OutputChannel& channel, int16_t column) {
  // Columns below 1 count as 1, and those past the width come round: channelWidth + 5 gives 5.
  int target = (std::max<int>(column, 1) - 1) % channelWidth + 1;
  if (channel.currentColumn() > target) channel.newLine();
  while (channel.currentColumn() < target) channel.writeChar(' ');
}
