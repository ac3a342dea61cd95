/*
 * Paints the doll's wearable and held things as vector shapes, one small painter function per
 * picture. Each painter gets a Pen and places its shapes as fractions of the pen's box, with y
 * growing downwards, so one painter serves boxes of different sizes. Shapes cover what was painted
 * before them, which makes the order of calls inside a painter its layering. Painters keep nothing
 * between calls; AddGearArt puts them into a Registry by name, and callers reach them through that
 * map.
 */
#include <cmath>
#include <vector>

#include "backends/sdl/hero/DollArtParts.h"

namespace backends::sdl::hero::art {
namespace {

constexpr Color kDark{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kWood{0.55f, 0.36f, 0.2f, 1.0f};

// Two lenses on a bridge: the frame in the main colour, the glass in the accent.
void Lenses(const Pen& p, float radius, bool round) {
  for (float cx : {0.25f, 0.75f}) {
    // Half sizes, not full ones: in a box 100 wide the lenses are centred at 25 and 75 and reach
    // 20 each way, so they span 5 to 45 and 55 to 95.
    float x = p.X(cx), y = p.Y(0.5f), rx = p.X(0.2f), ry = p.Y(0.42f);
    if (round) {
      p.r.FillEllipse(x, y, rx, ry, Paint::Solid(p.color));
      p.r.FillEllipse(x, y, rx * 0.8f, ry * 0.75f, Paint::Solid(p.accent));
    } else {
      p.r.FillRoundedRect(x - rx, y - ry, rx * 2, ry * 2, radius, Paint::Solid(p.color));
      // The size factors are twice the offsets (1.64 to 0.82, 1.44 to 0.72), which keeps the glass
      // centred in its frame; change them in pairs.
      p.r.FillRoundedRect(x - rx * 0.82f, y - ry * 0.72f, rx * 1.64f, ry * 1.44f, radius * 0.6f, Paint::Solid(p.accent));
    }
  }
  // The bridge runs from 0.44 to 0.56 of the width while the lenses stop at 0.45 and start again
  // at 0.55, so it overlaps both frames slightly and stays clear of the glass, which ends near
  // 0.41.
  p.r.FillRect(p.X(0.44f), p.Y(0.4f), p.X(0.12f), p.Y(0.15f), Paint::Solid(p.color));
}

// The radius is read for square lenses alone, so 0 does here.
void GlassesRound(const Pen& p) { Lenses(p, 0, true); }
void GlassesSquare(const Pen& p) { Lenses(p, p.S(0.15f), false); }

void GlassesShades(const Pen& p) {
  // Painted first, so the glasses hanging from 0.2 cover its lower part; the bar stays visible
  // from 0.15 to 0.2 and between the lenses as their bridge.
  p.r.FillRect(0, p.Y(0.15f), p.w, p.Y(0.16f), Paint::Solid(p.color));
  for (float x : {0.04f, 0.54f}) {
    p.r.FillPolygon({{p.X(x), p.Y(0.2f)}, {p.X(x + 0.42f), p.Y(0.2f)}, {p.X(x + 0.36f), p.Y(0.95f)}, {p.X(x + 0.06f), p.Y(0.95f)}},
                    Paint::Vertical(p.accent, Pen::Shade(p.accent, 0.5f), p.Y(0.2f), p.Y(0.95f)));
  }
}

void GlassesStar(const Pen& p) {
  for (float cx : {0.25f, 0.75f}) {
    std::vector<engine::Vec2> star;
    for (int i = 0; i < 10; ++i) {
      // Ten corners, 36 degrees apart, starting a quarter turn back so that the first points up.
      // Even corners lie on the full radius and odd ones at 0.45 of it; corner 0 lands at the lens
      // centre's x and 0.55 - 0.5 = 0.05 of the height.
      float a = -1.5708f + i * 3.14159f / 5.0f, rad = i % 2 ? 0.45f : 1.0f;
      star.push_back({p.X(cx) + std::cos(a) * p.X(0.24f) * rad, p.Y(0.55f) + std::sin(a) * p.Y(0.5f) * rad});
    }
    p.r.FillPolygon(star, Paint::Solid(p.color));
    p.r.FillCircle(p.X(cx), p.Y(0.58f), p.S(0.26f), Paint::Solid(p.accent));
  }
}

void GlassesVisor(const Pen& p) {
  p.r.FillRoundedRect(0, 0, p.w, p.h, p.S(0.4f), Paint::Solid(p.color));
  // The gradient has to end where the glass does: 0.18 + 0.64 = 0.82. A Shade factor above 1 moves
  // a channel towards white, so 1.3 turns 0.5 into 0.65.
  p.r.FillRoundedRect(p.X(0.05f), p.Y(0.18f), p.X(0.9f), p.Y(0.64f), p.S(0.3f),
                      Paint::Vertical(Pen::Shade(p.accent, 1.3f), p.accent, p.Y(0.18f), p.Y(0.82f)));
}

void Watch(const Pen& p) {
  p.r.FillRect(0, p.Y(0.25f), p.w, p.Y(0.5f), Paint::Solid(p.color));
  // S measures by the shorter side, so the dial fits the box and stays a circle when the box is
  // not square.
  p.r.FillCircle(p.X(0.5f), p.Y(0.5f), p.S(0.48f), Paint::Solid(Pen::Shade(p.color, 1.3f)));
  p.r.FillCircle(p.X(0.5f), p.Y(0.5f), p.S(0.36f), Paint::Solid(p.accent));
}

void SmartWatch(const Pen& p) {
  p.r.FillRect(0, p.Y(0.25f), p.w, p.Y(0.5f), Paint::Solid(p.color));
  p.r.FillRoundedRect(p.X(0.15f), 0, p.X(0.7f), p.h, p.S(0.15f), Paint::Solid(kDark));
  p.r.FillRoundedRect(p.X(0.24f), p.Y(0.14f), p.X(0.52f), p.Y(0.72f), p.S(0.1f), Paint::Solid(p.accent));
}

// Held weapons stand upright in their box, the grip at the bottom.
void Handle(const Pen& p, float top, Color c) {
  // The height is what remains below `top`, so the handle ends at the bottom of the box whatever
  // `top` is. Lit spreads its gradient over the whole box, so a short handle shows just the darker
  // end of it.
  p.r.FillRoundedRect(p.X(0.42f), p.Y(top), p.X(0.16f), p.Y(1.0f - top), p.S(0.06f), p.Lit(c));
}

void Stick(const Pen& p) {
  p.r.FillLine({p.X(0.5f), p.Y(1.0f)}, {p.X(0.45f), p.Y(0.0f)}, p.X(0.18f), Paint::Solid(p.accent));
  p.r.FillLine({p.X(0.47f), p.Y(0.35f)}, {p.X(0.8f), p.Y(0.2f)}, p.X(0.1f), Paint::Solid(p.accent));
  p.r.FillCircle(p.X(0.82f), p.Y(0.18f), p.X(0.12f), Paint::Solid(p.color));
}

void Knife(const Pen& p) {
  Handle(p, 0.55f, p.accent);
  // The blade's foot at 0.57 lies below the handle's top at 0.55, so the two overlap and no gap
  // shows.
  p.r.FillPolygon({{p.X(0.36f), p.Y(0.57f)}, {p.X(0.64f), p.Y(0.57f)}, {p.X(0.6f), p.Y(0.12f)}, {p.X(0.5f), p.Y(0.0f)}, {p.X(0.38f), p.Y(0.12f)}},
                  p.Lit(p.color));
}

void Hatchet(const Pen& p) {
  Handle(p, 0.05f, p.accent);
  p.r.FillPolygon({{p.X(0.5f), p.Y(0.05f)}, {p.X(1.0f), p.Y(0.0f)}, {p.X(0.95f), p.Y(0.3f)}, {p.X(0.5f), p.Y(0.24f)}}, p.Lit(p.color));
}

void Axe(const Pen& p) {
  Handle(p, 0.02f, p.accent);
  std::vector<engine::Vec2> blade{{p.X(0.55f), p.Y(0.06f)}};
  for (int i = 0; i <= 8; ++i) {
    // The cutting edge is an arc of nine points from -0.9 to 0.9 radians: the first falls near
    // (0.87, 0.04) and the last near (0.87, 0.36). The points before and after the loop tie it to
    // the handle.
    float a = -0.9f + 1.8f * i / 8.0f;
    blade.push_back({p.X(0.62f) + std::cos(a) * p.X(0.4f), p.Y(0.2f) + std::sin(a) * p.Y(0.2f)});
  }
  blade.push_back({p.X(0.55f), p.Y(0.3f)});
  // The gradient is squeezed into the top 0.4 of the box, where the blade is; over the full height
  // the blade would show little but its light end.
  p.r.FillPolygon(blade, p.Lit(p.color, 0.0f, 0.4f));
}

void DoubleAxe(const Pen& p) {
  Handle(p, 0.02f, p.accent);
  // `side` mirrors the cosine term alone, so both blades share their heights and meet on the
  // handle's middle line at 0.5.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<engine::Vec2> blade{{p.X(0.5f), p.Y(0.06f)}};
    for (int i = 0; i <= 8; ++i) {
      float a = -0.9f + 1.8f * i / 8.0f;
      blade.push_back({p.X(0.5f) + side * std::cos(a) * p.X(0.5f), p.Y(0.2f) + std::sin(a) * p.Y(0.19f)});
    }
    blade.push_back({p.X(0.5f), p.Y(0.32f)});
    p.r.FillPolygon(blade, p.Lit(p.color, 0.0f, 0.4f));
  }
}

void Sword(const Pen& p) {
  Handle(p, 0.78f, p.accent);
  // The guard spans 0.74 to 0.79, across both the handle's top at 0.78 and the blade's foot at
  // 0.75, and so hides the joint.
  p.r.FillRect(p.X(0.15f), p.Y(0.74f), p.X(0.7f), p.Y(0.05f), Paint::Solid(p.accent));
  p.r.FillPolygon({{p.X(0.38f), p.Y(0.75f)}, {p.X(0.62f), p.Y(0.75f)}, {p.X(0.62f), p.Y(0.1f)}, {p.X(0.5f), p.Y(0.0f)}, {p.X(0.38f), p.Y(0.1f)}},
                  p.Lit(p.color));
}

// A voxel pickaxe: a stepped head in the main colour on a wooden handle.
void Pickaxe(const Pen& p) {
  // Cells are measured by the width in both directions, which keeps them square; the box height
  // moves just the starting offsets.
  float cell = p.w / 8.0f;
  // Each piece is 1.15 cells tall but the step is 1.1, so neighbours overlap and the handle has no
  // seams.
  for (int i = 0; i < 8; ++i) p.r.FillRect(p.X(0.44f), p.Y(0.1f) + i * cell * 1.1f, cell, cell * 1.15f, Paint::Solid(Pen::Shade(kWood, i % 2 ? 0.9f : 1.05f)));
  static const int kHead[][2] = {{1, 2}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 1}, {7, 2}, {0, 3}};
  for (const auto& c : kHead) {
    // The extra half pixel closes hairlines between neighbouring cells.
    p.r.FillRect(c[0] * cell, p.Y(0.02f) + c[1] * cell, cell + 0.5f, cell + 0.5f,
                 Paint::Solid(Pen::Shade(p.color, c[0] % 2 ? 1.1f : 0.92f)));
  }
  // Columns 3 and 4 of row 1, painted last to cover the handle where it passes behind the head:
  // with cells of 10 the band runs from 30 to 50 and the handle from 35.2 to 45.2.
  p.r.FillRect(3 * cell, p.Y(0.02f) + cell, 2 * cell, cell, Paint::Solid(p.accent));
}

void Stubble(const Pen& p) {
  for (int i = 0; i < 60; ++i) {
    // Noise depends on its arguments alone, so the dots sit in the same places at every bake and
    // size.
    float x = 0.12f + 0.76f * Noise(i, 3, 11), y = 0.3f + 0.6f * Noise(i, 4, 11);
    // Keeps the area around the mouth bare. Skipped dots are not replaced, so fewer than 60 may be
    // painted.
    if (std::abs(x - 0.5f) < 0.18f && y < 0.55f) continue;
    p.r.FillCircle(p.X(x), p.Y(y), p.S(0.03f), Paint::Solid(p.color.WithAlpha(0.7f)));
  }
}

// A beard around the mouth, `length` of the box deep; the accent colour streaks it.
void BeardShape(const Pen& p, float length, bool braid) {
  // The outline goes down the left sideburn, along the upper lip edge and up the right one; the
  // loop then closes it from right to left along the chin. The lowest point is 0.25 + length, so a
  // length above 0.75 would leave the box.
  std::vector<engine::Vec2> shape{{p.X(0.02f), p.Y(0.0f)}, {p.X(0.16f), p.Y(0.0f)}, {p.X(0.24f), p.Y(0.32f)},
                                  {p.X(0.76f), p.Y(0.32f)}, {p.X(0.84f), p.Y(0.0f)}, {p.X(0.98f), p.Y(0.0f)}};
  for (int i = 0; i <= 10; ++i) {
    float a = static_cast<float>(i) / 10.0f * 3.14159f;
    shape.push_back({p.X(0.5f + 0.48f * std::cos(a)), p.Y(0.25f + length * std::sin(a))});
  }
  p.r.FillPolygon(shape, p.Lit(p.color));
  p.r.FillEllipse(p.X(0.5f), p.Y(0.38f), p.X(0.16f), p.Y(0.06f), Paint::Solid(Color{0.45f, 0.1f, 0.12f, 1}));
  for (float x : {0.3f, 0.5f, 0.7f}) {
    p.r.FillLine({p.X(x), p.Y(0.5f)}, {p.X(x), p.Y(0.2f + length * 0.9f)}, p.S(0.03f), Paint::Solid(p.accent.WithAlpha(0.5f)));
  }
  if (braid) {
    // Four beads follow the chin downwards; with length 0.42 they are centred at 0.72, 0.80, 0.88
    // and 0.96.
    for (int i = 0; i < 4; ++i) p.r.FillCircle(p.X(0.5f), p.Y(0.3f + length + 0.08f * i), p.S(0.09f), p.Lit(p.color));
    p.r.FillCircle(p.X(0.5f), p.Y(0.3f + length + 0.34f), p.S(0.07f), Paint::Solid(p.accent));
  }
}

void BeardShort(const Pen& p) { BeardShape(p, 0.3f, false); }
void BeardFull(const Pen& p) { BeardShape(p, 0.5f, false); }
void BeardLong(const Pen& p) { BeardShape(p, 0.72f, false); }
void BeardBraid(const Pen& p) { BeardShape(p, 0.42f, true); }

void Cap(const Pen& p) {
  // The ellipse reaches from 0.05 to 1.45 of the height, so the box holds its dome and not its
  // lower curve.
  p.r.FillEllipse(p.X(0.5f), p.Y(0.75f), p.X(0.42f), p.Y(0.7f), p.Lit(p.color));
  p.r.FillRoundedRect(p.X(0.5f), p.Y(0.72f), p.X(0.5f), p.Y(0.2f), p.S(0.1f), Paint::Solid(p.accent));
  p.r.FillCircle(p.X(0.5f), p.Y(0.08f), p.S(0.08f), Paint::Solid(p.accent));
}

void Beanie(const Pen& p) {
  p.r.FillEllipse(p.X(0.5f), p.Y(0.78f), p.X(0.46f), p.Y(0.72f), p.Lit(p.color));
  p.r.FillRoundedRect(p.X(0.02f), p.Y(0.62f), p.X(0.96f), p.Y(0.32f), p.S(0.12f), Paint::Solid(p.accent));
  p.r.FillCircle(p.X(0.5f), p.Y(0.1f), p.S(0.14f), Paint::Solid(p.accent));
}

void Cowboy(const Pen& p) {
  p.r.FillEllipse(p.X(0.5f), p.Y(0.8f), p.X(0.5f), p.Y(0.16f), p.Lit(p.color));
  // Painted over the brim, so the crown of the hat seems to rise out of it; the band follows to
  // lie on the crown.
  p.r.FillRoundedRect(p.X(0.24f), p.Y(0.1f), p.X(0.52f), p.Y(0.72f), p.S(0.2f), p.Lit(p.color));
  p.r.FillRect(p.X(0.24f), p.Y(0.6f), p.X(0.52f), p.Y(0.12f), Paint::Solid(p.accent));
}

void Ushanka(const Pen& p) {
  // The flaps come first so that the dome and the fur band cover their upper ends.
  p.r.FillRoundedRect(p.X(0.04f), p.Y(0.25f), p.X(0.18f), p.Y(0.75f), p.S(0.1f), Paint::Solid(p.accent));
  p.r.FillRoundedRect(p.X(0.78f), p.Y(0.25f), p.X(0.18f), p.Y(0.75f), p.S(0.1f), Paint::Solid(p.accent));
  p.r.FillEllipse(p.X(0.5f), p.Y(0.5f), p.X(0.44f), p.Y(0.48f), p.Lit(p.color));
  p.r.FillRoundedRect(p.X(0.02f), p.Y(0.5f), p.X(0.96f), p.Y(0.3f), p.S(0.15f), Paint::Solid(p.accent));
}

void Viking(const Pen& p) {
  for (float side : {-1.0f, 1.0f}) {
    // The left horn leans from 0.16 out to 0, the right one from 0.84 to 1. The dome painted
    // afterwards covers the inner part of their roots.
    float base = 0.5f + side * 0.34f, tip = 0.5f + side * 0.5f;
    p.r.FillPolygon({{p.X(base - 0.07f), p.Y(0.65f)}, {p.X(base + 0.07f), p.Y(0.55f)}, {p.X(tip), p.Y(0.0f)}},
                    Paint::Solid(p.accent));
  }
  p.r.FillEllipse(p.X(0.5f), p.Y(0.85f), p.X(0.4f), p.Y(0.62f), p.Lit(p.color));
  p.r.FillRect(p.X(0.1f), p.Y(0.8f), p.X(0.8f), p.Y(0.12f), Paint::Solid(Pen::Shade(p.color, 0.7f)));
}

void Headband(const Pen& p) {
  p.r.FillRoundedRect(0, p.Y(0.55f), p.w, p.Y(0.3f), p.S(0.1f), p.Lit(p.color));
  p.r.FillRect(0, p.Y(0.65f), p.w, p.Y(0.08f), Paint::Solid(p.accent));
}

void Crown(const Pen& p) {
  p.r.FillPolygon({{p.X(0.15f), p.Y(1.0f)}, {p.X(0.15f), p.Y(0.3f)}, {p.X(0.32f), p.Y(0.6f)}, {p.X(0.5f), p.Y(0.15f)},
                   {p.X(0.68f), p.Y(0.6f)}, {p.X(0.85f), p.Y(0.3f)}, {p.X(0.85f), p.Y(1.0f)}},
                  p.Lit(p.color));
  p.r.FillCircle(p.X(0.5f), p.Y(0.75f), p.S(0.12f), Paint::Solid(p.accent));
}

// A voxel helmet with the face left open.
void BlockHelmet(const Pen& p) {
  // Blocks takes plain box units, not fractions, hence the factors of w and h. The two cheek
  // pieces below are 0.16 wide each and leave 0.16 to 0.84 open for the face.
  Blocks(p, 0, 0, p.w, p.h * 0.45f, 8, 12, p.color);
  Blocks(p, 0, p.h * 0.45f, p.w * 0.16f, p.h * 0.5f, 1, 13, p.color);
  Blocks(p, p.w * 0.84f, p.h * 0.45f, p.w * 0.16f, p.h * 0.5f, 1, 14, p.color);
  p.r.FillRect(0, p.Y(0.4f), p.w, p.Y(0.05f), Paint::Solid(p.accent));
}

void Phone(const Pen& p) {
  p.r.FillRoundedRect(0, 0, p.w, p.h, p.S(0.18f), Paint::Solid(kDark));
  p.r.FillRoundedRect(p.X(0.12f), p.Y(0.08f), p.X(0.76f), p.Y(0.84f), p.S(0.1f),
                      Paint::Vertical(Pen::Shade(p.accent, 1.3f), p.accent, p.Y(0.08f), p.Y(0.92f)));
}

void Dumbbell(const Pen& p) {
  p.r.FillRect(p.X(0.1f), p.Y(0.42f), p.X(0.8f), p.Y(0.16f), Paint::Solid(p.accent));
  for (float x : {0.0f, 0.12f, 0.76f, 0.88f}) {
    // Comparing floats with == holds here because x comes from the very same literals. The outer
    // plates are 0.7 high from 0.15 and the inner ones full height, so all are centred on the bar
    // at 0.5.
    p.r.FillRoundedRect(p.X(x), p.Y(x == 0.0f || x == 0.88f ? 0.15f : 0.0f), p.X(0.12f),
                        p.Y(x == 0.0f || x == 0.88f ? 0.7f : 1.0f), p.S(0.1f), p.Lit(p.color));
  }
}

}  // namespace

// A Registry holds plain function pointers, so shapes that need settings, such as Lenses and
// BeardShape, go in through small wrappers. Assigning by key replaces an entry of the same name
// and leaves the others alone.
void AddGearArt(Registry& r) {
  r["glasses/round"] = GlassesRound;
  r["glasses/square"] = GlassesSquare;
  r["glasses/shades"] = GlassesShades;
  r["glasses/star"] = GlassesStar;
  r["glasses/visor"] = GlassesVisor;
  r["watch/band"] = Watch;
  r["watch/smart"] = SmartWatch;
  r["weapon/stick"] = Stick;
  r["weapon/knife"] = Knife;
  r["weapon/hatchet"] = Hatchet;
  r["weapon/axe"] = Axe;
  r["weapon/double_axe"] = DoubleAxe;
  r["weapon/sword"] = Sword;
  r["weapon/pickaxe"] = Pickaxe;
  r["beard/stubble"] = Stubble;
  r["beard/short"] = BeardShort;
  r["beard/full"] = BeardFull;
  r["beard/long"] = BeardLong;
  r["beard/braid"] = BeardBraid;
  r["hat/cap"] = Cap;
  r["hat/beanie"] = Beanie;
  r["hat/cowboy"] = Cowboy;
  r["hat/ushanka"] = Ushanka;
  r["hat/viking"] = Viking;
  r["hat/headband"] = Headband;
  r["hat/crown"] = Crown;
  r["helmet/block"] = BlockHelmet;
  r["phone"] = Phone;
  r["dumbbell"] = Dumbbell;
}

}  // namespace backends::sdl::hero::art
