#pragma once
#include <filesystem>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/text/LocalizationTextID.h"

namespace kestrune {

// The whole save as one text code, in and out of the game. Export puts the code on the clipboard
// and in torbek-save.txt in the data folder. Import takes a code from the clipboard, else from that
// file, or from a file dropped on the window; a sound code replaces the save once the current one is
// backed up, and the game starts over from it. A refused code changes nothing. Each outcome is told
// in the status text and in the bottom line.
class SaveTransfer final : public engine::Component {
 public:
  // Designer: the two buttons and the line under them.
  engine::Handle<engine::ui::Button> exportButton;
  engine::Handle<engine::ui::Button> importButton;
  engine::Handle<engine::ui::Text> status;

  void Export();
  void Import();
  void ImportFile(const std::filesystem::path& file);
  // `from` names where the code came from, for the log.
  void ImportCode(std::string_view code, std::string_view from = "the clipboard");

  // What the player was last told; None before anything was done.
  LocalizationTextID outcome() const { return outcome_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tell(LocalizationTextID id);

  LocalizationTextID outcome_ = LocalizationTextID::None;
  engine::Connections connections_;
};

}  // namespace kestrune
