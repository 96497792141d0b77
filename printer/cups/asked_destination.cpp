/*
 * Picks the queue name from two C strings, returning views into them rather than copies.
 */
#include "printer/cups/asked_destination.h"

AskedDestination askedDestination(const char* lpdest, const char* printer) {
  if (lpdest != nullptr && *lpdest != '\0') return {lpdest, "LPDEST"};
  if (printer != nullptr && *printer != '\0' && std::string_view(printer) != "lp") {
    return {printer, "PRINTER"};
  }
  return {};
}
