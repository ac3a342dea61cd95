/*
 * Boots the real scenes with the consent SDK running and checks when the privacy popup holds the
 * player in the boot scene and when the House may load. An answer leaves two records in the prefs,
 * and the tests come at them from both sides: one presses the popup's buttons and reads the
 * records back, the other writes them beforehand and expects no popup. Seeding the prefs or the
 * culture has to come before Launch, since the boot scene acts on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/sdk/SdkStartup.h"
#include "game/sdk/SettingsLoader.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/WorldFixture.h"

namespace {

// The real boot scene with the SDK started as the game starts it.
class ConsentTest : public testing_support::WorldFixture {
 protected:
  // Boot comes last, so the scenes, the pointer routing and the SDK are all in place when the
  // first scene starts.
  void Launch(const std::filesystem::path& settings = plumix_sdk::DefaultSettingsFile()) {
    scenes::RegisterGameScenes(world());
    engine::ui::InstallPointerRouting(world());
    plumix_sdk::StartSdk(world(), settings);
    world().Boot(scenes::kBoot);
  }
  // Waits up to 360 frames but stops at the first one in the House; the scene is checked again on
  // return, so running out of frames gives false.
  bool ReachesTheHouse() {
    for (int i = 0; i < 6 * 60 && world().activeScene().buildIndex() != scenes::kHouse; ++i) Frames(1);
    return world().activeScene().buildIndex() == scenes::kHouse;
  }
  // False means no such object, no Button on the object itself, or a press the UI refused. The
  // frame afterwards lets the press take effect before the caller looks.
  bool Press(const char* name) {
    engine::GameObject* object = world().FindAnywhere(name);
    if (!object || !object->GetComponent<engine::ui::Button>()) return false;
    bool pressed = engine::ui::Press(*object->GetComponent<engine::ui::Button>()).ok;
    Frames(1);
    return pressed;
  }
  // Searches the children too, so a button's name is enough to read its label.
  std::string Text(const char* name) {
    engine::GameObject* object = world().FindAnywhere(name);
    auto* text = object ? object->GetComponentInChildren<engine::ui::Text>() : nullptr;
    return text ? text->text : "none";
  }
  // Turns any stored value into text for comparing. An int 1 and a string "1" both read as "1", so
  // the type of a record is not checked here, while "absent" keeps a key never written apart from
  // an empty one.
  static std::string Stored(const char* key) {
    auto value = engine::services().prefs().Get(key);
    if (!value) return "absent";
    if (auto* i = std::get_if<int>(&*value)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&*value)) return *s;
    return "float";
  }
};

TEST_F(ConsentTest, AFreshGameShowsThePopupInTheDevicesLanguageAndRemembersTheAnswerTwice) {
  // Set before Launch and held until the test ends, so the popup picks its language under this
  // culture.
  engine::ScopedCulture russian("ru-RU");
  Launch();
  Run(3.0);
  ASSERT_NE(world().FindAnywhere("PrivacyPopup"), nullptr);
  EXPECT_EQ(world().activeScene().buildIndex(), scenes::kBoot) << "nothing loads before consent";
  EXPECT_EQ(Text("Header"), "Конфиденциальность");
  EXPECT_EQ(Text("AcceptButton"), "Принять");

  ASSERT_TRUE(Press("LinkButton"));
  auto* browser = dynamic_cast<engine::RecordingUrlOpener*>(&engine::services().browser());
  ASSERT_NE(browser, nullptr);
  ASSERT_EQ(browser->opened().size(), 1u);
  // rfind from position 0 can match only at the very start, so 0 means the address begins with the
  // prefix.
  EXPECT_EQ(browser->opened()[0].rfind("https://", 0), 0u);

  ASSERT_TRUE(Press("AcceptButton"));
  EXPECT_EQ(world().FindAnywhere("PrivacyPopup"), nullptr);
  EXPECT_EQ(Stored("PlumixGDPR"), "1");
  EXPECT_EQ(Stored("loading_privacy"), "true");
  EXPECT_TRUE(ReachesTheHouse());
}

// A kill between the two writes of an acceptance, or consent switched off, must not leave the boot
// screen waiting.
TEST_F(ConsentTest, EitherRecordOfConsentOrNoConsentStepLetsTheGameGoOn) {
  // The process id in the name keeps test processes running side by side off each other's file.
  std::filesystem::path noConsent =
      std::filesystem::temp_directory_path() / ("torbek_no_consent_" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the settings are fully on disk
  // before Launch reads them.
  std::ofstream(noConsent) << R"({"core": {"isPrivacyPolicyEnabled": false}})";
  struct Case {
    const char* what;
    const char* gdpr;     // null: absent
    const char* loading;  // null: absent
    bool consentOff;
    const char* gdprAfter;
    const char* loadingAfter;
  } cases[] = {
      {"killed after the SDK's write", "1", nullptr, false, "1", "true"},
      {"killed after the loading screen's write", nullptr, "true", false, "1", "true"},
      {"consent switched off", nullptr, nullptr, true, "absent", "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own world and store, so the fixture is cycled by hand; the last SetUp is
    // matched by the TearDown gtest runs itself.
    TearDown();
    SetUp();
    if (c.gdpr) engine::services().prefs().SetInt("PlumixGDPR", std::stoi(c.gdpr));
    if (c.loading) engine::services().prefs().SetString("loading_privacy", c.loading);
    Launch(c.consentOff ? noConsent : plumix_sdk::DefaultSettingsFile());
    Frames(2);
    EXPECT_EQ(world().FindAnywhere("PrivacyPopup"), nullptr);
    EXPECT_TRUE(ReachesTheHouse());
    // A lone record is completed: "1" with no loading record ends as "1" and "true". With consent
    // off the SDK's key stays absent and the loading record reads "false".
    EXPECT_EQ(Stored("PlumixGDPR"), c.gdprAfter);
    EXPECT_EQ(Stored("loading_privacy"), c.loadingAfter);
  }
  std::filesystem::remove(noConsent);
}

}  // namespace
