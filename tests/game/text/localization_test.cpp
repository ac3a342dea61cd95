/*
 * Follows the language setting from the device culture through Localization to the text widgets,
 * the language button and the saved preferences. Build sets up a scene, a run of frames lets the
 * components start and register, and a language switch then refreshes the registered texts at
 * once. Relaunch and Reinstall replace the world in mid-test to tell what is remembered between
 * runs from what is decided anew. The remaining tests cover texts filled in at a marker,
 * registration counts, and the fallbacks for a missing table, a missing Localization or a language
 * value out of range.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/text/LanguageToggle.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "game/text/TestSwitch.h"
#include "tests/game/text/TextFixture.h"

namespace text_test {
namespace {

using kestrune::Languages;
using kestrune::LanguageToggle;
using kestrune::Localization;
using kestrune::LocalizationTextID;
using kestrune::LocaliztedText;

// The rows differ in what the tests need: settings_name is outlined and settings_music is not,
// settings_sounds has an empty flag that logs on each read, and equipment_upgradedText starts with
// the '#' that SetReplacement fills.
const char* kTable =
    "ID,Outline,Russian,English,Ukrainian,Spanish,Portuguese\n"
    "settings_name,1,Настройки,Settings,Налаштування,Ajustes,Configurações\n"
    "settings_music,0,Музыка,Music,Музика,Música,Música\n"
    "settings_sounds,,Звуки,Sounds,Звуки,Sonidos,Sons\n"
    "equipment_Home_camera,1,Камера,Camera,Камера,Cámara,Câmera\n"
    "equipment_upgradedText,1,# — улучшено!,# upgraded!,# — покращено!,#: ¡mejora completada!,#: melhoria concluída!\n"
    "push_title1,0,Канал ждёт тебя!,Your channel is waiting!,Канал чекає на тебе!,¡Tu canal te espera!,Seu canal está esperando!\n";

class LocalizationTest : public TextFixture {
 protected:
  // A new game scene with a localization, one text widget per key and, if asked, the language button.
  Localization* Build(const std::vector<LocalizationTextID>& ids, bool withToggle = false) {
    // Keeps the components from being created until the function returns, by which time the IDs,
    // the button label and the table are all assigned.
    engine::World::Construction scope(world());
    // The old pointers may belong to a world that Relaunch has destroyed.
    texts_.clear();
    for (LocalizationTextID id : ids) {
      auto* object = scene().CreateObject(kestrune::hc_kestrune_core::EnumName(id));
      object->AddComponent<engine::ui::Text>();
      texts_.push_back(object->AddComponent<LocaliztedText>());
      texts_.back()->ID = id;
    }
    if (withToggle) {
      auto* object = scene().CreateObject("LanguageButton");
      object->AddComponent<engine::ui::Button>();
      // The label sits on a child object, so the button and its text are separate objects, and the
      // toggle has to be told which text to write to.
      auto* label = object->AddChild("Label")->AddComponent<engine::ui::Text>();
      toggle_ = object->AddComponent<LanguageToggle>();
      toggle_->text = label;
    }
    auto* localization = scene().CreateObject("Localization")->AddComponent<Localization>();
    localization->localizationAsset = table_;
    return localization;
  }
  // The next run of the game: same store, fresh scene and statics.
  void Relaunch() {
    // The old world goes before the statics are reset and the new one comes after, so no object
    // lives across the reset. Pointers kept in texts_ and toggle_ are dead from here until Build
    // fills them again.
    world_.reset();
    engine::ResetStatics();
    world_ = std::make_unique<engine::World>();
  }
  // A new install.
  void Reinstall() {
    Relaunch();
    // Clears the saved preferences too, so the next Build counts as a first run.
    engine::services().Reset();
  }
  std::string Shown(std::size_t i) const { return texts_[i]->shownText(); }
  std::string Font(std::size_t i) const { return texts_[i]->gameObject().GetComponent<engine::ui::Text>()->font; }
  // Reads the store directly, so a test sees what the next run would find and not what
  // Localization holds in memory.
  std::string Saved(const char* key) const { return engine::services().prefs().GetString(key); }

  std::shared_ptr<const TextAsset> table_ = Table(kTable);
  // Raw pointers to components that belong to the world; index i matches the i-th ID passed to
  // Build.
  std::vector<LocaliztedText*> texts_;
  LanguageToggle* toggle_ = nullptr;
};

// A device culture with the language, table column, font and text of settings_music that it must
// lead to.
struct DeviceCase {
  const char* culture;
  Languages language;
  int column;
  const char* font;
  const char* shown;
};

TEST_F(LocalizationTest, TheFirstRunTakesTheDeviceLanguageAndKeepsIt) {
  // The region does not matter for Portuguese, and cultures without a column of their own, such as
  // de-DE and ja-JP, fall back to English.
  const DeviceCase cases[] = {
      {"uk-UA", Languages::ua, 4, "DejaVuSans-Cyrillic", "Музика"},
      {"ru-RU", Languages::ru, 2, "DejaVuSans-Cyrillic", "Музыка"},
      {"es-ES", Languages::es, 5, "DejaVuSans", "Música"},
      {"pt-BR", Languages::pt, 6, "DejaVuSans", "Música"},
      {"pt-PT", Languages::pt, 6, "DejaVuSans", "Música"},
      {"en-US", Languages::en, 3, "DejaVuSans", "Music"},
      {"de-DE", Languages::en, 3, "DejaVuSans", "Music"},
      {"ja-JP", Languages::en, 3, "DejaVuSans", "Music"},
  };
  for (const auto& c : cases) {
    // Without this the language saved by the previous case would win over the culture of this one.
    Reinstall();
    {
      engine::ScopedCulture device(c.culture);
      Localization* localization = Build({LocalizationTextID::settings_music});
      // No frame has run yet: the language is chosen and saved as soon as Localization is created,
      // while the widget shows its text only after the frame below.
      EXPECT_EQ(localization->CurrentLanguage(), c.language) << c.culture;
      EXPECT_EQ(localization->CurrentColumn(), c.column) << c.culture;
      EXPECT_EQ(localization->CurrentFont(), c.font) << c.culture;
      EXPECT_EQ(Saved("languageSave"), "true") << c.culture;
      EXPECT_EQ(Saved("language"), std::to_string(static_cast<int>(c.language))) << c.culture;
      Frames(1);
      EXPECT_EQ(Shown(0), c.shown) << c.culture;
      EXPECT_EQ(Font(0), c.font) << c.culture;
    }
    // A later change of the device's language changes nothing.
    Relaunch();
    // Picks a culture whose language differs from the saved one in every case: Spanish when
    // Russian was saved, Russian otherwise.
    engine::ScopedCulture other(c.language == Languages::ru ? "es-ES" : "ru-RU");
    EXPECT_EQ(Build({})->CurrentLanguage(), c.language) << c.culture;
  }
}

TEST_F(LocalizationTest, ASavedChoiceOutsideTheLanguagesBecomesEnglish) {
  engine::services().prefs().SetString("languageSave", "true");
  // The languages are numbered 0 to 4, so 7 names none of them.
  engine::services().prefs().SetString("language", "7");
  // A Russian device shows that the fallback is English itself and not the device language, and
  // the saved value is corrected to 0 along with it.
  engine::ScopedCulture device("ru-RU");
  Localization* localization = Build({LocalizationTextID::settings_music});
  EXPECT_EQ(localization->CurrentLanguage(), Languages::en);
  EXPECT_EQ(Saved("language"), "0");
  Frames(1);
  EXPECT_EQ(Shown(0), "Music");
}

TEST_F(LocalizationTest, StartAnnouncesTheLanguageOnceAndTheButtonSwitchesToIt) {
  engine::ScopedCulture device("uk-UA");
  std::vector<Languages> announced;
  int switches = 0;
  engine::ScopedConnection set = Localization::OnLanguageSet.Connect([&](Languages l) { announced.push_back(l); });
  engine::ScopedConnection changed = Localization::OnChangeLanguage.Connect([&] { ++switches; });
  Build({LocalizationTextID::settings_name}, true);
  // More frames than the start needs, so that an announcement repeated on each frame would show up
  // in the list.
  Frames(3);
  EXPECT_EQ(announced, std::vector<Languages>{Languages::ua});
  EXPECT_EQ(switches, 2);  // once through the button's own notice, once by the start itself
  EXPECT_EQ(toggle_->text->text, "ua");
  EXPECT_EQ(Shown(0), "Налаштування");
  EXPECT_EQ(Font(0), "DejaVuSans-Cyrillic-Outline");
}

TEST_F(LocalizationTest, FivePressesOfTheLanguageButtonComeBackAndSaveEachStep) {
  engine::ScopedCulture device("en-US");
  Build({LocalizationTextID::settings_music}, true);
  Frames(1);
  struct Step {
    const char* label;
    const char* saved;
    const char* shown;
  };
  // The button steps through the enumeration in order and wraps round: from en (0) to ua (1), ru
  // (2), es (3), pt (4) and back to en.
  const Step steps[] = {{"ua", "1", "Музика"}, {"ru", "2", "Музыка"}, {"es", "3", "Música"},
                        {"pt", "4", "Música"}, {"en", "0", "Music"}};
  auto* button = toggle_->gameObject().GetComponent<engine::ui::Button>();
  for (const auto& step : steps) {
    // No frame runs between the press and the checks, so label, saved value and text must all
    // change within the call.
    button->onClick.Raise();
    EXPECT_EQ(toggle_->text->text, step.label);
    EXPECT_EQ(Saved("language"), step.saved) << step.label;
    EXPECT_EQ(Shown(0), step.shown) << step.label;
  }
}

TEST_F(LocalizationTest, AButtonShownAfterStartUpShowsTheLanguageInForce) {
  engine::ScopedCulture device("es-ES");
  Build({}, true);
  // Hidden before the first frame, the button misses the start-up announcement and then the switch
  // to Portuguese, so it has to read the current language when it is shown.
  toggle_->gameObject().SetActive(false);
  Frames(1);
  Localization::Instance()->SwitchLanguage(Languages::pt);
  toggle_->gameObject().SetActive(true);
  EXPECT_EQ(toggle_->text->text, "pt");
  // The step from pt wraps to en, which shows that the button took over the position as well as
  // the label; counting from en or es would land elsewhere.
  toggle_->SwitchToggle();
  EXPECT_EQ(Localization::Instance()->CurrentLanguage(), Languages::en);
}

TEST_F(LocalizationTest, OutlinedRowsTakeTheOutlinedFont) {
  engine::ScopedCulture device("pt-BR");
  // The outline flag comes from the row and the font family from the language, so the two texts
  // differ by the suffix alone and both change family on the switch to Russian.
  Build({LocalizationTextID::settings_name, LocalizationTextID::settings_music});
  Frames(1);
  EXPECT_EQ(Font(0), "DejaVuSans-Outline");
  EXPECT_EQ(Font(1), "DejaVuSans");
  Localization::Instance()->SwitchLanguage(Languages::ru);
  EXPECT_EQ(Font(0), "DejaVuSans-Cyrillic-Outline");
  EXPECT_EQ(Font(1), "DejaVuSans-Cyrillic");
}

TEST_F(LocalizationTest, ATextRegisteredTwiceIsRefreshedTwiceAndNeedsTwoRemovals) {
  engine::ScopedCulture device("en-US");
  // The empty outline flag of this row logs once per refresh, which counts the refreshes.
  Localization* localization = Build({LocalizationTextID::settings_sounds});
  Frames(1);
  // The widget registered itself on its first frame; this call refreshes it and adds a second
  // entry for the same widget.
  texts_[0]->SetChangeableText();
  EXPECT_EQ(localization->RegisteredCount(), 2u);
  // The refreshes at start-up have logged too and would spoil the count for this switch.
  logs_.Clear();
  localization->SwitchLanguage(Languages::es);
  EXPECT_EQ(logs_.Count("Can't pars int, wrong text"), 2);
  EXPECT_EQ(Shown(0), "Sonidos");

  // Takes out one entry only, so the switch to Russian still reaches the text. After the second
  // removal the switch to English does not, and the Russian text stays.
  texts_[0]->RemoveFromList();
  localization->SwitchLanguage(Languages::ru);
  EXPECT_EQ(Shown(0), "Звуки");
  texts_[0]->RemoveFromList();
  localization->SwitchLanguage(Languages::en);
  EXPECT_EQ(Shown(0), "Звуки");
  EXPECT_EQ(localization->RegisteredCount(), 0u);
}

TEST_F(LocalizationTest, ADestroyedTextLeftRegisteredIsSkipped) {
  engine::ScopedCulture device("en-US");
  Localization* localization = Build({LocalizationTextID::settings_name, LocalizationTextID::settings_music});
  Frames(1);
  // texts_[0] must not be used after this; the test goes on with texts_[1] only.
  world().Destroy(&texts_[0]->gameObject());
  Frames(1);
  localization->SwitchLanguage(Languages::ua);
  EXPECT_EQ(Shown(1), "Музика");
  // The entry of the destroyed text is gone by now, leaving the one that is still alive.
  EXPECT_EQ(localization->RegisteredCount(), 1u);
}

TEST_F(LocalizationTest, ALanguageOutsideTheEnumerationShowsTheKeysAndKeepsTheFonts) {
  engine::ScopedCulture device("ru-RU");
  Localization* localization = Build({LocalizationTextID::settings_music});
  Frames(1);
  // No column belongs to 9, so the key itself is shown and the font of the previous language
  // stays. The raw number is saved as it is, without the correction made for a value read at
  // start.
  localization->SwitchLanguage(static_cast<Languages>(9));
  EXPECT_EQ(Shown(0), "settings_music");
  EXPECT_EQ(Font(0), "DejaVuSans-Cyrillic");
  EXPECT_EQ(Saved("language"), "9");
}

struct ValueCase {
  const char* text;
  const char* shown;
};

// The text before the marker, the number and the text up to the next marker are joined: "first @
// second @ third" gives "first 15 second " and loses the third part. Without a marker the number
// goes to the end.
TEST_F(LocalizationTest, ChangeValuePutsTheNumberAtTheMarker) {
  Build({LocalizationTextID::None});
  const ValueCase cases[] = {
      {"Your channel reached @ subscribers!", "Your channel reached 15 subscribers!"},
      {"@ min.", "15 min."},
      {"+@", "+15"},
      {"@", "15"},
      {"first @ second @ third", "first 15 second "},
      {"no marker", "no marker15"},
      {"", "15"},
  };
  for (const auto& c : cases) {
    texts_[0]->text = c.text;
    texts_[0]->ChangeValue(15);
    EXPECT_EQ(Shown(0), c.shown) << c.text;
    // The template must keep its marker, or a second ChangeValue would have nowhere to put the new
    // number.
    EXPECT_EQ(texts_[0]->text, c.text);
  }
  texts_[0]->text = "@ left";
  texts_[0]->ChangeValue(-3);
  EXPECT_EQ(Shown(0), "-3 left");
}

struct ReplacementCase {
  Languages language;
  const char* shown;
};

TEST_F(LocalizationTest, SetReplacementPutsTheOtherTextInPlaceOfTheMarker) {
  engine::ScopedCulture device("en-US");
  Localization* localization = Build({LocalizationTextID::None});
  Frames(1);
  const ReplacementCase cases[] = {
      {Languages::en, "Camera upgraded!"},
      {Languages::ru, "Камера — улучшено!"},
      {Languages::es, "Cámara: ¡mejora completada!"},
  };
  // Each SetReplacement registers the widget once more, so the expected count grows by one per
  // case.
  std::size_t registrations = localization->RegisteredCount();
  for (const auto& c : cases) {
    localization->SwitchLanguage(c.language);
    // The first ID names the sentence with the '#', the second the text that replaces it: "#:
    // ¡mejora completada!" and "Cámara" give "Cámara: ¡mejora completada!". The sentence's ID also
    // becomes the widget's own.
    texts_[0]->SetReplacement(LocalizationTextID::equipment_upgradedText, LocalizationTextID::equipment_Home_camera);
    EXPECT_EQ(Shown(0), c.shown);
    EXPECT_EQ(texts_[0]->ID, LocalizationTextID::equipment_upgradedText);
    EXPECT_EQ(localization->RegisteredCount(), ++registrations);
  }
}

TEST_F(LocalizationTest, SetIdWaitsForTheNextRefresh) {
  engine::ScopedCulture device("en-US");
  Localization* localization = Build({LocalizationTextID::settings_name});
  Frames(1);
  texts_[0]->SetID(LocalizationTextID::settings_music);
  EXPECT_EQ(Shown(0), "Settings");
  // Switching to the language already in force still refreshes the registered texts, and that is
  // what brings in the new ID.
  localization->SwitchLanguage(Languages::en);
  EXPECT_EQ(Shown(0), "Music");
}

TEST_F(LocalizationTest, NotificationsUseTheDeviceLanguageAndLeaveTheCurrentOne) {
  engine::ScopedCulture device("uk-UA");
  Localization* localization = Build({});
  Frames(1);
  // Makes the current language differ from the device's, so the two lookups below must return
  // different rows' worth of text from the same key.
  localization->SwitchLanguage(Languages::es);
  EXPECT_EQ(localization->GetNotificationByID(LocalizationTextID::push_title1), "Канал чекає на тебе!");
  EXPECT_EQ(localization->GetStringByID(LocalizationTextID::push_title1), "¡Tu canal te espera!");
  // Column 5 is Spanish; reading the notification from the Ukrainian column 4 must not leave that
  // column selected.
  EXPECT_EQ(localization->CurrentColumn(), 5);
}

TEST_F(LocalizationTest, TextsWithoutATableOrLocalizationSayWhyAndKeepTheirText) {
  Localization* localization = Build({LocalizationTextID::settings_name});
  // Taken away after Build but before the first frame, so the widget's first refresh already finds
  // no table.
  localization->localizationAsset = nullptr;
  Frames(1);
  EXPECT_EQ(Shown(0), "");
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "has no table"));
  EXPECT_EQ(localization->GetStringByID(LocalizationTextID::settings_name), "");

  // Starts a run in which no Localization is created, so the widget has nothing to ask and must
  // leave its text alone.
  Relaunch();
  auto* object = scene().CreateObject("Orphan");
  object->AddComponent<engine::ui::Text>()->text = "kept";
  auto* orphan = object->AddComponent<LocaliztedText>();
  orphan->SetChangeableText();
  EXPECT_EQ(orphan->shownText(), "kept");
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "no Localization"));
}

TEST_F(LocalizationTest, TheTestSwitchShowsTheNextColumnWhileItsKeyIsHeld) {
  bool held = false;
  engine::ui::Text* label = nullptr;
  {
    engine::World::Construction scope(world());
    auto* object = scene().CreateObject("TestSwitch");
    label = object->AddComponent<engine::ui::Text>();
    auto* test = object->AddComponent<kestrune::TestSwitch>();
    test->_textAsset = Table("dialog,Idle,Привет;друг,Hello;friend\n");
    test->_text = label;
    test->column = 2;
    // Captures the flag by reference, so changing held below takes effect on the next frame.
    test->isKeyAHeld = [&held] { return held; };
  }
  Frames(1);
  EXPECT_EQ(label->text, "Привет,друг");
  // While the key is held, the column after the configured one is read: 3 instead of 2, which is
  // the English text.
  held = true;
  Frames(1);
  EXPECT_EQ(label->text, "Hello,friend");
}

}  // namespace
}  // namespace text_test
