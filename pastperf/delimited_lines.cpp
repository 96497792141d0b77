/*
 * Cuts the file in two stages: splitFileLines parts the bytes into checked lines, then splitFields
 * parts one line into fields. The lines are views into the caller's bytes, which must outlive
 * them, while the fields are copies. Both report trouble as text, with lines and fields counted
 * from 1.
 */
#include "pastperf/delimited_lines.h"

#include <cstdio>
#include <utility>

namespace {
std::string lineRefusal(std::size_t lineNumber, std::string_view what) {
  return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

std::string controlByte(unsigned char byte) {
  if (byte == 0) return "a NUL byte";
  if (byte == '\r') return "a carriage return inside the line";
  char text[48];
  std::snprintf(text, sizeof text, "a control character (0x%02X)", byte);
  return text;
}

// A tab is refused too; bytes from 0x80 up pass.
bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The refusal of the line's bytes, or the empty text.
std::string checkBytes(std::string_view line) {
  for (char c : line) {
    auto byte = static_cast<unsigned char>(c);
    if (isControl(byte)) return controlByte(byte);
  }
  return {};
}

std::string fieldRefusal(std::size_t fieldNumber, std::string_view what) {
  return "field " + std::to_string(fieldNumber) + ": " + std::string(what);
}
}  // namespace

FileLines splitFileLines(std::string_view bytes) {
  FileLines read;
  if (bytes.empty()) {
    read.refusal = "the file is empty";
    return read;
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(start, next - start);
    // LF is taken off before CR, since it comes last of the two. A single CR goes: a line ending
    // in CR CR LF keeps one, and checkBytes refuses it.
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string bad = checkBytes(line);
    if (!bad.empty()) {
      read.refusal = lineRefusal(read.lines.size() + 1, bad);
      read.lines.clear();
      return read;
    }
    read.lines.push_back(line);
    start = next;
  }
  return read;
}

std::string splitFields(std::string_view line, std::size_t kept, std::vector<std::string>& fields,
                        std::size_t& count) {
  fields.clear();
  count = 0;
  std::size_t at = 0;
  while (true) {
    // Counted before it is read, so an empty line has one field and a,b, has three, the last one
    // empty.
    ++count;
    std::string field;
    if (at < line.size() && line[at] == '"') {
      ++at;
      while (true) {
        std::size_t quote = line.find('"', at);
        if (quote == std::string_view::npos) return fieldRefusal(count, "a quote not closed");
        field.append(line.substr(at, quote - at));
        at = quote + 1;
        // A doubled quote stands for one quote and the string goes on: "A""B" gives A"B. Any other
        // quote closes the string.
        if (at < line.size() && line[at] == '"') {
          field.push_back('"');
          ++at;
          continue;
        }
        break;
      }
      if (at < line.size() && line[at] != ',') {
        return fieldRefusal(count, "text after the closing quote");
      }
    } else {
      std::size_t comma = line.find(',', at);
      if (comma == std::string_view::npos) comma = line.size();
      std::string_view bare = line.substr(at, comma - at);
      if (bare.find('"') != std::string_view::npos) {
        return fieldRefusal(count, "a quote inside a field not quoted");
      }
      field.assign(bare);
      at = comma;
    }
    // Fields past `kept` are still read, so their quotes are checked and they are counted, but
    // their text is dropped.
    if (fields.size() < kept) fields.push_back(std::move(field));
    if (at >= line.size()) return {};
    ++at;  // the comma
  }
}
