#pragma once

#include <cstdint>
#include <string_view>

// The pair of answers a yes/no question tests, compared exactly; every other answer, the empty
// one and words such as "yes" included, takes the other branch.
enum class Tested : uint8_t {
  yes,  // "Y" or "y"
  no,   // "N" or "n"
};

bool matches(std::string_view answer, Tested tested);

// The places of the tree a branch can lead to besides a question.
enum class Node : uint8_t {
  question,
  end,  // the horse stays in with its rating and Form Points
  noFormNode,
  dirtRecheck,
  classCheck,
  decliningCheck,
  pointsStep,
  bigWin,
  improvingHorse,
  noFormDismissal,
  classDropDismissal,
  decliningDismissal,
};

// One way out of a question: set the rating (unless empty), clear the viewport if asked, then
// go on to the node.
struct Branch {
  Node node = Node::end;
  int16_t question = 0;  // the question, for Node::question
  std::string_view rating = {};
  bool clearFirst = false;
};

// Builders that let the decision table read as the tree it is.
namespace branch {
constexpr Branch ask(int16_t question) { return {Node::question, question}; }
constexpr Branch go(Node node) { return {node}; }
constexpr Branch rate(std::string_view rating, Branch then) {
  then.rating = rating;
  return then;
}
constexpr Branch clear(Branch then) {
  then.clearFirst = true;
  return then;
}
}  // namespace branch

// A yes/no question of the tree: the pair it tests and where each answer leads.
struct DecisionRow {
  int16_t number;
  Tested tested;
  Branch onMatch;
  Branch otherwise;
};

// The row of a yes/no question. Questions 4 and 5 (the surfaces) and 21 (the spacing of the
// last two races) are read by the nodes that ask them.
const DecisionRow& decisionRow(int16_t number);
