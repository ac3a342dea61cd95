/*
 * Checks how a SingletonDataAsset finds its one instance, where its warnings go, and how
 * ResourcesUtility copies templates. An asset is registered in the world's resources under its
 * class name; the first Instance() call takes it, or makes a default one with a warning, and later
 * calls return the same object. Registration therefore has to come before the first Instance()
 * call. Log lines land in logs_ until a handler is installed with SetCoreLogHandler.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/ResourcesUtility.h"
#include "game/core/SdkCoreLog.h"
#include "game/core/SingletonDataAsset.h"
#include "tests/common/WorldFixture.h"

namespace sdk_assets {

// The member initialisers are the fallback values the tests expect when no asset is registered.
// AssetName hands out the name the base derives from the class, which has the namespace to leave
// out.
struct TuningSettings : plumix_sdk::module::core::SingletonDataAsset<TuningSettings> {
  int retries = 3;
  std::string channel = "default";
  static std::string AssetName() { return FileName(); }
};

// The base depends on T, so FileName has to be qualified with Wrapped:: for the compiler to look
// it up there.
template <class T>
struct Wrapped : plumix_sdk::module::core::SingletonDataAsset<Wrapped<T>> {
  static std::string AssetName() { return Wrapped::FileName(); }
};

}  // namespace sdk_assets

namespace {

using plumix_sdk::module::core::SetCoreLogHandler;
using plumix_sdk::module::core::utilities::ResourcesUtility;
using sdk_assets::TuningSettings;

class Marker : public engine::Component {};

class SdkCoreTest : public testing_support::WorldFixture {
 protected:
  int CountLog(std::string_view text) { return logs_.Count(text); }
};

TEST_F(SdkCoreTest, TheAssetNameIsTheSimpleClassName) {
  EXPECT_EQ(TuningSettings::AssetName(), "TuningSettings");
  // The argument brings its own "::" and angle brackets. Taking what follows the last "::" would
  // give "vector<int>>" instead of "Wrapped".
  EXPECT_EQ(sdk_assets::Wrapped<std::vector<int>>::AssetName(), "Wrapped");
}

// The default object is kept like a loaded one: the second Instance() returns the same pointer
// without a second warning, and DoesInstanceExist turns from false to true.
TEST_F(SdkCoreTest, AMissingAssetWarnsOnceAndFallsBackToDefaults) {
  EXPECT_FALSE(TuningSettings::DoesInstanceExist());
  EXPECT_TRUE(logs_.entries().empty()) << "asking whether it exists never warns";

  auto settings = TuningSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->retries, 3);
  EXPECT_EQ(settings->channel, "default");
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "No instance of TuningSettings found, using default values"));
  EXPECT_EQ(TuningSettings::Instance(), settings);
  EXPECT_EQ(CountLog("No instance of"), 1);
  EXPECT_TRUE(TuningSettings::DoesInstanceExist());
}

TEST_F(SdkCoreTest, TheAssetInTheResourcesIsLoadedOnce) {
  auto designed = std::make_shared<TuningSettings>();
  designed->retries = 9;
  world().resources().RegisterAsset("TuningSettings", designed);
  EXPECT_TRUE(TuningSettings::DoesInstanceExist());
  EXPECT_EQ(TuningSettings::Instance(), designed);
  // Cached: a later change to the resources does not replace the copy in use.
  world().resources().RegisterAsset("TuningSettings", std::make_shared<TuningSettings>());
  EXPECT_EQ(TuningSettings::Instance(), designed);
  EXPECT_TRUE(logs_.entries().empty());
}

// The name alone is not enough: an int is registered under it, and the result is the same as with
// nothing registered, warning included.
TEST_F(SdkCoreTest, AnAssetOfAnotherTypeUnderTheNameCountsAsMissing) {
  world().resources().RegisterAsset("TuningSettings", std::make_shared<int>(4));
  EXPECT_FALSE(TuningSettings::DoesInstanceExist());
  EXPECT_EQ(TuningSettings::Instance()->retries, 3);
  EXPECT_EQ(CountLog("No instance of TuningSettings found"), 1);
}

// An installed handler replaces the usual log rather than adding to it, so logs_ stays empty. It
// captures `lines` by reference and may run only while this test body does.
TEST_F(SdkCoreTest, TheSdkLoggerReceivesTheLinesOnceInstalled) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  SetCoreLogHandler([&](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  TuningSettings::Instance();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, engine::LogLevel::Warning);
  EXPECT_EQ(lines[0].second, "No instance of TuningSettings found, using default values");
  EXPECT_TRUE(logs_.entries().empty());
}

class ResourcesUtilityTest : public SdkCoreTest {
 protected:
  void SetUp() override {
    SdkCoreTest::SetUp();
    RegisterTemplate("Templates/Panel", "Panel", true);
    RegisterTemplate("Templates/Bare", "Bare", false);
    parent_ = scene().CreateObject("Canvas");
  }
  // The factory runs later, when a copy is asked for, so it captures the name and the flag by
  // value and the world as a pointer. Without a parent the copy becomes a root object of the
  // active scene.
  void RegisterTemplate(const std::string& path, std::string name, bool withMarker) {
    engine::World* w = &world();
    w->resources().RegisterTemplate(path, [w, name, withMarker](engine::GameObject* parent) {
      engine::GameObject* o = parent ? parent->AddChild(name) : w->activeScene().CreateObject(name);
      if (withMarker) o->AddComponent<Marker>();
      return o;
    });
  }
  engine::GameObject* parent_ = nullptr;
};

// The template argument decides what comes back: a component type gives that component on the
// copy, GameObject gives the copy itself.
TEST_F(ResourcesUtilityTest, ACopyIsMadeUnderTheParentWithTheTemplatesName) {
  Marker* marker = ResourcesUtility::LoadAndInstantiateTemplate<Marker>("Templates/Panel", parent_);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->gameObject().name(), "Panel");
  EXPECT_EQ(marker->gameObject().parent(), parent_);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "Panel"));

  engine::GameObject* object = ResourcesUtility::LoadAndInstantiateTemplate<engine::GameObject>("Templates/Bare", nullptr);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->name(), "Bare");
  EXPECT_EQ(object->parent(), nullptr);
}

// Two ways to fail with one result: the first path has no template, the second makes a copy that
// lacks a Marker. Both errors have to name the path and the type.
TEST_F(ResourcesUtilityTest, NoTemplateOfTheTypeGivesNothingAndAnError) {
  struct Case {
    const char* path;
  };
  for (const Case& c : {Case{"Templates/Missing"}, Case{"Templates/Bare"}}) {
    SCOPED_TRACE(c.path);
    // Without this the first case's error about Marker would satisfy the check for the second.
    logs_.Clear();
    EXPECT_EQ(ResourcesUtility::LoadAndInstantiateTemplate<Marker>(c.path, parent_), nullptr);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, c.path));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Marker"));
  }
  // Destroyed objects go at the end of a frame, so the unwanted copy of Templates/Bare may still
  // be under parent_ until one has run.
  Frames(1);
  EXPECT_EQ(parent_->childCount(), 0u) << "a copy without the component is not left behind";
}

}  // namespace
