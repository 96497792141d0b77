/*
 * Words the status line with the failure's reason in brackets.
 */
#include "flow/keeping_notice.h"

std::string keepingStoppedLine(std::string_view why) {
  return "The card is no longer kept (" + std::string(why) + ")";
}
