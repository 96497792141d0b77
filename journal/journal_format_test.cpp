/*
 * Checks the journal's byte format from both sides: records and headers are encoded, read back
 * with readJournal and compared, and bytes written out by hand pin what the encoder makes. Small
 * builders at the top turn keys and answer lines into record lists, and journalOf puts a header
 * before them. Damaged, cut and zero-filled journals are made by altering such bytes, so a case
 * differs from a good journal in one known respect. The last part feeds a format 1 journal through
 * the reader and on into Replay, to show that the old marks come out with today's meaning.
 */
#include "journal/journal_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/replay.h"

namespace {

using namespace std::string_literals;

// The two optional fields are left empty, so encodeHeader writes no line for them and the header
// ends right after "started" with its empty line.
const JournalHeader header{journalFormat, "1.3", "2026-12-22T15:26:07Z", {}, {}};

JournalRecord wait(uint8_t code) { return recordOf({charKey(code), KeyUse::wait}); }
JournalRecord typed(Key key) { return recordOf({key, KeyUse::typed}); }
// Enter is the one key readJournal accepts in an answered record, and it is refused in a typed
// one, so answers in these tests end in this record.
const JournalRecord enter = recordOf({charKey(keycode::enter), KeyUse::answered});
const JournalRecord firstResults = resultsMark(1);

// Encodes whatever it is given, with a matching check byte, even a key the program could never
// take. The damage cases rely on this: such a record is refused for its key and not for its check
// byte.
std::string journalOf(const std::vector<JournalRecord>& keys) {
  std::string bytes = encodeHeader(header);
  for (JournalRecord key : keys) bytes += encodeRecord(key);
  return bytes;
}

// Mixes characters, special keys, an 8-bit code and a mark among the keys. Ctrl+C stands here as a
// key waited for, where it is allowed; typed into a line it would be refused. The last record ends
// in a check byte other than zero, so zeros appended to these bytes begin exactly at a record's
// edge.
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
  // A header with no key after it is a whole journal, that of a run stopped before its first key.
  EXPECT_EQ(readJournal(encodeHeader(header)).verdict, JournalVerdict::whole);
}

// The reader divides the length by four and ignores the remainder. The nine records take 36 bytes;
// with 1 to 3 cut off, 35 to 33 remain, which is eight whole records each time.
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
  // 'w' is 0x77, and 0x77 ^ 0xD2 ^ 0x00 ^ 0xA5 is 0. The case built on this record needs that
  // zero, so the assertion stops the test if the check byte's formula changes.
  ASSERT_EQ(encodeRecord(zeroChecked).back(), '\0');
  const std::string typedLast = encodeRecord(typed(charKey('Z')));
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<JournalRecord> keys;
  };
  // In the last two cases the zeros start inside the second record, at byte 6 of the keys, so the
  // reader's cut record is 6 / 4 = 1. A record there is still kept if it checks out, as the one
  // with the zero check byte does; 'Z' with its check byte lost does not, and is dropped. Six
  // zeros make one failing record and two bytes of remainder.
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

// The reader stops right after the format line when the number is above its own, since a later
// format may lay out the rest differently. The number itself is kept for the caller.
TEST(JournalFormat, AnotherFormatIsNamedAndNothingIsRead) {
  std::string bytes = journalOf(someKeys);
  bytes.replace(bytes.find("format 2"), 8, "format 7");
  JournalContents contents = readJournal(bytes);
  EXPECT_EQ(contents.verdict, JournalVerdict::otherVersion);
  EXPECT_EQ(contents.header.format, 7);
  EXPECT_TRUE(contents.records.empty());
}

// Each kind of damage refuses the whole journal.
TEST(JournalFormat, DamageAnywhereRefusesTheWhole) {
  const std::string good = journalOf(someKeys);
  // The header ends with its empty line, so its length is the offset of the first record: its kind
  // is at keysAt and its check byte at keysAt + 3.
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
  // The zero record is refused because a good key follows it: the zero tail then starts after the
  // third record, and a fault before that point is damage, not a cut. The records with a wrong key
  // or use carry right check bytes, so they reach the rules on which key fits which use. The last
  // case has a valid mark that format 1 does not know.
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
      {"a mark of format 2 in format 1",
       "gallopometer key journal\nformat 1\nprogram 1.3\nstarted s\n\n"s +
           encodeRecord({resultsMark(1).key, RecordKind::resultsInPlace})},
  };
  for (const Case& c : cases) {
    JournalContents contents = readJournal(c.bytes);
    EXPECT_EQ(contents.verdict, JournalVerdict::damaged) << c.what;
    EXPECT_FALSE(contents.fault.empty()) << c.what;
    // Keys read before the damaged one must not be handed out either, so the reader clears what it
    // had gathered.
    EXPECT_TRUE(contents.records.empty()) << c.what;
  }
}

// One answer as typed, closed by Enter. An empty text gives Enter alone, which still counts as an
// answer.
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
  // The four answers start at records 1, 10, 11 and 14. Going back 1 cuts at 14, which keeps the
  // pause before that question and drops the half-typed line after it; going back 2 cuts at 11,
  // and the pause at 13 goes too. Back 4 and back 99 take the other path, to the first key typed
  // into any line, and both end at the title.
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
  // The mark stands before the first key of the dropped answer, so it stays; going back one answer
  // more cuts ahead of it.
  EXPECT_EQ(withoutLastAnswers(marked, 1),
            joined({title, line("n"), std::vector<JournalRecord>{firstResults}}));
  EXPECT_EQ(withoutLastAnswers(marked, 2), title);
  EXPECT_EQ(resultsMarksIn(marked).written, std::vector<int>{1});
  EXPECT_EQ(keysOnly(marked), keysOnly(joined({title, line("n"), line("y")})));
  // No Enter was taken here, yet the typed characters go, so that the question is met with an
  // empty line.
  EXPECT_EQ(withoutLastAnswers(joined({title, halfTyped}), 1), title);
  EXPECT_TRUE(withoutLastAnswers({}, 2).empty());
}

TEST(JournalFormat, TheJournalContinuedAndTheResultsFileReadBackWhateverTheirBytes) {
  JournalHeader named = header;
  named.continues = "20261222T152607.1-42.journal";
  named.results = "/home/h\xC3\xA9l\xC3\xA8ne/my races 100%.csv";
  std::string bytes = encodeHeader(named);
  // The space has to be encoded because the reader refuses header values with bytes outside
  // '!'..'~', and '%' because it would otherwise be taken for the start of an encoded byte.
  EXPECT_NE(bytes.find("results /home/h%C3%A9l%C3%A8ne/my%20races%20100%25.csv\n"),
            std::string::npos);
  JournalContents contents = readJournal(bytes + encodeRecord(enter));
  ASSERT_EQ(contents.verdict, JournalVerdict::whole) << contents.fault;
  EXPECT_EQ(contents.header.continues, named.continues);
  EXPECT_EQ(contents.header.results, named.results);
  // In turn: an encoded byte cut short, one that is not hexadecimal, an empty value, a name the
  // reader does not know, and a line with no blank.
  for (const char* field : {"results a%2", "results a%zz", "results ", "unknown x", "results"}) {
    std::string damaged = encodeHeader(header);
    // The last byte of the header is the newline of its empty line. Inserting before it keeps the
    // field inside the header; appended after it, the text would be read as keys.
    damaged.insert(damaged.size() - 1, std::string(field) + "\n");
    EXPECT_EQ(readJournal(damaged).verdict, JournalVerdict::damaged) << field;
  }
}

TEST(JournalFormat, EachResultsMarkNamesItsTableAndReadsBack) {
  // Table 300 needs both key bytes (1 and 0x2C), and the first size has four different 16-bit
  // parts, so swapped bytes or parts would show. Tables 2 and 1 are out of order on purpose: the
  // lists keep the order of marking.
  const std::vector<JournalRecord> marks =
      joined({{resultsMark(2), resultsMark(1)},
              resultsBegunMarks(300, 0x0123456789ABCDEF, RowsWrite::once),
              resultsBegunMarks(4, 77, RowsWrite::againInPlace),
              resultsBegunMarks(5, 0, RowsWrite::againBelow),
              {resultsMark(300)}});
  JournalContents contents = readJournal(journalOf(marks));
  ASSERT_EQ(contents.verdict, JournalVerdict::whole) << contents.fault;
  EXPECT_EQ(contents.records, marks);
  ResultsMarks read = resultsMarksIn(contents.records);
  EXPECT_EQ(read.written, (std::vector<int>{2, 1, 300}));
  // Writes made again appear here as well as in the list below, since their extra mark comes
  // before an ordinary begun write.
  EXPECT_EQ(read.begun, (std::vector<BegunWrite>{{300, 0x0123456789ABCDEF}, {4, 77}, {5, 0}}));
  EXPECT_EQ(read.again, (std::vector<TableWrittenAgain>{{4, RowsWrite::againInPlace},
                                                        {5, RowsWrite::againBelow}}));
}

// The bytes of a journal as the program writes them, each record's check byte among them: a
// change of any shows here, whatever reads them back.
TEST(JournalFormat, ItsBytesOnTheDiskArePinned) {
  JournalHeader named = header;
  named.results = "/home/ann/day 1.csv";
  const std::string pinnedHeader =
      "gallopometer key journal\nformat 2\nprogram 1.3\nstarted 2026-12-22T15:26:07Z\n"
      "results /home/ann/day%201.csv\n\n";
  EXPECT_EQ(encodeHeader(named), pinnedHeader);
  struct Case {
    const char* what;
    std::vector<JournalRecord> records;
    std::string bytes;
  };
  // The s suffix keeps the zero bytes, at which a plain C string would end. Records are split into
  // separate literals because a hex escape runs on through any hex digit: the 'b' after \xD7 would
  // become part of it. Sizes go high part first: 70000 is 0x11170, so its last two marks hold
  // 0x0001 and 0x1170.
  const Case cases[] = {
      {"a key waited for", {wait(' ')}, "w\x20\x00\xF2"s},
      {"a character typed", {typed(charKey('A'))}, "t\x41\x00\x90"s},
      {"a special key typed", {typed(specialKey(scan::left))}, "t\x00\x4B\x9A"s},
      {"an 8-bit character typed", {typed(charKey(0x82))}, "t\x82\x00\x53"s},
      {"an answer", {enter}, "a\x0D\x00\xC9"s},
      {"a write begun", resultsBegunMarks(1, 0, RowsWrite::once),
       "b\x00\x01\xC6"
       "o\x00\x00\xCA"
       "o\x00\x00\xCA"
       "o\x00\x00\xCA"
       "o\x00\x00\xCA"s},
      {"a table written", {resultsMark(1)}, "r\x00\x01\xD6"s},
      {"rows written again in place", resultsBegunMarks(2, 291, RowsWrite::againInPlace),
       "p\x00\x02\xD7"
       "b\x00\x02\xC5"
       "o\x00\x00\xCA"
       "o\x00\x00\xCA"
       "o\x00\x00\xCA"
       "o\x01\x23\xE8"s},
      {"rows written again below", resultsBegunMarks(3, 70000, RowsWrite::againBelow),
       "f\x00\x03\xC0"
       "b\x00\x03\xC4"
       "o\x00\x00\xCA"
       "o\x00\x00\xCA"
       "o\x00\x01\xCB"
       "o\x11\x70\xAB"s},
      {"a table past the 255th written", {resultsMark(300)}, "r\x01\x2C\xFA"s},
  };
  std::string journal = pinnedHeader;
  std::vector<JournalRecord> records;
  for (const Case& c : cases) {
    std::string made;
    for (JournalRecord record : c.records) made += encodeRecord(record);
    EXPECT_EQ(made, c.bytes) << c.what;
    // The pinned bytes are added, not the ones just encoded, so the reading below tests the reader
    // apart from the encoder.
    journal += c.bytes;
    records.insert(records.end(), c.records.begin(), c.records.end());
  }
  JournalContents read = readJournal(journal);
  ASSERT_EQ(read.verdict, JournalVerdict::whole) << read.fault;
  EXPECT_EQ(read.records, records);
  EXPECT_EQ(read.header.results, named.results);
}

// What a run taking the journal up is told of the card's first five results tables.
std::vector<EarlierWrite> earlierWrites(const std::vector<JournalRecord>& records) {
  Replay replay({"/j/a.journal", "a.journal", {}, {}}, records);
  std::vector<EarlierWrite> writes;
  // Tables count from 1, so writes[0] tells of table 1.
  for (int table = 1; table <= 5; ++table) writes.push_back(replay.earlierWrite(table, "rows"));
  return writes;
}

// A journal as the program wrote it in format 1, where two facts were told by where marks stand:
// a written mark of its first version named no table, and rows written again were noted as two
// writes begun one after the other, at the same size where they went in place of their earlier
// rows, else one byte lower first. It reads as the same card in today's records.
TEST(JournalFormat, AJournalOfFormat1IsReadToTheSameKeysAndMarks) {
  const std::string format1 =
      "gallopometer key journal\nformat 1\nprogram 1.3\nstarted 2026-12-22T15:26:07Z\n\n"
      "w\x20\x00\xF2"
      "a\x0D\x00\xC9"
      // table 1 marked written by the first version: no table named
      "r\x00\x00\xD7"
      // table 2 written again in place: begun at 291 twice, then marked written
      "b\x00\x02\xC5"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x01\x23\xE8"
      "b\x00\x02\xC5"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x01\x23\xE8"
      "r\x00\x02\xD5"
      // table 3 written again below: begun at 69999, then at 70000
      "b\x00\x03\xC4"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x00\x01\xCB"
      "o\x11\x6F\xB4"
      "b\x00\x03\xC4"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x00\x01\xCB"
      "o\x11\x70\xAB"
      "r\x00\x03\xD4"
      // table 4 begun at 500, the stop came before its mark
      "b\x00\x04\xC3"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x00\x00\xCA"
      "o\x01\xF4\x3F"s;
  // For tables 2 and 3 the ten records of two begun writes become six: the mark that says how,
  // then the second write. Equal sizes (291 and 291) give in place, differing ones (69999 and
  // 70000) below. Table 4's single write has no partner and passes unchanged.
  const std::vector<JournalRecord> today =
      joined({{wait(' '), enter, resultsMark(1)},
              resultsBegunMarks(2, 291, RowsWrite::againInPlace),
              {resultsMark(2)},
              resultsBegunMarks(3, 70000, RowsWrite::againBelow),
              {resultsMark(3)},
              resultsBegunMarks(4, 500, RowsWrite::once)});
  JournalContents read = readJournal(format1);
  ASSERT_EQ(read.verdict, JournalVerdict::whole) << read.fault;
  // The header still tells the format found in the bytes, although the records have been turned
  // into today's.
  EXPECT_EQ(read.header.format, 1);
  EXPECT_EQ(read.records, today);

  struct Table {
    EarlierWrite::Kind kind;
    std::optional<uint64_t> fileSize;
    RowsWrite writtenAs;
  };
  // Table 1 has no size because its write was never marked as begun, and table 5 has no mark at
  // all.
  const Table tables[] = {
      {EarlierWrite::written, std::nullopt, RowsWrite::once},
      {EarlierWrite::written, 291, RowsWrite::againInPlace},
      {EarlierWrite::written, 70000, RowsWrite::againBelow},
      {EarlierWrite::begun, 500, RowsWrite::once},
      {EarlierWrite::unmarked, std::nullopt, RowsWrite::once},
  };
  std::vector<EarlierWrite> told = earlierWrites(read.records);
  for (std::size_t i = 0; i < told.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(told[i].kind, tables[i].kind);
    EXPECT_EQ(told[i].fileSize, tables[i].fileSize);
    EXPECT_EQ(told[i].writtenAs, tables[i].writtenAs);
    EXPECT_FALSE(told[i].again);
  }

  // Each written mark of the first version stands for the table after the one marked before it.
  const std::string unnamed =
      "gallopometer key journal\nformat 1\nprogram 1.3\nstarted s\n\n"
      "r\x00\x00\xD7"
      "r\x00\x00\xD7"
      "r\x00\x05\xD2"
      "r\x00\x00\xD7"s;
  // A mark without a table adds one to the last: 1, then 2. The third names 5, and counting goes
  // on from there to 6.
  EXPECT_EQ(resultsMarksIn(readJournal(unnamed).records).written, (std::vector<int>{1, 2, 5, 6}));
}

}  // namespace
