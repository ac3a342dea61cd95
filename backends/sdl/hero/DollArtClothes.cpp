/*
 * Painters for tops, sleeves, legwear, belts, footwear and wristbands. Most tops fill a shared
 * torso outline and then lay details over it, while the blocky styles tile their area with Blocks.
 * The main colour is usually the cloth and the accent the trim, but some painters use the accent
 * for what shows beneath the garment. AddClothesArt puts them in the registry under the names that
 * outfit data uses.
 */
#include <cmath>
#include <vector>

#include "backends/sdl/hero/DollArtParts.h"

namespace backends::sdl::hero::art {
namespace {

constexpr Color kWhite{0.97f, 0.97f, 0.97f, 1.0f};

// Shoulders to waist, a little narrower at the waist.
std::vector<engine::Vec2> TorsoShape(const Pen& p) {
  // Starts from the left shoulder and goes round clockwise. The width shrinks from 1.0 at y 0.14
  // to 0.86 at the waist. Jacket and Vest repeat some of these numbers, so a change here must be
  // matched there.
  return {{p.X(0.0f), p.Y(0.14f)}, {p.X(0.1f), p.Y(0.0f)}, {p.X(0.9f), p.Y(0.0f)}, {p.X(1.0f), p.Y(0.14f)},
          {p.X(0.93f), p.Y(1.0f)}, {p.X(0.07f), p.Y(1.0f)}};
}

// Centred on the top edge, so only the lower half of the ellipse shows, as a neckline 0.09 deep.
void Collar(const Pen& p, Color c) { p.r.FillEllipse(p.X(0.5f), p.Y(0.0f), p.X(0.16f), p.Y(0.09f), Paint::Solid(c)); }

void Buttons(const Pen& p, float x, Color c) {
  for (float y : {0.3f, 0.5f, 0.7f, 0.88f}) p.r.FillCircle(p.X(x), p.Y(y), p.S(0.035f), Paint::Solid(c));
}

void Tee(const Pen& p) {
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.color));
  Collar(p, Pen::Shade(p.color, 0.75f));
  // The channel's play button as the print.
  float cx = p.X(0.5f), cy = p.Y(0.45f), s = p.S(0.17f);
  p.r.FillRoundedRect(cx - s * 1.2f, cy - s * 0.85f, s * 2.4f, s * 1.7f, s * 0.4f, Paint::Solid(p.accent));
  p.r.FillPolygon({{cx - s * 0.35f, cy - s * 0.5f}, {cx - s * 0.35f, cy + s * 0.5f}, {cx + s * 0.55f, cy}}, Paint::Solid(kWhite));
}

void Hoodie(const Pen& p) {
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.color));
  p.r.FillRoundedRect(p.X(0.22f), p.Y(0.62f), p.X(0.56f), p.Y(0.26f), p.S(0.08f), Paint::Solid(Pen::Shade(p.color, 0.85f)));
  p.r.FillEllipse(p.X(0.5f), p.Y(0.02f), p.X(0.3f), p.Y(0.12f), Paint::Solid(Pen::Shade(p.color, 0.8f)));
  // The cords start at y 0.1, above the hood's lower edge at 0.14, and are drawn last so that they
  // seem to come out of it.
  p.r.FillLine({p.X(0.42f), p.Y(0.1f)}, {p.X(0.4f), p.Y(0.42f)}, p.S(0.04f), Paint::Solid(p.accent));
  p.r.FillLine({p.X(0.58f), p.Y(0.1f)}, {p.X(0.6f), p.Y(0.42f)}, p.S(0.04f), Paint::Solid(p.accent));
}

void Jacket(const Pen& p) {
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.color));
  // The shirt shows as an accent strip that narrows from 0.28 at the neck to 0.2 at the waist. The
  // lapels follow, each sharing a top corner with the strip.
  p.r.FillPolygon({{p.X(0.36f), p.Y(0.0f)}, {p.X(0.64f), p.Y(0.0f)}, {p.X(0.6f), p.Y(1.0f)}, {p.X(0.4f), p.Y(1.0f)}}, p.Lit(p.accent));
  Paint lapel = Paint::Solid(Pen::Shade(p.color, 0.78f));
  p.r.FillPolygon({{p.X(0.36f), p.Y(0.0f)}, {p.X(0.24f), p.Y(0.05f)}, {p.X(0.4f), p.Y(0.42f)}}, lapel);
  p.r.FillPolygon({{p.X(0.64f), p.Y(0.0f)}, {p.X(0.76f), p.Y(0.05f)}, {p.X(0.6f), p.Y(0.42f)}}, lapel);
  p.r.FillRect(p.X(0.12f), p.Y(0.55f), p.X(0.16f), p.Y(0.03f), lapel);
  p.r.FillRect(p.X(0.72f), p.Y(0.55f), p.X(0.16f), p.Y(0.03f), lapel);
}

void Suit(const Pen& p) {
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.color));
  // Jacket, shirt wedge and tie go on in that order, each covering part of the one before.
  p.r.FillPolygon({{p.X(0.34f), p.Y(0.0f)}, {p.X(0.66f), p.Y(0.0f)}, {p.X(0.5f), p.Y(0.55f)}}, Paint::Solid(kWhite));
  p.r.FillPolygon({{p.X(0.46f), p.Y(0.04f)}, {p.X(0.54f), p.Y(0.04f)}, {p.X(0.56f), p.Y(0.42f)}, {p.X(0.5f), p.Y(0.52f)},
                   {p.X(0.44f), p.Y(0.42f)}},
                  Paint::Solid(p.accent));
  Buttons(p, 0.5f, Pen::Shade(p.color, 0.6f));
}

void Flannel(const Pen& p) {
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.color));
  Paint stripe = Paint::Solid(p.accent.WithAlpha(0.55f));
  // Each step adds one horizontal and one vertical stripe. The paint is translucent, so the accent
  // is stronger where stripes cross, which gives the woven look.
  for (float f = 0.12f; f < 1.0f; f += 0.22f) {
    p.r.FillRect(p.X(0.04f), p.Y(f), p.X(0.92f), p.Y(0.05f), stripe);
    p.r.FillRect(p.X(f * 0.92f + 0.02f), p.Y(0.02f), p.X(0.05f), p.Y(0.96f), stripe);
  }
  Collar(p, Pen::Shade(p.color, 0.7f));
  Buttons(p, 0.5f, Pen::Shade(p.accent, 0.7f));
}

void Parka(const Pen& p) {
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.color));
  // Quilting seams at y 0.25, 0.43, 0.61, 0.79 and 0.97.
  for (float f = 0.25f; f < 1.0f; f += 0.18f) {
    p.r.FillRect(p.X(0.06f), p.Y(f), p.X(0.88f), p.Y(0.02f), Paint::Solid(Pen::Shade(p.color, 0.8f)));
  }
  p.r.FillRect(p.X(0.48f), p.Y(0.05f), p.X(0.04f), p.Y(0.93f), Paint::Solid(Pen::Shade(p.color, 0.7f)));
  // A fur collar in the accent colour.
  for (int i = 0; i < 9; ++i) {
    // The collar sags at its ends: y is 0.05 for the middle tuft (i = 4) and 0.05 + 0.04 * 4 * 0.3
    // = 0.098 for the outer two. Alternating shades keep the tufts distinct.
    p.r.FillCircle(p.X(0.14f + 0.09f * i), p.Y(0.05f + 0.04f * std::abs(i - 4) * 0.3f), p.S(0.1f),
                   Paint::Solid(Pen::Shade(p.accent, i % 2 ? 1.06f : 0.95f)));
  }
}

void Vest(const Pen& p) {
  // The whole torso is first filled with the accent as the shirt. The two fur panels then leave it
  // visible between them, 0.32 wide at the top and 0.24 at the bottom.
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.accent));
  Paint fur = p.Lit(p.color);
  p.r.FillPolygon({{p.X(0.0f), p.Y(0.14f)}, {p.X(0.1f), p.Y(0.0f)}, {p.X(0.34f), p.Y(0.0f)}, {p.X(0.38f), p.Y(1.0f)},
                   {p.X(0.07f), p.Y(1.0f)}},
                  fur);
  p.r.FillPolygon({{p.X(1.0f), p.Y(0.14f)}, {p.X(0.9f), p.Y(0.0f)}, {p.X(0.66f), p.Y(0.0f)}, {p.X(0.62f), p.Y(1.0f)},
                   {p.X(0.93f), p.Y(1.0f)}},
                  fur);
  for (int i = 0; i < 14; ++i) {
    // The first seven tufts trim the left panel's edge and the other seven the right one's. After
    // the 1.4 factor they run from y 0.056 down to 0.644.
    float x = i < 7 ? 0.36f : 0.64f, y = 0.07f * static_cast<float>(i % 7) + 0.04f;
    p.r.FillCircle(p.X(x), p.Y(y * 1.4f), p.S(0.05f), Paint::Solid(Pen::Shade(p.color, 1.15f)));
  }
}

void Cloak(const Pen& p) {
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.color));
  for (int i = 0; i < 40; ++i) {
    // x and y use different second arguments, 1 and 2; with the same one they would rise together
    // and the flecks would fall on a slanting line.
    float x = 0.08f + 0.84f * Noise(i, 1, 7), y = 0.1f + 0.85f * Noise(i, 2, 7);
    p.r.FillLine({p.X(x), p.Y(y)}, {p.X(x + 0.03f), p.Y(y + 0.08f)}, p.S(0.03f), Paint::Solid(Pen::Shade(p.color, 0.78f)));
  }
  // The lighter shoulder band covers the flecks near the top, and the clasp goes over its lower
  // edge.
  p.r.FillEllipse(p.X(0.5f), p.Y(0.06f), p.X(0.44f), p.Y(0.1f), Paint::Solid(Pen::Shade(p.color, 1.2f)));
  p.r.FillCircle(p.X(0.5f), p.Y(0.16f), p.S(0.07f), Paint::Solid(p.accent));
}

void Tank(const Pen& p) {
  // The accent is the skin here. The shirt on top leaves it bare at the neckline, which dips to y
  // 0.18 between the straps, and at the arm openings.
  p.r.FillPolygon(TorsoShape(p), p.Lit(p.accent));
  p.r.FillPolygon({{p.X(0.2f), p.Y(0.0f)}, {p.X(0.34f), p.Y(0.0f)}, {p.X(0.4f), p.Y(0.18f)}, {p.X(0.6f), p.Y(0.18f)},
                   {p.X(0.66f), p.Y(0.0f)}, {p.X(0.8f), p.Y(0.0f)}, {p.X(0.9f), p.Y(0.32f)}, {p.X(0.93f), p.Y(1.0f)},
                   {p.X(0.07f), p.Y(1.0f)}, {p.X(0.1f), p.Y(0.32f)}},
                  p.Lit(p.color));
  p.r.FillRect(p.X(0.3f), p.Y(0.5f), p.X(0.4f), p.Y(0.06f), Paint::Solid(Pen::Shade(p.color, 1.25f)));
}

void BlockShirt(const Pen& p) {
  // Both calls use 8 columns over the same width, so the cells of the accent hem line up with
  // those above. The different seeds keep the shade pattern from repeating.
  Blocks(p, 0, 0, p.w, p.h * 0.8f, 8, 3, p.color);
  Blocks(p, 0, p.h * 0.8f, p.w, p.h * 0.2f, 8, 4, p.accent);
}

void Armor(const Pen& p) {
  Blocks(p, 0, 0, p.w, p.h, 8, 5, p.color);
  Paint rim = Paint::Solid(p.accent);
  float t = p.S(0.07f);
  // The rims are painted after the blocks, which would otherwise cover them.
  p.r.FillRect(0, 0, p.w, t, rim);
  p.r.FillRect(0, p.h - t, p.w, t, rim);
  p.r.FillRect(p.X(0.48f), 0, p.X(0.04f), p.h, Paint::Solid(Pen::Shade(p.color, 0.75f)));
}

void Sleeve(const Pen& p) {
  p.r.FillRoundedRect(0, 0, p.w, p.h, p.X(0.45f), p.Lit(p.color));
  p.r.FillRect(p.X(0.05f), p.Y(0.84f), p.X(0.9f), p.Y(0.12f), Paint::Solid(p.accent));
}

// Serves both arms and legs.
void BlockLimb(const Pen& p) { Blocks(p, 0, 0, p.w, p.h, 4, 6, p.color); }

void ArmorLimb(const Pen& p) {
  Blocks(p, 0, 0, p.w, p.h, 4, 8, p.color);
  p.r.FillRect(0, 0, p.w, p.S(0.2f), Paint::Solid(p.accent));
}

void Pants(const Pen& p) {
  p.r.FillRoundedRect(0, 0, p.w, p.h, p.X(0.3f), p.Lit(p.color));
  p.r.FillLine({p.X(0.72f), p.Y(0.04f)}, {p.X(0.72f), p.Y(0.96f)}, p.S(0.06f), Paint::Solid(p.accent.WithAlpha(0.6f)));
}

// Shorts over the thigh; the bare knee below them is the accent colour.
void Shorts(const Pen& p) {
  // The leg is painted at full height first, then the shorts cover it down to 0.55. The hem
  // stripe, from 0.46 to 0.51, stays on the cloth.
  p.r.FillRoundedRect(p.X(0.04f), 0, p.X(0.92f), p.h, p.X(0.45f), p.Lit(p.accent));
  p.r.FillRoundedRect(0, 0, p.w, p.h * 0.55f, p.X(0.2f), p.Lit(p.color));
  p.r.FillRect(p.X(0.1f), p.Y(0.46f), p.X(0.8f), p.Y(0.05f), Paint::Solid(Pen::Shade(p.color, 1.4f)));
}

void Waist(const Pen& p) {
  p.r.FillRoundedRect(0, 0, p.w, p.h, p.S(0.25f), p.Lit(p.color));
  p.r.FillRect(0, 0, p.w, p.Y(0.3f), Paint::Solid(Pen::Shade(p.accent, 0.9f)));
  // The buckle has its own fixed colour, whatever the outfit, and ends at 0.32, slightly below the
  // belt's 0.3.
  p.r.FillRoundedRect(p.X(0.43f), 0, p.X(0.14f), p.Y(0.32f), p.S(0.05f), Paint::Solid(Color{0.85f, 0.75f, 0.35f, 1}));
}

void Belt(const Pen& p) {
  // The strap fills only the middle 0.6 of the height, so the full-height buckle stands out above
  // and below it.
  p.r.FillRoundedRect(0, p.Y(0.2f), p.w, p.Y(0.6f), p.S(0.1f), p.Lit(p.color));
  p.r.FillRoundedRect(p.X(0.36f), 0, p.X(0.28f), p.h, p.S(0.15f), p.Lit(p.accent));
}

void ChampionBelt(const Pen& p) {
  p.r.FillRoundedRect(0, p.Y(0.15f), p.w, p.Y(0.7f), p.S(0.1f), p.Lit(p.color));
  // The plate spans the full height and hides the middle of the strap; the lighter disc then sits
  // on the plate.
  p.r.FillEllipse(p.X(0.5f), p.Y(0.5f), p.X(0.24f), p.Y(0.5f), p.Lit(p.accent));
  p.r.FillCircle(p.X(0.5f), p.Y(0.5f), p.S(0.22f), Paint::Solid(Pen::Shade(p.accent, 1.3f)));
}

void Sneaker(const Pen& p) {
  // The shoe is two overlapping boxes: the ankle part stops at 0.7 of the width and the lower one
  // runs the full width, which leaves the toe pointing to +x. The sole goes over both.
  p.r.FillRoundedRect(0, 0, p.X(0.7f), p.h, p.S(0.4f), p.Lit(p.color));
  p.r.FillRoundedRect(0, p.Y(0.3f), p.w, p.Y(0.7f), p.S(0.35f), p.Lit(p.color));
  p.r.FillRoundedRect(0, p.Y(0.72f), p.w, p.Y(0.28f), p.S(0.14f), Paint::Solid(p.accent));
  for (float x : {0.25f, 0.4f}) p.r.FillLine({p.X(x), p.Y(0.1f)}, {p.X(x + 0.08f), p.Y(0.45f)}, p.S(0.1f), Paint::Solid(kWhite));
}

void Boot(const Pen& p) {
  // Built like Sneaker, with a narrower upper part and a flat, square-cornered sole.
  p.r.FillRoundedRect(0, 0, p.X(0.6f), p.h, p.S(0.2f), p.Lit(p.color));
  p.r.FillRoundedRect(0, p.Y(0.35f), p.w, p.Y(0.65f), p.S(0.3f), p.Lit(p.color));
  p.r.FillRect(0, p.Y(0.82f), p.w, p.Y(0.18f), Paint::Solid(p.accent));
}

void BlockShoe(const Pen& p) { Blocks(p, 0, 0, p.w, p.h, 5, 9, p.color); }

void Wristband(const Pen& p) {
  p.r.FillRoundedRect(0, 0, p.w, p.h, p.S(0.3f), p.Lit(p.color));
  p.r.FillRect(0, p.Y(0.42f), p.w, p.Y(0.16f), Paint::Solid(p.accent));
}

}  // namespace

// As with the body parts, a painter is reachable only through its entry here. The limb painters
// appear under both arm and leg names, so a change to one alters both.
void AddClothesArt(Registry& r) {
  r["torso/tee"] = Tee;
  r["torso/hoodie"] = Hoodie;
  r["torso/jacket"] = Jacket;
  r["torso/suit"] = Suit;
  r["torso/flannel"] = Flannel;
  r["torso/parka"] = Parka;
  r["torso/vest"] = Vest;
  r["torso/cloak"] = Cloak;
  r["torso/tank"] = Tank;
  r["torso/block"] = BlockShirt;
  r["torso/armor"] = Armor;
  r["arm/sleeve"] = Sleeve;
  r["arm/block"] = BlockLimb;
  r["arm/armor"] = ArmorLimb;
  r["leg/pants"] = Pants;
  r["leg/shorts"] = Shorts;
  r["leg/block"] = BlockLimb;
  r["leg/armor"] = ArmorLimb;
  r["hips/pants"] = Waist;
  r["hips/belt"] = Belt;
  r["hips/champion"] = ChampionBelt;
  r["shoe/sneaker"] = Sneaker;
  r["shoe/boot"] = Boot;
  r["shoe/block"] = BlockShoe;
  r["wrist/band"] = Wristband;
}

}  // namespace backends::sdl::hero::art
