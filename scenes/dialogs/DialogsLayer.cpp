/*
 * Builds the dialog overlay of a location: a full-screen tap field, a speech box with two copies
 * of the message text, and the components that drive them. The DialogManager gets the box and the
 * dialog table, while the Animation holds the appear and disappear clips. Control runs from the
 * appear clip's end into the manager, which then starts printing. The overlay starts transparent
 * and untouchable, and the clips alone switch touches on and off here.
 */
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dialogs/DialogBox.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/TextAppear.h"
#include "game/text/LocaliztedText.h"
#include "game/text/TextAsset.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;

constexpr float kAppear = 0.3f;
constexpr float kDisappear = 1.0f;  // as long as the text takes to erase
constexpr float kBoxWidth = 960.0f;
constexpr float kTextMargin = 56.0f;
constexpr float kFontSize = 50.0f;

// The table is loaded on the first call and kept in a function static, so later scenes share the
// same asset instead of reading the file again.
std::shared_ptr<const TextAsset> DialogTable() {
  static std::shared_ptr<const TextAsset> table =
      LoadTextAsset((engine::services().assetsDir() / "tables" / "dialogs.csv").string());
  return table;
}

engine::ui::Text* MessageText(GameObject* box, const char* name) {
  GameObject* object = box->AddChild(name);
  object->rect().Stretch(kTextMargin, kTextMargin + 30.0f, kTextMargin, kTextMargin);
  engine::ui::Text* text = AddLabel(object, "", kFontSize, palette::kText, engine::ui::TextAlignment::UpperLeft);
  text->raycastTarget = false;
  return text;
}

// The box appears, and the first message prints once it is up; it fades with the erasing text.
void AddClips(engine::Animation& animation, Handle<engine::ui::CanvasGroup> group, Handle<GameObject> box,
              Handle<DialogManager> manager) {
  auto alpha = [group](float a) {
    if (group) group->alpha = a;
  };
  auto scale = [box](float s) {
    if (box) box->rect().localScale = {s, s};
  };
  // Returns a callback for a clip event rather than acting at once. Interactable and
  // blocksRaycasts change together, so a hidden overlay neither reacts to taps nor swallows those
  // meant for the interface below.
  auto touches = [group](bool on) {
    return [group, on] {
      if (!group) return;
      group->interactable = on;
      group->blocksRaycasts = on;
    };
  };
  // The box overshoots slightly: scale 0.6 at the start, 1.04 at 0.21 s (0.3 * 0.7), then 1.0 at
  // 0.3 s. Touches go on at time zero, before the text starts printing at the end.
  animation.AddClip(AnimationClip("DialogAppear", kAppear)
                        .Event(0.0f, touches(true))
                        .Tween(alpha, 0.0f, 1.0f)
                        .Track(scale, {{0.0f, 0.6f}, {kAppear * 0.7f, 1.04f}, {kAppear, 1.0f}})
                        .AtEnd([manager] {
                          if (manager) manager->StartPrintText();
                        }));
  // Touches go off at the first moment of the fade, so taps pass through the overlay for the whole
  // second it is still visible.
  animation.AddClip(AnimationClip("DialogDissappear", kDisappear).Event(0.0f, touches(false)).Tween(alpha, 1.0f, 0.0f));
}

}  // namespace

// The hero's speech box, at the top of the screen while the counters step aside; a tap anywhere
// moves the dialog on.
void AddDialogsLayer(LocationContext& context) {
  GameObject* root = Fill(context.canvas, "Dialog");
  auto* group = root->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;

  GameObject* tapField = Fill(root, "TapField");
  AddImage(tapField, Color{0.02f, 0.01f, 0.06f, 0.25f});
  tapField->AddComponent<engine::ui::Button>()->dimWhenDisabled = false;

  GameObject* box = Node(root, "Box", {0.5f, 1.0f}, {0.0f, -150.0f}, {kBoxWidth, 220.0f});
  // With the pivot on the top edge, a change of height moves only the bottom edge and the box
  // keeps its distance from the top of the screen.
  box->rect().pivot = {0.5f, 1.0f};
  AddImage(box, Color{0.99f, 0.97f, 1.0f, 0.97f}, 44.0f)->raycastTarget = false;
  engine::ui::Text* shown = MessageText(box, "Text");
  shown->color = Color{0.16f, 0.10f, 0.32f, 1.0f};
  // This invisible twin has the same font size and margins as the shown text. DialogBox is given
  // the twin and TextAppear the visible one, so sizing need not depend on how much has been
  // printed.
  engine::ui::Text* measure = MessageText(box, "Measure");
  measure->color = Color::Clear();
  GameObject* hint = Node(box, "TapHint", {1.0f, 0.0f}, {-390.0f, 34.0f}, {740.0f, 44.0f});
  engine::ui::Text* hintText = AddLabel(hint, "Tap to continue", 30.0f, Color{0.45f, 0.38f, 0.62f, 1.0f},
                                        engine::ui::TextAlignment::MiddleRight);
  hintText->raycastTarget = false;
  hint->AddComponent<kestrune::LocaliztedText>()->ID = kestrune::LocalizationTextID::dialogue_Tap;

  auto* dialogBox = root->AddComponent<DialogBox>();
  dialogBox->textComponent = measure;
  dialogBox->dialogBoxRectTransform = box;
  // Works out to -(2 * 56 + 30) = -142, the negated sum of the uneven margins 56 and 86 in
  // MessageText. Change the two places together.
  dialogBox->offSet = -(2.0f * kTextMargin + 30.0f);
  dialogBox->duration = 0.35f;
  root->AddComponent<TextAppear>()->text = shown;
  auto* animation = root->AddComponent<engine::Animation>();
  auto* manager = root->AddComponent<DialogManager>();
  manager->dialogBox = dialogBox;
  manager->dialogs = DialogTable();
  AddClips(*animation, group, box, manager);
}

}  // namespace scenes
