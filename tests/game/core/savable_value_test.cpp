/*
 * Checks SavableValue, which keeps a value in memory and as text under a preference key.
 * Construction either loads the stored text or writes the default; an assignment remembers the
 * previous value, writes the new text and then raises OnChanged. Text that can't be read is copied
 * to a second key ending in ".unreadable", and the default is used instead. The tests change the
 * preference store directly to set up old, altered or broken entries.
 */
#include "game/core/SavableValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "tests/game/core/TestEnums.h"

namespace {

using kestrune::hc_kestrune_core::SavableValue;
using test_enums::Fruit;
using FruitFlags = std::shared_ptr<std::map<Fruit, bool>>;

class SavableValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both resets keep one test's static state and stored entries out of the next.
    engine::ResetStatics();
    engine::services().Reset();
  }
  engine::PrefStore& prefs() { return engine::services().prefs(); }
  // Returns the entry with its type, so a float 0.0 can't pass for the text "0.0" as it might
  // through a text getter.
  std::optional<engine::PrefValue> Entry(const std::string& key) { return prefs().Get(key); }

  engine::CapturingLogSink logs_;
};

TEST_F(SavableValueTest, FirstRunWritesTheDefaultAtOnce) {
  SavableValue<float> coins("coinsAmount", 0.0f);
  EXPECT_EQ(Entry("coinsAmount"), engine::PrefValue(std::string("0.0")));
  SavableValue<Fruit> theme("theme", Fruit::Plum);
  // A single enum value is stored as its number, whereas the map tests below use member names as
  // keys.
  EXPECT_EQ(prefs().GetString("theme"), "2");
  SavableValue<FruitFlags> flags("flags", nullptr);
  EXPECT_EQ(prefs().GetString("flags"), "null");
  EXPECT_EQ(flags.Value(), nullptr);
  // A new value already has one handler before a caller connects, so handler counts in other tests
  // start at 1.
  EXPECT_EQ(coins.OnChanged.HandlerCount(), 1u);
}

TEST_F(SavableValueTest, LoadingTakesTheStoredValueWithoutAnAssignment) {
  prefs().SetString("coinsAmount", "1.5e3");
  SavableValue<float> coins("coinsAmount", 0.0f);
  EXPECT_EQ(coins.Value(), 1500.0f);
  EXPECT_EQ(coins.PrevValue(), 0.0f);
  // Loading leaves the stored text as it was.
  EXPECT_EQ(prefs().GetString("coinsAmount"), "1.5e3");

  int raised = 0;
  coins.OnChanged.Connect([&] { ++raised; });
  EXPECT_EQ(raised, 0);
  // The stored text wins over the default, so 7 is neither used nor written.
  SavableValue<float> again("coinsAmount", 7.0f);
  EXPECT_EQ(again.Value(), 1500.0f);
}

TEST_F(SavableValueTest, AssignmentKeepsThePreviousValueWritesAndThenAnnounces) {
  SavableValue<int> level("level", 1);
  std::vector<std::string> seen;
  // The handler reads the store itself: "4/1/4" is the new value, the previous one and the stored
  // text, which shows that the write comes before the announcement.
  level.OnChanged.Connect([&] {
    seen.push_back(std::to_string(level.Value()) + "/" + std::to_string(level.PrevValue()) + "/" +
                   prefs().GetString("level"));
  });
  level.SetValue(4);
  level.SetValue(9);
  EXPECT_EQ(seen, (std::vector<std::string>{"4/1/4", "9/4/9"}));
}

TEST_F(SavableValueTest, AssigningTheSameValueStillWritesAndAnnouncesOnce) {
  SavableValue<bool> music("music", true);
  int raised = 0;
  music.OnChanged.Connect([&] { ++raised; });
  prefs().SetString("music", "false");  // changed behind its back
  // No shortcut for an equal value: skipping the write would leave the altered "false" in the
  // store.
  music.SetValue(true);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(prefs().GetString("music"), "true");
  EXPECT_TRUE(music.PrevValue());
}

TEST_F(SavableValueTest, CollectionsAreHeldByReference) {
  SavableValue<FruitFlags> flags("flags", nullptr);
  auto working = std::make_shared<std::map<Fruit, bool>>();
  (*working)[Fruit::Pear] = true;
  flags.SetValue(working);
  // Compares pointers: the value shares the caller's map and makes no copy.
  EXPECT_EQ(flags.Value(), working);
  EXPECT_EQ(flags.PrevValue(), nullptr);
  EXPECT_EQ(prefs().GetString("flags"), R"({"Pear":true})");

  // A change inside the collection reaches the store only when the collection is assigned again.
  (*flags.Value())[Fruit::Apple] = false;
  EXPECT_EQ(prefs().GetString("flags"), R"({"Pear":true})");
  flags.SetValue(flags.Value());
  // After assigning the same pointer, the previous and current values are one map, so a handler
  // can't find the change by comparing them.
  EXPECT_EQ(flags.PrevValue(), working);
  EXPECT_EQ(prefs().GetString("flags"), R"({"Apple":false,"Pear":true})");

  SavableValue<FruitFlags> reloaded("flags", nullptr);
  ASSERT_NE(reloaded.Value(), nullptr);
  EXPECT_EQ(*reloaded.Value(), *working);
  // Loading builds a new map with equal content, so two values under one key don't share later
  // changes.
  EXPECT_NE(reloaded.Value(), working);
}

TEST_F(SavableValueTest, EmptyKeyIsRefused) {
  try {
    SavableValue<int> bad("", 0);
    FAIL() << "constructed with an empty key";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Empty playerPrefsPath in savableValue");
  }
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Empty playerPrefsPath in savableValue"));
  // The key is refused before anything is written, so no entry appears under an empty name.
  EXPECT_TRUE(prefs().Keys().empty());
}

// Each case stores a broken entry under "k", loads it and expects the default; `afterLoad` checks the
// store in between; then it assigns and answers the text that the assignment must have stored.
struct UnreadableCase {
  const char* name;
  engine::PrefValue stored;
  // The backup is always text: an integer entry 7 is kept as "7" and a float 2.5 as "2.5".
  std::string keptText;
  // Holds the typed part of the case, so values of different types fit in one table. It must call
  // afterLoad between construction and assignment.
  std::function<std::string(const std::function<void()>& afterLoad)> run;
};

TEST_F(SavableValueTest, UnreadableTextIsKeptAsideAndTheDefaultUsed) {
  const UnreadableCase cases[] = {
      {"garbage int", std::string("abc"), "abc",
       [](const auto& afterLoad) {
         SavableValue<int> v("k", 3);
         EXPECT_EQ(v.Value(), 3);
         afterLoad();
         v.SetValue(4);
         return std::string("4");
       }},
      {"empty float", std::string(""), "",
       [](const auto& afterLoad) {
         SavableValue<float> v("k", 2.0f);
         EXPECT_EQ(v.Value(), 2.0f);
         afterLoad();
         // Assigns the value already in use, and the broken entry is still replaced with "2.0".
         v.SetValue(2.0f);
         return std::string("2.0");
       }},
      {"unknown member", std::string(R"({"Banana":true})"), R"({"Banana":true})",
       [](const auto& afterLoad) {
         // The JSON is well formed, but one unknown member name rejects the whole map.
         SavableValue<FruitFlags> v("k", nullptr);
         EXPECT_EQ(v.Value(), nullptr);
         afterLoad();
         // An empty map is stored as "{}", apart from the "null" of a missing one.
         v.SetValue(std::make_shared<std::map<Fruit, bool>>());
         return std::string("{}");
       }},
      {"truncated list", std::string("[0,2"), "[0,2",
       [](const auto& afterLoad) {
         SavableValue<std::shared_ptr<std::vector<Fruit>>> v("k", nullptr);
         EXPECT_EQ(v.Value(), nullptr);
         afterLoad();
         v.SetValue(nullptr);
         return std::string("null");
       }},
      {"integer entry", 7, "7",
       [](const auto& afterLoad) {
         // Even for an int value, an integer entry counts as unreadable, because values are stored
         // as text.
         SavableValue<int> v("k", 0);
         EXPECT_EQ(v.Value(), 0);
         afterLoad();
         v.SetValue(1);
         return std::string("1");
       }},
      {"float entry", 2.5f, "2.5",
       [](const auto& afterLoad) {
         SavableValue<bool> v("k", true);
         EXPECT_TRUE(v.Value());
         afterLoad();
         v.SetValue(false);
         return std::string("false");
       }},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reuses the key "k", so an old backup or log line could otherwise satisfy its
    // checks.
    engine::services().Reset();
    logs_.Clear();
    prefs().Set("k", c.stored);
    std::string assigned = c.run([&] {
      EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "\"k\""));
      EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "k.unreadable"));
      EXPECT_EQ(Entry("k.unreadable"), engine::PrefValue(c.keptText));
      // Loading leaves the broken entry with its original type and content; only the assignment
      // replaces it.
      EXPECT_EQ(Entry("k"), c.stored);
    });
    EXPECT_EQ(prefs().GetString("k"), assigned);
    EXPECT_EQ(Entry("k.unreadable"), engine::PrefValue(c.keptText));
  }
}

TEST_F(SavableValueTest, UnreadableEntryStaysUntilTheNextAssignment) {
  // A decimal comma isn't accepted: "12,5" must not turn into 12.5 or 125, so the default 0 is
  // used.
  prefs().SetString("coinsAmount", "12,5");
  SavableValue<float> coins("coinsAmount", 0.0f);
  EXPECT_EQ(coins.Value(), 0.0f);
  EXPECT_EQ(prefs().GetString("coinsAmount"), "12,5");
  EXPECT_EQ(prefs().GetString("coinsAmount.unreadable"), "12,5");
  coins.SetValue(1.0f);
  EXPECT_EQ(prefs().GetString("coinsAmount"), "1.0");
  // The backup outlives the assignment, so the old text can still be recovered after the main
  // entry has changed.
  EXPECT_EQ(prefs().GetString("coinsAmount.unreadable"), "12,5");
}

}  // namespace
