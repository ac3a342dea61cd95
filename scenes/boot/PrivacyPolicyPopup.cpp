/*
 * Builds the SDK's consent popup from code and hands the SDK its wording. Registration stores a
 * builder under the template name from the SDK settings, so no popup object exists until that
 * template is instantiated. The builder creates the visuals and plugs them into a
 * PrivacyPolicyController, leaving the texts empty. The wording travels separately, through
 * Plumix, picked by device language at registration time.
 */
#include "scenes/boot/PrivacyPolicyPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EnumNames.h"
#include "game/sdk/Plumix.h"
#include "game/sdk/PrivacyPolicyController.h"
#include "game/text/Languages.h"
#include "scenes/audio/AudioObjects.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace {

// Above the loading screen, which sits above every scene's interface.
constexpr int kPrivacyPopupOrder = 200;
// Body text on the light popup card.
constexpr engine::Color kPopupText{0.24f, 0.19f, 0.36f, 1.0f};
constexpr engine::Color kLinkColour{0.16f, 0.36f, 0.86f, 1.0f};

// With a parent the popup becomes its child; without one it gets a canvas of its own at order 200,
// which keeps it over the loading screen's 100. The controller sits on the root in both cases, and
// that root is what the template returns.
engine::GameObject* BuildPopup(engine::World& world, engine::GameObject* parent) {
  engine::GameObject* root = nullptr;
  if (parent) {
    root = parent->AddChild("PrivacyPopup");
  } else {
    root = MakeCanvas(world.activeScene(), "PrivacyPopup", kPrivacyPopupOrder);
  }
  AddImage(Fill(root, "Dim"), engine::Color{0.0f, 0.0f, 0.0f, 0.55f});
  engine::GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 980.0f});
  AddSprite(panel, "ui/popup");
  auto* controller = root->AddComponent<plumix_sdk::PrivacyPolicyController>();
  controller->_headerText = AddLabel(Node(panel, "Header", {0.5f, 1.0f}, {0.0f, -70.0f}, {820.0f, 110.0f}), "",
                                     56.0f, palette::kText);
  controller->_descriptionText =
      AddLabel(Node(panel, "Description", {0.5f, 0.5f}, {0.0f, 90.0f}, {800.0f, 440.0f}), "", 38.0f, kPopupText);

  engine::GameObject* link = Node(panel, "LinkButton", {0.5f, 0.0f}, {0.0f, 310.0f}, {640.0f, 90.0f});
  // An invisible hit area, so the link reads as a link and not as a second button.
  AddImage(link, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
  controller->_linkButton = link->AddComponent<engine::ui::Button>();
  controller->_linkText = AddLabel(Fill(link, "Text"), "", 42.0f, kLinkColour);

  engine::GameObject* accept = Node(panel, "AcceptButton", {0.5f, 0.0f}, {0.0f, 140.0f}, {520.0f, 140.0f});
  controller->_acceptButton = AddButton(accept, "", "ui/button_green", 56.0f);
  // The button's caption is looked up by the child name "Text"; if no such child exists, the
  // controller's caption field is simply left unset.
  if (engine::GameObject* caption = accept->Find("Text")) {
    controller->_acceptButtonText = caption->GetComponent<engine::ui::Text>();
  }
  // Both buttons get their feedback here because the popup is built on demand, possibly after a
  // scene-wide pass over the buttons has run.
  AddClickFeedback(link);
  AddClickFeedback(accept);
  return root;
}

}  // namespace

void RegisterPrivacyPolicyPopup(engine::World& world) {
  plumix_sdk::PrivacyPolicySettings& settings = plumix_sdk::Plumix::Settings().PrivacyPolicySettings();
  // The builder holds the world by reference, so the world has to outlive the registered template.
  world.resources().RegisterTemplate(settings.popupTemplate,
                                     [&world](engine::GameObject* parent) { return BuildPopup(world, parent); });
  // The popup shows before the game's own language is chosen, so it speaks the device's.
  kestrune::Languages language = kestrune::LanguageForDeviceLanguage(engine::culture().LanguageCode());
  std::string code(kestrune::hc_kestrune_core::EnumNames<kestrune::Languages>::Find(language).value_or("en"));
  auto texts = settings.localizedTexts.find(code);
  // Two lookups, then give up: a language code missing from the table falls back to "en", and if
  // "en" is missing too, the SDK's texts are left untouched.
  if (texts == settings.localizedTexts.end()) texts = settings.localizedTexts.find("en");
  if (texts != settings.localizedTexts.end()) plumix_sdk::Plumix::SetPrivacyPolicyTexts(texts->second);
}

}  // namespace scenes
