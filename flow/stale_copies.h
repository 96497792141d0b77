#pragma once

#include <string>
#include <vector>

#include "journal/replay.h"

// After an answer is changed: the lines for the end that name the hard copies the earlier run
// printed which no longer match the card, one a line (empty: none). A copy no longer matches
// when its table is shown again with other rows (its heading's track and date among them), or,
// once the card has ended (`cardEnded`), when the card no longer has its table. A table printed
// again in this run (`printedNow`, from 1) has a copy that matches.
std::string staleCopiesNotice(const Replay& replay, const std::vector<std::string>& tablesNow,
                              const std::vector<int>& printedNow, bool cardEnded);
