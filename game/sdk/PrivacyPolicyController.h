#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace plumix_sdk {

struct PrivacyPolicyTexts;

// The consent popup: the link opens the policy in the browser, accept stores the consent and tells
// the game.
class PrivacyPolicyController : public engine::Component {
 public:
  // Raised after the player accepted and the consent was stored; the game's loading screen listens.
  static inline engine::StaticEvent<> OnPrivacyAccepted;

  engine::Handle<engine::ui::Button> _linkButton;
  engine::Handle<engine::ui::Button> _acceptButton;
  engine::Handle<engine::ui::Text> _headerText;
  engine::Handle<engine::ui::Text> _descriptionText;
  engine::Handle<engine::ui::Text> _linkText;
  engine::Handle<engine::ui::Text> _acceptButtonText;

  void OnCreate() override;
  void OnDestroy() override;

  void AcceptPrivatePolicy();
  void OpenPrivacyPolicy();
  // Null leaves the texts as they are.
  void SetTexts(const PrivacyPolicyTexts* texts);

 private:
  engine::Connections connections_;
  bool accepted_ = false;
};

}  // namespace plumix_sdk
