#include "journal/journal_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const JournalHeader header{journalFormat, "1.3", "2026-12-22T15:26:07Z", {}, {}};

JournalRecord wait(uint8_t code) { return recordOf({charKey(code), KeyUse::wait}); }
JournalRecord typed(Key key) { return recordOf({key, KeyUse::typed}); }
const JournalRecord enter = recordOf({charKey(keycode::enter), KeyUse::answered});
const JournalRecord firstResults = resultsMark(1);

std::string journalOf(const std::vector<JournalRecord>& keys) {
  std::string bytes = encodeHeader(header);
  for (JournalRecord key : keys) bytes += encodeRecord(key);
  return bytes;
}

const std::vector<JournalRecord> someKeys = {wait(' '),
                                             typed(charKey('A')),
                                             typed(specialKey(scan::left)),
                                             typed(charKey(0x82)),
                                             enter,
                                             firstResults,
                                             wait(keycode::ctrlC),
                                             typed(specialKey(scan::otherKey)),
                                             enter};

TEST(JournalFormat, ReadsBackEveryKeyWithItsUseAndTheHeader) {
  JournalContents contents = readJournal(journalOf(someKeys));
  ASSERT_EQ(contents.verdict, JournalVerdict::whole) << contents.fault;
  EXPECT_EQ(contents.records, someKeys);
  EXPECT_EQ(contents.header.program, "1.3");
  EXPECT_EQ(contents.header.started, "2026-12-22T15:26:07Z");
  EXPECT_EQ(readJournal(encodeHeader(header)).verdict, JournalVerdict::whole);
}

TEST(JournalFormat, ALastRecordCutShortIsLeftOutAtEveryByte) {
  std::string whole = journalOf(someKeys);
  for (std::size_t cut = 1; cut < journalRecordSize; ++cut) {
    JournalContents contents = readJournal(whole.substr(0, whole.size() - cut));
    ASSERT_EQ(contents.verdict, JournalVerdict::whole) << "cut " << cut;
    EXPECT_EQ(contents.records, std::vector<JournalRecord>(someKeys.begin(), someKeys.end() - 1));
  }
}

// Some file systems leave zero bytes where a power loss cut the file: a cut like any other.
TEST(JournalFormat, AZeroFilledTailIsACutAtTheLastWholeKey) {
  // Waited for at a pause: its check byte is zero.
  const JournalRecord zeroChecked = wait(0xD2);
  ASSERT_EQ(encodeRecord(zeroChecked).back(), '\0');
  const std::string typedLast = encodeRecord(typed(charKey('Z')));
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<JournalRecord> keys;
  };
  const Case cases[] = {
      {"a record of zeros", journalOf(someKeys) + std::string(4, '\0'), someKeys},
      {"a block of zeros", journalOf(someKeys) + std::string(4096, '\0'), someKeys},
      {"zeros not a whole record", journalOf(someKeys) + std::string(6, '\0'), someKeys},
      {"zeros after the header", encodeHeader(header) + std::string(64, '\0'), {}},
      {"a last key ending in zero",
       journalOf({wait(' '), zeroChecked}) + std::string(8, '\0'),
       {wait(' '), zeroChecked}},
      {"zeros from within a key",
       journalOf({wait(' ')}) + typedLast.substr(0, 2) + std::string(10, '\0'),
       {wait(' ')}},
  };
  for (const Case& c : cases) {
    JournalContents contents = readJournal(c.bytes);
    ASSERT_EQ(contents.verdict, JournalVerdict::whole) << c.what << ": " << contents.fault;
    EXPECT_EQ(contents.records, c.keys) << c.what;
  }
}

TEST(JournalFormat, AnotherFormatIsNamedAndNothingIsRead) {
  std::string bytes = journalOf(someKeys);
  bytes.replace(bytes.find("format 1"), 8, "format 7");
  JournalContents contents = readJournal(bytes);
  EXPECT_EQ(contents.verdict, JournalVerdict::otherVersion);
  EXPECT_EQ(contents.header.format, 7);
  EXPECT_TRUE(contents.records.empty());
}

// Each kind of damage refuses the whole journal.
TEST(JournalFormat, DamageAnywhereRefusesTheWhole) {
  const std::string good = journalOf(someKeys);
  const std::size_t keysAt = encodeHeader(header).size();
  auto changed = [&](std::size_t at, char to) {
    std::string bytes = good;
    bytes[at] = to;
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"garbage",
       "\x7f"
       "ELF\x02\x01\x01 and so on"},
      {"another file's first line", "gallopometer key journals\nformat 1\n"},
      {"header cut short", good.substr(0, keysAt - 3)},
      {"no format number", "gallopometer key journal\nformat x\nprogram 1.3\nstarted s\n\n"},
      {"blank program", "gallopometer key journal\nformat 1\nprogram \nstarted s\n\n"},
      {"a check byte", changed(keysAt + 3, 0)},
      {"an unknown use", changed(keysAt, 'q')},
      {"a zero key before a key",
       journalOf({wait(' ')}) + std::string(journalRecordSize, '\0') + encodeRecord(wait(' '))},
      {"Enter typed into a line", journalOf({typed(charKey(keycode::enter))})},
      {"an answer not taken by Enter", journalOf({{charKey('y'), RecordKind::answered}})},
      {"Ctrl+C typed into a line", journalOf({typed(charKey(keycode::ctrlC))})},
      {"Ctrl+Break taken", journalOf({{ctrlBreakKey, RecordKind::wait}})},
      {"a key with code and scan", journalOf({typed(Key{'a', 30})})},
  };
  for (const Case& c : cases) {
    JournalContents contents = readJournal(c.bytes);
    EXPECT_EQ(contents.verdict, JournalVerdict::damaged) << c.what;
    EXPECT_FALSE(contents.fault.empty()) << c.what;
    EXPECT_TRUE(contents.records.empty()) << c.what;
  }
}

std::vector<JournalRecord> line(std::string_view text) {
  std::vector<JournalRecord> keys;
  for (char c : text) keys.push_back(typed(charKey(static_cast<uint8_t>(c))));
  keys.push_back(enter);
  return keys;
}

std::vector<JournalRecord> joined(const std::vector<std::vector<JournalRecord>>& parts) {
  std::vector<JournalRecord> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

TEST(JournalFormat, BackDropsAnswersWithTheKeyWaitsAfterThem) {
  const std::vector<JournalRecord> title = {wait(' ')};
  const std::vector<JournalRecord> pause = {wait('x')};
  const std::vector<JournalRecord> halfTyped = {typed(charKey('D')), typed(charKey('o'))};
  const std::vector<JournalRecord> day =
      joined({title, line("Aqueduct"), line(""), line("3"), pause, line("y"), halfTyped});
  struct Case {
    int back;
    std::vector<JournalRecord> kept;
  };
  const Case cases[] = {
      {0, day},
      {1, joined({title, line("Aqueduct"), line(""), line("3"), pause})},
      {2, joined({title, line("Aqueduct"), line("")})},
      {3, joined({title, line("Aqueduct")})},
      {4, title},
      {99, title},
  };
  for (const Case& c : cases) EXPECT_EQ(withoutLastAnswers(day, c.back), c.kept) << c.back;
  // A mark that a race's results were written counts as no answer and goes with what follows it.
  const std::vector<JournalRecord> marked =
      joined({title, line("n"), std::vector<JournalRecord>{firstResults}, line("y")});
  EXPECT_EQ(withoutLastAnswers(marked, 1),
            joined({title, line("n"), std::vector<JournalRecord>{firstResults}}));
  EXPECT_EQ(withoutLastAnswers(marked, 2), title);
  EXPECT_EQ(tablesMarkedIn(marked), std::vector<int>{1});
  EXPECT_EQ(keysOnly(marked), keysOnly(joined({title, line("n"), line("y")})));
  EXPECT_EQ(withoutLastAnswers(joined({title, halfTyped}), 1), title);
  EXPECT_TRUE(withoutLastAnswers({}, 2).empty());
}

TEST(JournalFormat, TheJournalContinuedAndTheResultsFileReadBackWhateverTheirBytes) {
  JournalHeader named = header;
  named.continues = "20261222T152607.1-42.journal";
  named.results = "/home/h\xC3\xA9l\xC3\xA8ne/my races 100%.csv";
  std::string bytes = encodeHeader(named);
  EXPECT_NE(bytes.find("results /home/h%C3%A9l%C3%A8ne/my%20races%20100%25.csv\n"),
            std::string::npos);
  JournalContents contents = readJournal(bytes + encodeRecord(enter));
  ASSERT_EQ(contents.verdict, JournalVerdict::whole) << contents.fault;
  EXPECT_EQ(contents.header.continues, named.continues);
  EXPECT_EQ(contents.header.results, named.results);
  for (const char* field : {"results a%2", "results a%zz", "results ", "unknown x", "results"}) {
    std::string damaged = encodeHeader(header);
    damaged.insert(damaged.size() - 1, std::string(field) + "\n");
    EXPECT_EQ(readJournal(damaged).verdict, JournalVerdict::damaged) << field;
  }
}

TEST(JournalFormat, AResultsMarkNamesItsTableAndReadsBack) {
  const std::vector<JournalRecord> marks = {resultsMark(2), resultsMark(1), resultsMark(300)};
  JournalContents contents = readJournal(journalOf(marks));
  ASSERT_EQ(contents.verdict, JournalVerdict::whole) << contents.fault;
  EXPECT_EQ(tablesMarkedIn(contents.records), (std::vector<int>{2, 1, 300}));
  // Marks of the version before named no table: each stands for the next table in order.
  EXPECT_EQ(tablesMarkedIn({resultsMark(0), resultsMark(0), resultsMark(5), resultsMark(0)}),
            (std::vector<int>{1, 2, 5, 6}));
}

}  // namespace
