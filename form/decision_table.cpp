/*
 * Holds the yes/no questions of the interview as data, each with the answer it tests and a branch
 * for either outcome. The interview finds a row by number, puts the typed answer through matches()
 * and follows the branch chosen. A rating set on one branch stands until a later branch sets
 * another.
 */
#include "form/decision_table.h"

#include <algorithm>

#include "console/answer_rules.h"
#include "form/form_interview_state.h"

namespace {

using namespace branch;
using enum Node;
using enum Tested;

// The tested letter decides where an odd answer goes: an empty one is no "yes" to question 8 and
// leads to 11, but no "no" to question 2 and leads to 3.
constexpr DecisionRow decisionTable[] = {
    // clang-format off
    // No. Tested On a match                                 Otherwise
    {1,  no,  ask(2),                                      clear(ask(4))},
    {2,  no,  rate(unconfirmed, go(end)),                  ask(3)},
    {3,  no,  rate(unconfirmed, clear(ask(4))),            rate(qualified, clear(go(end)))},
    {6,  no,  rate(unconfirmed, go(end)),                  ask(7)},
    {7,  no,  rate(unconfirmed, go(end)),                  clear(ask(8))},
    {8,  yes, rate(qualified, ask(9)),                     ask(11)},
    {9,  yes, ask(10),                                     go(pointsStep)},
    {10, no,  go(bigWin),                                  go(pointsStep)},
    {11, yes, rate(qualified, go(pointsStep)),             ask(12)},
    {12, yes, rate(qualified, go(classCheck)),             ask(13)},
    {13, yes, rate(qualified, go(classCheck)),             ask(14)},
    {14, yes, rate(qualified, go(classCheck)),             ask(15)},
    {15, yes, ask(16),                                     ask(17)},
    {16, yes, rate(qualified, go(classCheck)),             ask(17)},
    {17, yes, ask(18),                                     go(noFormNode)},
    {18, yes, rate(qualified, go(classCheck)),             go(noFormNode)},
    {19, yes, go(dirtRecheck),                             rate(unconfirmed, go(end))},
    {20, yes, go(classDropDismissal),                      clear(go(decliningCheck))},
    {22, yes, go(decliningDismissal),                      go(pointsStep)},
    {23, yes, go(improvingHorse),                          go(end)},
    // clang-format on
};

}  // namespace

bool matches(std::string_view answer, Tested tested) {
  return tested == Tested::yes ? isYes(answer) : isNo(answer);
}

// The number must have a row, because the result of the search is dereferenced unchecked; 4, 5 and
// 21 have none.
const DecisionRow& decisionRow(int16_t number) {
  return *std::ranges::find(decisionTable, number, &DecisionRow::number);
}
