/*
 * Chooses whether a hard copy goes out as raw code page 437 bytes or as text, and turns the bytes
 * into UTF-8 for the text formats.
 */
#include "printer/cups/document_format.h"

#include "text/cp437.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view rawQueueModel = "Local Raw Printer";

constexpr DocumentFormat raw{"application/vnd.cups-raw", false};
constexpr DocumentFormat utf8Text{"text/plain;charset=utf-8", true};
// Plain text without a charset: the spooler's text filter reads it as UTF-8.
constexpr DocumentFormat plainText{"text/plain", true};

constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';

}  // namespace

DocumentFormat documentFormatFor(const DestinationFormats& destination) {
  bool takesAnyText = destination.takesText || destination.takesUtf8Text;
  // The model is tested too, so a raw queue that also lists text/plain still gets raw bytes.
  if (destination.makeAndModel == rawQueueModel || !takesAnyText) return raw;
  return destination.takesUtf8Text ? utf8Text : plainText;
}

std::string utf8Document(std::string_view cp437Bytes) {
  std::string text;
  // Only a starting size: 0xCD, for one, takes three bytes in UTF-8.
  text.reserve(cp437Bytes.size());
  for (char byte : cp437Bytes) {
    if (byte == carriageReturn || byte == lineFeed) {
      text += byte;
    } else {
      text += utf8Of(cp437ToUnicode(static_cast<uint8_t>(byte)));
    }
  }
  return text;
}
