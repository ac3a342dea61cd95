/*
 * Pins down how CSVParser cuts a table into rows and cells and how it answers lookups by text key,
 * by dialog and by row and column. The tests feed it small inline tables and compare both the
 * returned value and the logged lines, since a failed read is reported through the log and a
 * fallback value rather than an exception. Two rules run through the expectations: rows end at
 * line feeds only, so a carriage return stays in the last cell, and a key without a row is
 * answered from the last row. A slow reference reader then checks the indexed lookup against the
 * same rules on larger tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/culture/Culture.h"
#include "game/text/CSVParser.h"
#include "tests/game/text/TextFixture.h"

namespace text_test {
enum class TestDialogs { tutorStartDialog, tutorTaskDialog, shortDialog, badCountDialog, lastDialog, missingDialog };
}

// Supplies the row key for each dialog value. The names follow the order of the enumerators and
// must equal the first cells of the head rows in kDialogs; missingDialog has no row there, which
// makes it the absent key.
template <>
struct kestrune::hc_kestrune_core::EnumTraits<text_test::TestDialogs> {
  static constexpr std::array<std::string_view, 6> names{"tutorStartDialog", "tutorTaskDialog", "shortDialog",
                                                         "badCountDialog",   "lastDialog",      "missingDialog"};
};

namespace text_test {
namespace {

using kestrune::LocalizationTextID;

// Drops the levels and keeps the texts, so that a test can compare the whole log at once and also
// notice a line it did not expect.
std::vector<std::string> Lines(const engine::CapturingLogSink& logs) {
  std::vector<std::string> lines;
  for (const auto& entry : logs.entries()) lines.push_back(entry.text);
  return lines;
}

// A header, a row ending in a carriage return, a semicolon, a short row with no outline flag, a
// second row for a key already seen, and the empty row after the final line feed.
const char* kLocalization =
    "ID,Outline,Russian,English,Ukrainian,Spanish,Portuguese\n"
    "settings_name,1,Настройки,Settings,Налаштування,Ajustes,Configurações\r\n"
    "settings_music,0,Музыка;звук,Music;sound,Музика,Música,Música\n"
    "settings_sounds,,Звуки,Sounds\n"
    "settings_name,0,dup,dup,dup,dup,dup\n";

// One lookup by key and column; log is the complete expected log of that call, so an empty list
// means that it must stay silent.
struct LookupCase {
  LocalizationTextID id;
  int column;
  const char* expected;
  std::vector<std::string> log;
};

class CsvParserTest : public TextFixture {};

TEST_F(CsvParserTest, LocalizedTextsComeFromTheFirstMatchingRowOrTheLastRow) {
  auto table = Table(kLocalization);
  // The number in the logged line is the cell count of the row, not the requested column. The
  // settings_name row has seven cells, so columns 7 and -1 both log 7, while the short
  // settings_sounds row logs 4. Column 6 of settings_name keeps its carriage return, and the later
  // "dup" row never answers.
  const LookupCase cases[] = {
      {LocalizationTextID::settings_name, 3, "Settings", {}},
      {LocalizationTextID::settings_name, 2, "Настройки", {}},
      {LocalizationTextID::settings_name, 6, "Configurações\r", {}},
      {LocalizationTextID::settings_name, 7, "Blob", {"out of range, value lenght = 7"}},
      {LocalizationTextID::settings_name, -1, "Blob", {"out of range, value lenght = 7"}},
      {LocalizationTextID::settings_music, 3, "Music;sound", {}},
      {LocalizationTextID::settings_sounds, 3, "Sounds", {}},
      {LocalizationTextID::settings_sounds, 4, "Blob", {"out of range, value lenght = 4"}},
      // No row holds the key: the empty row after the final line feed answers.
      {LocalizationTextID::goals_name, 0, "", {}},
      {LocalizationTextID::goals_name, 3, "Blob", {"out of range, value lenght = 1"}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, because the log is compared as a whole.
    logs_.Clear();
    EXPECT_EQ(Parser().ParseLocalizationTextByID(*table, c.id, c.column), c.expected)
        << kestrune::hc_kestrune_core::EnumName(c.id) << " column " << c.column;
    EXPECT_EQ(Lines(logs_), c.log) << kestrune::hc_kestrune_core::EnumName(c.id) << " column " << c.column;
  }
}

TEST_F(CsvParserTest, WithoutAFinalLineFeedAnAbsentKeyReadsTheLastTableRow) {
  // With no line feed at the end, the settings_music row is the last one, and its column 3 holds
  // "d".
  auto table = Table("settings_name,1,a,b\nsettings_music,0,c,d");
  EXPECT_EQ(Parser().ParseLocalizationTextByID(*table, LocalizationTextID::goals_name, 3), "d");
}

// One outline query; logged is how many failed integer reads it must leave in the log.
struct OutlineCase {
  LocalizationTextID id;
  bool expected;
  int logged;
};

TEST_F(CsvParserTest, OutlineIsTheIntegerOneInColumnOne) {
  auto table = Table(kLocalization);
  // A flag of "0" reads as an integer and is silent, whereas a flag that cannot be read also gives
  // false but logs once.
  const OutlineCase cases[] = {
      {LocalizationTextID::settings_name, true, 0},
      {LocalizationTextID::settings_music, false, 0},
      {LocalizationTextID::settings_sounds, false, 1},  // empty flag
      {LocalizationTextID::goals_name, false, 1},       // the one-cell last row
  };
  for (const auto& c : cases) {
    logs_.Clear();
    EXPECT_EQ(Parser().NeedOutline(*table, c.id), c.expected) << kestrune::hc_kestrune_core::EnumName(c.id);
    EXPECT_EQ(logs_.Count("Can't pars int, wrong text"), c.logged) << kestrune::hc_kestrune_core::EnumName(c.id);
  }
}

TEST_F(CsvParserTest, RowsSplitAtLineFeedsOnly) {
  // Cutting at line feeds gives four rows: "a,b" with its carriage return, "c;d", an empty one and
  // "e".
  auto table = Table("a,b\r\nc;d\n\ne");
  EXPECT_EQ(Parser().GetRawText(*table), (std::vector<std::string>{"a,b\r", "c;d", "", "e"}));
  EXPECT_EQ(Parser().GetRawText(*Table("x\n")), (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(Parser().GetPlatformSpecoficLineEnd(), '\n');
  EXPECT_EQ(Parser().GetValueString(*table, 0, 1), "b\r");
  // ParseText turns the semicolon of a cell into a comma, which lets a table hold commas in its
  // texts; GetValueString on the same cell returns it untouched.
  EXPECT_EQ(Parser().ParseText(*table, 1, 0), "c,d");
  EXPECT_EQ(Parser().GetValueString(*table, 1, 0), "c;d");
  // Cell 1 is "a|b||c|". Empty pieces are kept, including the one after the final separator, so
  // four separators give five pieces.
  EXPECT_EQ(Parser().SeparateString(*Table("k,a|b||c|"), 0, 1, "|"),
            (std::vector<std::string>{"a", "b", "", "c", ""}));
}

TEST_F(CsvParserTest, CellsOutsideTheTableReadAsEmpty) {
  // Row 0 has two cells and row 1 has one, so the pairs below cover a negative row, a column past
  // each row's end, a row past the table and a negative column.
  auto table = Table("a,b\nc");
  for (auto [row, column] : {std::pair{-1, 0}, {0, 2}, {1, 1}, {2, 0}, {0, -1}}) {
    logs_.Clear();
    EXPECT_EQ(Parser().GetValueString(*table, row, column), "") << row << "," << column;
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "out of range")) << row << "," << column;
  }
}

TEST_F(CsvParserTest, NumbersReadWithEnUsRulesAndLogWhatDoesNotRead) {
  // Russian formatting uses a comma as the decimal separator, so "1.5" reads as 1.5 here only if
  // the parser ignores the current culture.
  engine::ScopedCulture comma("ru-RU");
  // Row 0 is the header, so data starts at row 1. The numeric cells include trailing carriage
  // returns and, in row 5, spaces around -7, all of which must be tolerated.
  auto table = Table("level,price\n0,1.5\r\n1,12\r\n2,abc\n3,1,5\n4, -7 \n");
  EXPECT_EQ(Parser().ParseFloat(*table, 1, 1), 1.5f);
  EXPECT_EQ(Parser().ParseInt(*table, 2, 1), 12);
  EXPECT_EQ(Parser().ParseInt(*table, 5, 1), -7);
  EXPECT_EQ(Parser().ParseFloat(*table, 4, 1), 1.0f);  // the comma ends the cell
  EXPECT_EQ(Parser().ParseIntFromString("12\r"), 12);
  // Checked before the failing reads below, so it shows that the tolerated forms log nothing.
  EXPECT_TRUE(logs_.entries().empty());

  EXPECT_EQ(Parser().ParseFloat(*table, 3, 1), 0.0f);
  EXPECT_EQ(Lines(logs_), std::vector<std::string>{"Can't pars float, wrong text"});
  logs_.Clear();
  EXPECT_EQ(Parser().ParseInt(*table, 1, 1), 0);
  // Reading an int from a table cell logs the offending text as a second line; ParseIntFromString
  // and the float read log only the message.
  EXPECT_EQ(Lines(logs_), (std::vector<std::string>{"Can't pars int, wrong text", "1.5\r"}));
  logs_.Clear();
  EXPECT_EQ(Parser().ParseIntFromString("abc"), 0);
  EXPECT_EQ(Lines(logs_), std::vector<std::string>{"Can't pars int, wrong text"});
}

// A dialog starts at the row whose first cell is its name. The first cell of the next row gives
// the number of messages, counting the head row, and the second cell of each row is the trigger.
// For tutorStartDialog the count 3 takes the head, the "3" row and the "free" row.
const char* kDialogs =
    "tutorStartDialog,Idle,Привет;друг,Hello;friend,Привіт,Hola,Olá\n"
    "3,Talk,ru2,en2,uk2,es2,pt2\n"
    "free,Wave;Jump,ru3,en3,uk3,es3,pt3\n"
    "tutorTaskDialog,Idle,ru,https://example.com/channel,uk,es,pt\n"
    "1,x,ru,-,uk,es,pt\n"
    "shortDialog,Idle\n"
    "2\n"
    "badCountDialog,Idle,ru,en\n"
    "three,Idle,ru,en\n"
    "lastDialog,Idle,ru,en\n"
    "5,Talk,ru,en";

// One dialog read in one language column, with the messages expected in row order.
struct DialogCase {
  text_test::TestDialogs dialog;
  int column;
  std::vector<std::pair<std::string, std::string>> messages;  // message, trigger
};

TEST_F(CsvParserTest, DialogsTakeTheirCountFromTheRowAfterTheHead) {
  auto table = Table(kDialogs);
  // Semicolons become commas in both texts and triggers, as in "Wave,Jump". The shortDialog count
  // of 2 takes the head and the row "2", neither of which reaches column 3. The count "three"
  // cannot be read, so badCountDialog gives no messages at all. The count 5 of lastDialog finds
  // only two rows.
  const DialogCase cases[] = {
      {TestDialogs::tutorStartDialog, 3, {{"Hello,friend", "Idle"}, {"en2", "Talk"}, {"en3", "Wave,Jump"}}},
      {TestDialogs::tutorStartDialog, 2, {{"Привет,друг", "Idle"}, {"ru2", "Talk"}, {"ru3", "Wave,Jump"}}},
      // A count of 1: the count row belongs to whatever follows.
      {TestDialogs::tutorTaskDialog, 3, {{"https://example.com/channel", "Idle"}}},
      // Rows too short for the column give empty texts.
      {TestDialogs::shortDialog, 3, {{"", "Idle"}, {"", ""}}},
      {TestDialogs::badCountDialog, 3, {}},
      // A count that runs past the end of the table stops at its last row.
      {TestDialogs::lastDialog, 3, {{"en", "Idle"}, {"en", "Talk"}}},
      {TestDialogs::missingDialog, 3, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    for (const Message& m : Parser().DialogParse(c.dialog, *table, c.column)) got.emplace_back(m.message, m.trigger);
    EXPECT_EQ(got, c.messages) << kestrune::hc_kestrune_core::EnumName(c.dialog) << " column " << c.column;
  }
  // The log is not cleared between the cases; the unreadable count of badCountDialog must have
  // left this line.
  EXPECT_TRUE(logs_.Contains("Can't pars int, wrong text"));
}

TEST_F(CsvParserTest, UrlsAreCellsBelowTheDialogHeadAndAreLogged) {
  auto table = Table(kDialogs);
  // The row offset counts from the head row itself: offset 0 reads the head, and offset 1 below
  // reads the row that starts with "1".
  EXPECT_EQ(Parser().GetURL(TestDialogs::tutorTaskDialog, *table, 0, 3), "https://example.com/channel");
  EXPECT_EQ(Lines(logs_), std::vector<std::string>{"Get URL:https://example.com/channel."});
  logs_.Clear();
  // A cell of "-" marks a message without a URL. It is still returned as it stands, and only the
  // log line differs.
  EXPECT_EQ(Parser().GetURL(TestDialogs::tutorTaskDialog, *table, 1, 3), "-");
  EXPECT_EQ(Lines(logs_), std::vector<std::string>{"Message don't have URL"});
  logs_.Clear();
  // Without a head row the last row of the table is used.
  EXPECT_EQ(Parser().GetURL(TestDialogs::missingDialog, *table, 0, 1), "Talk");
  EXPECT_EQ(Lines(logs_), std::vector<std::string>{"Get URL:Talk."});
}

// What the table reading would answer if it cut the whole text at every call.
std::string RescannedText(const std::string& text, std::string_view key, int column) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(text.substr(start, end - start));
  }
  // The remainder after the last line feed is a row too, even when it is empty, which is what
  // makes a trailing line feed add a final row.
  rows.push_back(text.substr(start));
  std::vector<std::string> cells;
  // When no key matches, the loop runs out with cells still holding the last row, and that gives
  // the fallback to the last row without a separate branch.
  for (const std::string& row : rows) {
    cells.clear();
    std::size_t from = 0;
    for (std::size_t end; (end = row.find(',', from)) != std::string::npos; from = end + 1) {
      cells.push_back(row.substr(from, end - from));
    }
    cells.push_back(row.substr(from));
    if (cells[0] == key) break;
  }
  // The sign is tested before the cast, since -1 would otherwise turn into a huge index.
  if (column >= 0 && cells.size() > static_cast<std::size_t>(column)) return cells[static_cast<std::size_t>(column)];
  return "Blob";
}

TEST_F(CsvParserTest, TheTableIndexAnswersWhatRescanningWould) {
  engine::log::SetConsoleEnabled(false);
  const std::string texts[] = {kLocalization, kDialogs, GameTable()->text(), "", "\n\n", "settings_name"};
  for (const std::string& text : texts) {
    auto table = Table(text);
    for (std::size_t i = 0; i < kestrune::hc_kestrune_core::EnumNames<LocalizationTextID>::Count(); ++i) {
      auto id = kestrune::hc_kestrune_core::EnumNames<LocalizationTextID>::ValueAt(i);
      // The range reaches past both ends of the seven-column tables, so the "Blob" answers are
      // compared as well.
      for (int column = -1; column <= 8; ++column) {
        ASSERT_EQ(Parser().ParseLocalizationTextByID(*table, id, column),
                  RescannedText(text, kestrune::hc_kestrune_core::EnumName(id), column))
            << kestrune::hc_kestrune_core::EnumName(id) << " column " << column;
      }
    }
  }
  engine::log::SetConsoleEnabled(true);
}

TEST_F(CsvParserTest, TheInstanceIsTheParserCreatedLast) {
  EXPECT_EQ(CSVParser::instance(), nullptr);
  CSVParser& first = Parser();
  EXPECT_EQ(CSVParser::instance(), &first);
  auto* second = Add<CSVParser>(scene().CreateObject("Second"));
  // Creating a second parser replaces the first as the instance, although the first still exists.
  EXPECT_EQ(CSVParser::instance(), second);
}

}  // namespace
}  // namespace text_test
