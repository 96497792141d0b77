#pragma once

#include <string>
#include <string_view>

// What a print destination says about the documents it takes, read when a hard copy's job is
// created: its printer-make-and-model, and whether its document-format-supported holds
// "text/plain" and "text/plain;charset=utf-8".
struct DestinationFormats {
  std::string_view makeAndModel;
  bool takesText = false;
  bool takesUtf8Text = false;
};

// How a hard copy is sent: the document-format of its job, and whether the code page 437 bytes
// the printer channel gives are turned into UTF-8 text first.
struct DocumentFormat {
  std::string_view mimeType;
  bool utf8 = false;
};

// A raw queue hands the bytes to a line printer unchanged, so it gets code page 437 as it is:
// one made without a driver ("Local Raw Printer"), or one that takes no plain text at all.
// Every other destination typesets plain text for whatever printer it drives, and gets UTF-8.
DocumentFormat documentFormatFor(const DestinationFormats& destination);

// The hard copy's bytes as UTF-8 text: each byte becomes the glyph it shows on the screen, the
// symbols of the control codes included, except carriage return and line feed, which stay the
// line ends.
std::string utf8Document(std::string_view cp437Bytes);
