/*
 * Checks that ValueParse finds a level's cost, incomes and subscribers in a CSV table. A level's
 * row is the level plus the component's offset, the column is fixed for each getter, and the cell
 * text is then parsed as an int or a float. A cell that can't be read gives 0 and a log line, and
 * a component without a table gives 0 with a warning.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/culture/Culture.h"
#include "game/core/format/ValueParse.h"
#include "game/text/CSVParser.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::ValueParse;

// Columns 10 to 13: passive income, tap income, subscribers, price. Level 0 is on row 2.
const char* kCosts =
    "name,,,,,,,,,,passive,tap,subs,price\n"
    "notes\n"
    "L0,,,,,,,,,,1,2,30,10.5\n"
    "L1,,,,,,,,,,3,4,60,1e3\r\n"
    "L2,,,,,,,,,,x,5.5,,(2.5)\n";

class ValueParseTest : public testing_support::WorldFixture {
 protected:
  ValueParse* Add(std::shared_ptr<const TextAsset> table, int offset) {
    // Table and offset are set while the scope is open, so they are in place when the component is
    // created.
    engine::World::Construction scope(world());
    auto* values = scene().CreateObject("Costs")->AddComponent<ValueParse>();
    values->filePath = std::move(table);
    values->offset = offset;
    return values;
  }
};

TEST_F(ValueParseTest, LevelsReadTheirRowFromTheTable) {
  // The cells use a decimal point, so reading 10.5 under a comma culture shows that parsing
  // doesn't follow the device.
  engine::ScopedCulture comma("es-ES");
  ValueParse* values = Add(std::make_shared<const TextAsset>(kCosts), 2);
  EXPECT_EQ(values->ReturnCost(0), 10.5f);
  EXPECT_EQ(values->ReturnCost(1), 1000.0f);
  // Parentheses mark a negative amount: "(2.5)" reads as -2.5.
  EXPECT_EQ(values->ReturnCost(2), -2.5f);
  EXPECT_EQ(values->ReturnPassiveIncome(1), 3);
  EXPECT_EQ(values->ReturnTapIncome(0), 2);
  EXPECT_EQ(values->ReturnSubscribers(1), 60);
  // Checked before the bad cells are read, since those add log lines of their own.
  EXPECT_TRUE(logs_.entries().empty());

  // Cells that do not read give 0, with the parser's log line.
  EXPECT_EQ(values->ReturnPassiveIncome(2), 0);
  EXPECT_EQ(values->ReturnTapIncome(2), 0);
  EXPECT_EQ(values->ReturnSubscribers(2), 0);
  EXPECT_EQ(logs_.Count("Can't pars int, wrong text"), 3);
  // Level 7 with offset 2 asks for row 9, past the end of the table.
  EXPECT_EQ(values->ReturnCost(7), 0.0f);
  EXPECT_TRUE(logs_.Contains("Can't pars float, wrong text"));
}

TEST_F(ValueParseTest, ALiveParserIsUsedAndAMissingTableGivesZero) {
  {
    engine::World::Construction scope(world());
    scene().CreateObject("CSVParser")->AddComponent<CSVParser>();
  }
  // Offset 3 makes level 0 start at the L1 row, whose price 1e3 reads as 1000.
  ValueParse* values = Add(std::make_shared<const TextAsset>(kCosts), 3);
  EXPECT_EQ(values->ReturnCost(0), 1000.0f);
  ValueParse* empty = Add(nullptr, 0);
  EXPECT_EQ(empty->ReturnCost(0), 0.0f);
  EXPECT_EQ(empty->ReturnTapIncome(0), 0);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "ValueParse has no table"));
}

}  // namespace
