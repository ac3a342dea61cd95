#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/flow/popups/Popup.h"

namespace kestrune {

// Invites the player to the hero's channel and opens its address in the browser.
class YoutubePopup : public Popup {
 public:
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::ui::Button> watchURLButton;
  // The channel's address, from the settings (assets/settings/channel.json).
  std::string _URL;

  void LoadURL();
  void OpenPopup() override;
  void ClosePopup() override;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::ScopedConnection tapped_;
  engine::Connections buttons_;
};

// The channel's address from a settings file; empty and a logged error when it cannot be read.
std::string LoadChannelUrl(const std::string& file);
// assets/settings/channel.json of the source tree.
std::string DefaultChannelSettingsFile();

}  // namespace kestrune
