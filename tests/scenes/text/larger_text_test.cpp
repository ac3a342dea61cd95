/*
 * Loads the House with the real fonts, turns on larger text through the Settings switch and
 * measures the texts against their boxes and the screen in five languages. Spilling does the
 * measuring: it returns the faults as readable lines and leaves two counts behind, which the test
 * checks so that a scan that found no texts cannot pass. The text scale and the font metrics live
 * outside the world, so the test resets the scale itself and TearDown removes the metrics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/sdl/TextMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/audio/settings/TextSize.h"
#include "game/core/EnumNames.h"
#include "game/text/Languages.h"
#include "game/text/Localization.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::Languages;

constexpr float kScreenWidth = engine::ui::Canvas::referenceResolution.x;

// Climbs to the root first, so names are joined from the top down, as in
// Canvas/Popups/SettingPopup, the form that Find takes.
std::string PathOf(const engine::GameObject& object) {
  return object.parent() ? PathOf(*object.parent()) + "/" + object.name() : object.name();
}

// The real House, measured with the real fonts, with the "larger text" switch on.
class LargerTextTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ASSERT_TRUE(backends::sdl::InstallFontMetrics());
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
    // Every group of the HUD shows, as it does once the tutorial is over.
    testing_support::WriteFinishedTutorial(engine::services().prefs());
  }
  void TearDown() override {
    // The metrics are set for the whole process, so they are taken out here, or later tests would
    // measure with these fonts.
    engine::ui::SetFontMetrics(nullptr);
    WorldFixture::TearDown();
  }
  void Press(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    // Both the object and its button are checked before use. A failure leaves this helper only,
    // and the test goes on.
    ASSERT_TRUE(object && object->GetComponent<engine::ui::Button>()) << path;
    engine::ui::PressResult pressed = engine::ui::Press(*object->GetComponent<engine::ui::Button>());
    ASSERT_TRUE(pressed.ok) << path << ": " << pressed.reason;
    Frames(1);
  }

  // Every text with something to show, in open and closed panels alike, that spills out of its box.
  std::vector<std::string> Spilling() {
    std::vector<std::string> faults;
    // Started from zero on each call, since the test scans once per language and checks the counts
    // each time.
    measured_ = grown_ = 0;
    for (engine::ui::Text* text : world().activeScene().FindObjectsOfType<engine::ui::Text>(true)) {
      if (text->text.empty()) continue;
      auto rect = engine::ui::ResolveRect(text->gameObject());
      if (!rect) continue;
      ++measured_;
      // Adds one when the text is shown more than 5 percent above its own size: a text of size 40
      // counts from just over 42. This leaves out texts whose box gave them no real room to grow.
      grown_ += text->shownSize() > text->fontSize * 1.05f;
      float width = rect->layout.width, height = rect->layout.height;
      float widest = 0.0f;
      std::vector<std::string> lines = text->Lines();
      for (const std::string& line : lines) {
        widest = std::max(widest, engine::ui::fontMetrics().TextWidth(text->font, text->shownSize(), line));
      }
      float tall = static_cast<float>(lines.size()) * text->lineHeight();
      // A width or height of zero sets no limit in that direction. One unit of slack absorbs
      // rounding in the measured sizes.
      if ((width > 0.0f && widest > width + 1.0f) || (height > 0.0f && tall > height + 1.0f)) {
        faults.push_back(PathOf(text->gameObject()) + " \"" + text->text + "\": " + std::to_string(widest) + " x " +
                         std::to_string(tall) + " in " + std::to_string(width) + " x " + std::to_string(height));
      }
      // Nor past a side of the screen: the ink, where the alignment puts it in the box.
      int column = static_cast<int>(text->alignment) % 3;
      float ink = widest * rect->scale.x, box = rect->rect.width;
      // In a box 200 wide at x = 100, ink 80 wide starts at 100, 160 or 220 for the three columns.
      float left = rect->rect.x + (column == 0 ? 0.0f : column == 1 ? (box - ink) * 0.5f : box - ink);
      // Boxes wholly outside the screen are passed over, since a panel parked there is not cut off
      // by its edge.
      bool shown = rect->rect.width > 1.0f && rect->rect.x < kScreenWidth && rect->rect.x + rect->rect.width > 0.0f;
      if (shown && (left < -1.0f || left + ink > kScreenWidth + 1.0f)) {
        faults.push_back(PathOf(text->gameObject()) + " \"" + text->text + "\" leaves the screen: " + std::to_string(left) +
                         " to " + std::to_string(left + ink));
      }
    }
    return faults;
  }

  int measured_ = 0;
  int grown_ = 0;
};

TEST_F(LargerTextTest, TheSwitchScalesTextsAndNoTextOfTheHudPanelsOrSettingsSpillsInAnyLanguage) {
  world().LoadSceneNow(scenes::kHouse);
  Frames(1);
  // This pointer belongs to the current world and must not be used after ResetWorld further down.
  engine::ui::Text* title = world().Find("Canvas/Popups/SettingPopup/Panel/Title")->GetComponent<engine::ui::Text>();
  const float plain = title->shownSize();
  // The switch is a row of Settings, saved like the others.
  Press("Canvas/Hud/SettingsButton");
  Press("Canvas/Popups/SettingPopup/Panel/LargerTextRow/LargerTextSwitch");
  EXPECT_EQ(engine::services().prefs().GetString("LargerText_setting"), "true");
  EXPECT_FLOAT_EQ(engine::ui::TextScale(), kestrune::TextSize::kLargerText);
  EXPECT_GT(title->shownSize(), plain * 1.1f) << "the title has room to grow";

  for (Languages language : {Languages::en, Languages::ua, Languages::ru, Languages::es, Languages::pt}) {
    SCOPED_TRACE(kestrune::hc_kestrune_core::EnumName(language));
    kestrune::Localization::Instance()->SwitchLanguage(language);
    Frames(1);
    // The scan has to run before the two checks below, because it sets the counts they read. Each
    // fault is reported on its own and the loop goes on to the other languages.
    for (const std::string& fault : Spilling()) ADD_FAILURE() << fault;
    EXPECT_GT(measured_, 150) << "the HUD, every panel and Settings";
    EXPECT_GT(grown_, measured_ / 3) << "most texts have room to grow";
  }

  Press("Canvas/Popups/SettingPopup/Panel/LargerTextRow/LargerTextSwitch");
  EXPECT_FLOAT_EQ(engine::ui::TextScale(), 1.0f);
  EXPECT_FLOAT_EQ(title->shownSize(), plain) << "off again, texts are their own size";

  // Saved on, the next start shows the larger size from its first scene on.
  Press("Canvas/Popups/SettingPopup/Panel/LargerTextRow/LargerTextSwitch");
  // The scale would outlive the world, so it is put back to 1 by hand. The larger size seen
  // afterwards can then come only from the saved setting.
  engine::ui::SetTextScale(1.0f);
  ResetWorld();
  // The new world knows no scenes until they are registered again.
  scenes::RegisterGameScenes(world());
  // Starts from the boot scene and not the House, to show that the setting is applied before the
  // House has loaded.
  world().LoadSceneNow(scenes::kBoot);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::ui::TextScale(), kestrune::TextSize::kLargerText);
}

}  // namespace
