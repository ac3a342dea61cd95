/*
 * Opens a popup when the channel button is tapped and sends the player to the configured address.
 * The tap subscription lasts while the component is enabled; the popup's own buttons are connected
 * in Start. Two free functions locate and read the settings file that holds the address.
 */
#include "game/shop/YoutubePopup.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/shop/YoutubeButton.h"

namespace kestrune {

void YoutubePopup::OnEnable() {
  Popup::OnEnable();
  tapped_ = YoutubeButton::OnYoutubeButtonTapped.Connect([this] { OpenPopup(); });
}

void YoutubePopup::OnDisable() {
  Popup::OnDisable();
  tapped_.Disconnect();
}

void YoutubePopup::Start() {
  if (watchURLButton) buttons_ += watchURLButton->onClick.Connect([this] { LoadURL(); });
  if (closeButton) buttons_ += closeButton->onClick.Connect([this] { ClosePopup(); });
}

void YoutubePopup::OpenPopup() {
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOn();
  Popup::OpenPopup();
}

void YoutubePopup::ClosePopup() {
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOff();
  Popup::ClosePopup();
}

void YoutubePopup::LoadURL() {
  // Closing comes first, so the blur is already off when the browser takes over.
  ClosePopup();
  // The opener refuses anything but an http or https address.
  engine::services().browser().Open(_URL);
}

std::string LoadChannelUrl(const std::string& file) {
  std::ifstream in(file);
  // With exceptions turned off, malformed text yields a discarded value and an unopened file a
  // null one; neither is an object, so both end in the error branch below.
  nlohmann::json root = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  // The order matters: the key may be looked up only once the root is known to be an object.
  if (!root.is_object() || !root.contains("channelUrl") || !root["channelUrl"].is_string()) {
    engine::log::Error(file + ": field \"channelUrl\" is missing or not a text; the channel link opens nothing");
    return {};
  }
  return root["channelUrl"].get<std::string>();
}

std::string DefaultChannelSettingsFile() {
  return (std::filesystem::path(TORBEK_SOURCE_DIR) / "assets" / "settings" / "channel.json").string();
}

}  // namespace kestrune
