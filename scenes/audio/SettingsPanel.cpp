/*
 * Builds the settings button on the HUD and the popup it opens. AddSettingsPanel makes the popup's
 * frame, then fills numbered slots from the top down: a helper places its row by the index it is
 * given, adds the control with its component, and hands that component the pictures or texts it
 * works with. Presses are handled by the components added here, not by this code.
 */
#include "scenes/audio/SettingsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/settings/SettingPopup.h"
#include "game/audio/settings/Toggle.h"
#include "game/core/EnumNames.h"
#include "game/core/format/NotationToggle.h"
#include "game/save/SaveTransfer.h"
#include "game/text/LanguageToggle.h"
#include "game/text/LocalizationTextID.h"
#include "game/text/LocaliztedText.h"
#include "scenes/audio/AudioObjects.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using kestrune::LocalizationTextID;
using kestrune::SettingType;

constexpr Color kRow{0.22f, 0.17f, 0.40f, 1.0f};
constexpr Color kSwitchOff{0.42f, 0.40f, 0.50f, 1.0f};
constexpr Color kKnob{0.98f, 0.97f, 1.0f, 1.0f};
// Eight less than the step, which leaves that much space between two rows.
constexpr float kRowHeight = 132.0f;
// Seven rows and the save buttons fit above the bottom menu.
constexpr float kRowStep = 140.0f;

// The picture is no tap target, so inside a round button the press lands on the button's own
// image.
void Icon(GameObject* parent, const char* sprite, engine::Vec2 anchor, engine::Vec2 offset, float size) {
  engine::ui::Image* image = AddImage(Node(parent, "Icon", anchor, offset, {size, size}), Color::White());
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
}

void Label(GameObject* row, LocalizationTextID id, std::string english) {
  // Two lines tall: several names take two in some language.
  GameObject* label = Node(row, "Label", {0.0f, 0.5f}, {330.0f, 0.0f}, {400.0f, 124.0f});
  // The label is built with the English text; the id set next is what links it to the
  // translations.
  AddLabel(label, std::move(english), 50.0f, palette::kText, engine::ui::TextAlignment::MiddleLeft);
  label->AddComponent<kestrune::LocaliztedText>()->ID = id;
}

GameObject* Row(GameObject* panel, const char* name, int index, const char* icon, LocalizationTextID id,
                std::string english) {
  // Rows hang from the panel's top edge: index 0 sits at -260, index 3 at -260 - 3 * 140 = -680.
  GameObject* row = Node(panel, name, {0.5f, 1.0f}, {0.0f, -260.0f - kRowStep * static_cast<float>(index)},
                         {760.0f, kRowHeight});
  // Taps on the bare part of a row pass through to the panel's picture, which keeps them from
  // closing the popup.
  AddImage(row, kRow, 36.0f)->raycastTarget = false;
  Icon(row, icon, {0.0f, 0.5f}, {80.0f, 0.0f}, 88.0f);
  Label(row, id, std::move(english));
  return row;
}

// A slide switch: green with the knob right when on, grey with the knob left when off.
GameObject* SwitchLook(GameObject* parent, const char* name, Color color, float knobX) {
  GameObject* look = Fill(parent, name);
  AddImage(look, color, 45.0f);
  // Measured for the 180 by 90 switch: a 72 wide knob 45 off the centre ends 9 short of the side,
  // the same gap it has above and below.
  AddImage(Node(look, "Knob", {0.5f, 0.5f}, {knobX, 0.0f}, {72.0f, 72.0f}), kKnob, 36.0f)->raycastTarget = false;
  return look;
}

void AddSwitch(GameObject* panel, int index, SettingType type, const char* icon, LocalizationTextID id,
               const char* english) {
  // One name serves both objects, so the Music type gives MusicRow and MusicSwitch.
  const std::string name = kestrune::hc_kestrune_core::EnumName(type);
  GameObject* row = Row(panel, (name + "Row").c_str(), index, icon, id, english);
  GameObject* button = Node(row, name + "Switch", {1.0f, 0.5f}, {-115.0f, 0.0f}, {180.0f, 90.0f});
  button->AddComponent<engine::ui::Button>()->dimWhenDisabled = false;
  auto* toggle = button->AddComponent<kestrune::Toggle>();
  toggle->type = type;
  // Both looks are built on top of each other in the same place; Toggle holds the two and needs
  // both set.
  toggle->toggleOn = SwitchLook(button, "On", palette::kGreen, 45.0f);
  toggle->toggleOff = SwitchLook(button, "Off", kSwitchOff, -45.0f);
  AddClickFeedback(button);
}

void AddLanguageButton(GameObject* panel, int index) {
  GameObject* row = Row(panel, "LanguageRow", index, "icon/language", LocalizationTextID::settings_languageButton,
                        "Language");
  GameObject* button = Node(row, "LanguageButton", {1.0f, 0.5f}, {-115.0f, 0.0f}, {180.0f, 90.0f});
  AddButton(button, "en", palette::kAccent, 46.0f);
  auto* language = button->AddComponent<kestrune::LanguageToggle>();
  // The child called Text comes from AddButton, so this has to follow that call. The result of
  // Find is used without a check, and renaming the child there would break it here.
  language->text = button->Find("Text")->GetComponent<engine::ui::Text>();
  AddClickFeedback(button);
}

// Letters or scientific notation for coin amounts; the button shows an example of the current one.
void AddNotationButton(GameObject* panel, int index) {
  GameObject* row = Row(panel, "NumbersRow", index, "currency/coin", LocalizationTextID::settings_numbers, "Numbers");
  GameObject* button = Node(row, "NotationButton", {1.0f, 0.5f}, {-115.0f, 0.0f}, {180.0f, 90.0f});
  AddButton(button, "1.5K", palette::kAccent, 42.0f);
  button->AddComponent<kestrune::NotationToggle>()->text = button->Find("Text")->GetComponent<engine::ui::Text>();
  AddClickFeedback(button);
}

// Export and import of the whole save, side by side, with the outcome in a line under the panel's rows.
void AddSaveButtons(GameObject* panel, GameObject* root, int index) {
  GameObject* row = Node(panel, "SaveRow", {0.5f, 1.0f}, {0.0f, -260.0f - kRowStep * static_cast<float>(index)},
                         {760.0f, kRowHeight});
  // One SaveTransfer on the popup's root serves both buttons and the status line, which are wired
  // into it below.
  auto* transfer = root->AddComponent<kestrune::SaveTransfer>();
  struct Side {
    const char* name;
    float x;
    LocalizationTextID id;
    const char* english;
  };
  // The sign of x also picks the field the button goes to: -190 fills exportButton, 190 fills
  // importButton. Moving a button across the middle would therefore swap what the two do. At 360
  // wide they leave a gap of 20 between them.
  for (const Side& side : {Side{"ExportSaveButton", -190.0f, LocalizationTextID::settings_exportSave, "Export save"},
                           Side{"ImportSaveButton", 190.0f, LocalizationTextID::settings_importSave, "Import save"}}) {
    GameObject* button = Node(row, side.name, {0.5f, 0.5f}, {side.x, 0.0f}, {360.0f, 110.0f});
    engine::ui::Button* pressed = AddButton(button, side.english, palette::kAccent, 36.0f);
    button->Find("Text")->AddComponent<kestrune::LocaliztedText>()->ID = side.id;
    AddClickFeedback(button);
    (side.x < 0.0f ? transfer->exportButton : transfer->importButton) = pressed;
  }
  // Placed 105 below the save row. With index 7 that is -260 - 980 - 105 = -1345, still inside the
  // panel's height of 1430.
  GameObject* status = Node(panel, "SaveStatus", {0.5f, 1.0f}, {0.0f, -260.0f - kRowStep * static_cast<float>(index) - 105.0f},
                            {760.0f, 80.0f});
  transfer->status = AddLabel(status, "", 30.0f, palette::kText);
  // Empty and hidden from the start, so the space under the buttons stays blank until the line is
  // switched on.
  status->SetActive(false);
}

// A corner of half the size turns the square into a circle: size 100 gets a corner of 50 and an
// icon of 62.
engine::ui::Button* RoundButton(GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 offset,
                                float size, Color color, const char* icon) {
  GameObject* object = Node(parent, name, anchor, offset, {size, size});
  AddImage(object, color, size / 2.0f);
  auto* button = object->AddComponent<engine::ui::Button>();
  Icon(object, icon, {0.5f, 0.5f}, {0.0f, 0.0f}, size * 0.62f);
  AddClickFeedback(object);
  return button;
}

}  // namespace

void AddSettingsPanel(LocationContext& context) {
  // The opening button hangs on the HUD and not under the popup's root, so hiding the popup does
  // not hide it; the popup knows it through openButton.
  engine::ui::Button* open = RoundButton(context.hud, "SettingsButton", hud::kSettingsButton.anchor,
                                         hud::kSettingsButton.offset, hud::kRightButtonSize,
                                         Color{0.10f, 0.07f, 0.22f, 0.85f}, "icon/settings");

  GameObject* root = AddPopupPanel(context, "SettingPopup");
  auto* popup = root->AddComponent<kestrune::SettingPopup>();
  popup->openButton = open;
  // Taps around the panel close it; the panel's own picture keeps taps on it from getting here.
  GameObject* field = Fill(root, "CloseField");
  AddImage(field, Color{0.0f, 0.0f, 0.0f, 0.0f});
  popup->closeField = field->AddComponent<engine::ui::Button>();

  // Counts the slots used below, 0 to 7, with the save buttons as one. It sets the panel's height,
  // 250 + 140 * 8 + 60 = 1430, so a new row needs a higher count here as well as a free index.
  constexpr int kRows = 8;
  // Below the rows, a line for what export and import did.
  constexpr float kStatusLine = 60.0f;
  // Has to be added after CloseField, so that it lies over the field and gets the taps first.
  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 150.0f}, {880.0f, 250.0f + kRowStep * kRows + kStatusLine});
  AddImage(panel, palette::kPanel, 48.0f);
  // Sized so the longest translations ("Налаштування", "Configurações") stay clear of the close button.
  GameObject* title = Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -105.0f}, {620.0f, 110.0f});
  AddLabel(title, "Settings", 64.0f, palette::kText)->outline = true;
  title->AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::settings_name;
  popup->closeButton =
      RoundButton(panel, "CloseButton", {1.0f, 1.0f}, {-80.0f, -80.0f}, 100.0f, palette::kAccent, "icon/close");

  // The index decides where a row stands, not the order of these calls, so no two rows may share
  // one.
  AddSwitch(panel, 0, SettingType::Vibration, "icon/vibration", LocalizationTextID::settings_vibration, "Vibration");
  AddSwitch(panel, 1, SettingType::Music, "icon/music", LocalizationTextID::settings_music, "Music");
  AddSwitch(panel, 2, SettingType::Sounds, "icon/sound", LocalizationTextID::settings_sounds, "Sounds");
  AddLanguageButton(panel, 3);
  AddSwitch(panel, 4, SettingType::ReducedMotion, "icon/motion", LocalizationTextID::settings_reducedMotion,
            "Reduced motion");
  AddNotationButton(panel, 5);
  AddSwitch(panel, 6, SettingType::LargerText, "icon/text", LocalizationTextID::settings_largerText, "Larger text");
  AddSaveButtons(panel, root, 7);
}

}  // namespace scenes
