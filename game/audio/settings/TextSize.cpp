/*
 * Sets one global text scale, 1.3 or 1.0, from the saved switch in Start and from later Toggle
 * notices. Disabling stops the listening but leaves the current scale in place.
 */
#include "game/audio/settings/TextSize.h"

#include "engine/ui/Text.h"
#include "game/audio/SettingType.h"
#include "game/audio/settings/Toggle.h"

namespace kestrune {
namespace {

void Apply(bool larger) { engine::ui::SetTextScale(larger ? TextSize::kLargerText : 1.0f); }

}  // namespace

void TextSize::OnEnable() {
  connections_ += Toggle::OnSettingChangeState.Connect([](SettingType type, bool on) {
    if (type == SettingType::LargerText) Apply(on);
  });
}

void TextSize::Start() { Apply(SavedSettingIsOn(SettingType::LargerText)); }

void TextSize::OnDisable() { connections_.Clear(); }

}  // namespace kestrune
