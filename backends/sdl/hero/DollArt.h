#pragma once
#include <string_view>

#include "backends/sdl/PngFile.h"
#include "engine/anim/Color.h"

namespace backends::sdl::hero {

// The drawings a paper-doll attachment can name in its `art` field, painted in code to fill a
// picture of any size: the top of the picture is the attachment box's +y side. `color` is the main
// colour and `accent` the second one (trim, print, blade, lenses). Names are "<kind>/<style>", such
// as "torso/hoodie", "hat/cowboy" or "weapon/pickaxe"; an unknown name paints a plain rounded panel
// in the two colours, so new data shows up before it has its own drawing.
void PaintPart(RgbaImage& image, std::string_view art, engine::Color color, engine::Color accent);
bool KnowsArt(std::string_view art);

}  // namespace backends::sdl::hero
