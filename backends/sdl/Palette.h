#pragma once
#include <string_view>

#include "engine/anim/Color.h"

namespace backends::sdl {

// The colours of one place: its backdrop and the accents that go with it.
struct Palette {
  engine::Color skyTop;
  engine::Color skyBottom;
  engine::Color ground;
  engine::Color groundDark;
  engine::Color accent;
  engine::Color accentDark;
  engine::Color detail;
};

// "House", "Forest", "Gym", "Minecraft", "Boot" or "Map" (any case); the boot colours otherwise.
const Palette& PaletteFor(std::string_view place);

}  // namespace backends::sdl
