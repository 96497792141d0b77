#pragma once

#include <vector>

#include "flow/program.h"
#include "listing/card_listing.h"

// The card's answers as listed: each with the race (its number) and the horse (its name) it
// belongs to, told from the answers as the program took them.
std::vector<ListedAnswer> listedAnswers(const std::vector<CardAnswer>& answers);
