#pragma once

#include <string>
#include <vector>

#include "listing/card_listing.h"

// The answers of a card file (a listing as --answers writes it, edited or not), `-` standard
// input; or the message of why the file cannot be taken, naming its line.
struct CardFile {
  std::string name;  // as the messages name it
  std::vector<FileAnswer> answers;
  std::string refusal;  // empty: read
};

CardFile readCardFile(const std::string& path);
