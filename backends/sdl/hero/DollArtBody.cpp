/*
 * Painters for the bare body, face, hair and headset, plus the ground shadow. Each layers shapes
 * from back to front, so the order of calls decides what covers what. Positions are written as
 * fractions with y growing downwards, which lets one drawing serve pictures of different sizes.
 * AddBodyArt registers the painters under the names that PaintPart looks up.
 */
#include <cmath>
#include <vector>

#include "backends/sdl/hero/DollArtParts.h"

namespace backends::sdl::hero::art {
namespace {

constexpr Color kInk{0.16f, 0.11f, 0.10f, 1.0f};
constexpr Color kWhite{0.98f, 0.98f, 0.98f, 1.0f};

// Black at 0.38 alpha in the middle fades to fully transparent. The fade radius equals the
// ellipse's horizontal one, so the left and right tips have no hard edge.
void Shadow(const Pen& p) {
  p.r.FillEllipse(p.X(0.5f), p.Y(0.5f), p.X(0.5f), p.Y(0.5f),
                  Paint::Radial(Color{0, 0, 0, 0.38f}, Color{0, 0, 0, 0}, p.X(0.5f), p.Y(0.5f), p.X(0.5f)));
}

void Head(const Pen& p) {
  Color skin = p.color;
  // The ears come before the face, which covers their inner halves: the left ear spans 0 to 0.18
  // and the face starts at 0.09.
  p.r.FillCircle(p.X(0.09f), p.Y(0.56f), p.X(0.09f), Paint::Solid(Pen::Shade(skin, 0.92f)));
  p.r.FillCircle(p.X(0.91f), p.Y(0.56f), p.X(0.09f), Paint::Solid(Pen::Shade(skin, 0.92f)));
  p.r.FillEllipse(p.X(0.5f), p.Y(0.52f), p.X(0.41f), p.Y(0.47f), p.Lit(skin, 0.05f, 1.0f));
  // Cheeks in the accent colour, faint.
  p.r.FillEllipse(p.X(0.27f), p.Y(0.68f), p.X(0.08f), p.Y(0.05f), Paint::Solid(p.accent.WithAlpha(0.35f)));
  p.r.FillEllipse(p.X(0.73f), p.Y(0.68f), p.X(0.08f), p.Y(0.05f), Paint::Solid(p.accent.WithAlpha(0.35f)));
  // The nose, just a slightly darker patch of skin.
  p.r.FillEllipse(p.X(0.5f), p.Y(0.63f), p.X(0.05f), p.Y(0.06f), Paint::Solid(Pen::Shade(skin, 0.88f)));
}

void Neck(const Pen& p) { p.r.FillRoundedRect(0, 0, p.w, p.h, p.S(0.2f), Paint::Solid(Pen::Shade(p.color, 0.9f))); }

void Hand(const Pen& p) {
  p.r.FillEllipse(p.X(0.5f), p.Y(0.52f), p.X(0.44f), p.Y(0.46f), p.Lit(p.color));
  // The thumb reaches out to 0.02, past the palm's edge at 0.06, so it breaks the outline.
  p.r.FillEllipse(p.X(0.16f), p.Y(0.38f), p.X(0.14f), p.Y(0.2f), Paint::Solid(Pen::Shade(p.color, 0.94f)));
}

void Eyes(const Pen& p) {
  // Both eyes use the same offsets rather than mirrored ones, so the pupils look the same way.
  // White, pupil and highlight must stay in this order.
  for (float cx : {0.24f, 0.76f}) {
    p.r.FillEllipse(p.X(cx), p.Y(0.62f), p.X(0.15f), p.Y(0.3f), Paint::Solid(kWhite));
    p.r.FillCircle(p.X(cx + 0.02f), p.Y(0.64f), p.S(0.22f), Paint::Solid(kInk));
    p.r.FillCircle(p.X(cx + 0.05f), p.Y(0.56f), p.S(0.07f), Paint::Solid(kWhite));
    p.r.FillLine({p.X(cx - 0.14f), p.Y(0.14f)}, {p.X(cx + 0.13f), p.Y(0.08f)}, p.S(0.14f), Paint::Solid(p.accent));
  }
}

// Each lid is a shallow V of two strokes meeting at y 0.72. The centres match those in Eyes, so
// swapping the two pictures for a blink keeps the eyes in place, with the brows slightly lower.
void EyesClosed(const Pen& p) {
  for (float cx : {0.24f, 0.76f}) {
    p.r.FillLine({p.X(cx - 0.13f), p.Y(0.6f)}, {p.X(cx), p.Y(0.72f)}, p.S(0.12f), Paint::Solid(kInk));
    p.r.FillLine({p.X(cx), p.Y(0.72f)}, {p.X(cx + 0.13f), p.Y(0.6f)}, p.S(0.12f), Paint::Solid(kInk));
    p.r.FillLine({p.X(cx - 0.14f), p.Y(0.2f)}, {p.X(cx + 0.13f), p.Y(0.16f)}, p.S(0.14f), Paint::Solid(p.accent));
  }
}

// The outline runs left to right along the lower edge, then back along the upper one; without the
// reversal it would cross itself. Both edges start at y 0.3, and at t = 0.5 they reach 0.75 and
// 0.5, so the smile is thickest in the middle and pointed at the corners.
void Mouth(const Pen& p) {
  std::vector<engine::Vec2> smile;
  for (int i = 0; i <= 10; ++i) {
    float t = static_cast<float>(i) / 10.0f;
    smile.push_back({p.X(0.08f + 0.84f * t), p.Y(0.3f + 0.45f * std::sin(t * 3.14159f))});
  }
  for (int i = 10; i >= 0; --i) {
    float t = static_cast<float>(i) / 10.0f;
    smile.push_back({p.X(0.08f + 0.84f * t), p.Y(0.3f + 0.2f * std::sin(t * 3.14159f))});
  }
  p.r.FillPolygon(smile, Paint::Solid(Pen::Shade(p.color, 0.7f)));
}

void MouthOpen(const Pen& p) {
  p.r.FillEllipse(p.X(0.5f), p.Y(0.5f), p.X(0.36f), p.Y(0.46f), Paint::Solid(Color{0.45f, 0.10f, 0.12f, 1}));
  // The tongue ends at 0.94, inside the mouth's lower edge at 0.96.
  p.r.FillEllipse(p.X(0.5f), p.Y(0.78f), p.X(0.2f), p.Y(0.16f), Paint::Solid(Color{0.92f, 0.42f, 0.45f, 1}));
  p.r.FillRect(p.X(0.3f), p.Y(0.06f), p.X(0.4f), p.Y(0.16f), Paint::Solid(kWhite));
}

void HairShort(const Pen& p) {
  // The cap reaches y 1.22, so its lower part is cut off by the picture's edge.
  p.r.FillEllipse(p.X(0.5f), p.Y(0.62f), p.X(0.5f), p.Y(0.6f), p.Lit(p.color));
  for (int i = 0; i < 5; ++i) {
    // Locks sit at x 0.12, 0.31, 0.5, 0.69 and 0.88. Each is 0.2 wide against a step of 0.19, so
    // their bases just overlap and leave no gaps. Their points hang down to the bottom edge.
    float x = 0.12f + 0.19f * i;
    p.r.FillPolygon({{p.X(x - 0.1f), p.Y(0.7f)}, {p.X(x + 0.1f), p.Y(0.7f)}, {p.X(x + 0.03f), p.Y(1.0f)}},
                    Paint::Solid(Pen::Shade(p.color, 0.95f)));
  }
}

void HairSpiky(const Pen& p) {
  p.r.FillEllipse(p.X(0.5f), p.Y(0.72f), p.X(0.5f), p.Y(0.4f), p.Lit(p.color));
  for (int i = 0; i < 6; ++i) {
    // The spikes run from x 0.08 to 0.92 and point up to the top edge. Odd and even ones differ in
    // shade so that neighbours stand apart.
    float x = 0.08f + 0.168f * i;
    p.r.FillPolygon({{p.X(x - 0.1f), p.Y(0.6f)}, {p.X(x + 0.1f), p.Y(0.6f)}, {p.X(x + 0.02f), p.Y(0.0f)}},
                    Paint::Solid(Pen::Shade(p.color, i % 2 ? 1.1f : 0.95f)));
  }
}

void Headset(const Pen& p) {
  std::vector<engine::Vec2> band;
  for (int i = 0; i <= 16; ++i) {
    // The angle goes from pi to 2 pi, where the sine is negative, so the band arches upwards: from
    // y 0.55 at the sides to 0.55 - 0.5 = 0.05 at i = 8.
    float a = 3.14159f * (1.0f + i / 16.0f);
    band.push_back({p.X(0.5f + 0.46f * std::cos(a)), p.Y(0.55f + 0.5f * std::sin(a))});
  }
  for (std::size_t i = 0; i + 1 < band.size(); ++i) band[i].y = std::max(band[i].y, p.Y(0.05f));
  for (std::size_t i = 0; i + 1 < band.size(); ++i) p.r.FillLine(band[i], band[i + 1], p.S(0.08f), Paint::Solid(p.color));
  // The ear cups are painted after the band and hide its two ends, at x 0.04 and 0.96.
  p.r.FillRoundedRect(0, p.Y(0.45f), p.X(0.12f), p.Y(0.4f), p.S(0.05f), p.Lit(p.color));
  p.r.FillRoundedRect(p.X(0.88f), p.Y(0.45f), p.X(0.12f), p.Y(0.4f), p.S(0.05f), p.Lit(p.color));
  // The microphone boom starts inside the left cup and ends in an accent-coloured tip.
  p.r.FillLine({p.X(0.08f), p.Y(0.8f)}, {p.X(0.3f), p.Y(0.97f)}, p.S(0.05f), Paint::Solid(p.color));
  p.r.FillCircle(p.X(0.32f), p.Y(0.96f), p.S(0.06f), Paint::Solid(p.accent));
}

// A bare torso: shoulders to waist, with chest and belly lines drawn in the accent colour.
void TorsoBare(const Pen& p) {
  // The outline narrows from full width at the shoulders to 0.72 at the waist.
  p.r.FillPolygon({{p.X(0.0f), p.Y(0.12f)}, {p.X(0.12f), p.Y(0.0f)}, {p.X(0.88f), p.Y(0.0f)}, {p.X(1.0f), p.Y(0.12f)},
                   {p.X(0.86f), p.Y(1.0f)}, {p.X(0.14f), p.Y(1.0f)}},
                  p.Lit(p.color));
  Paint line = Paint::Solid(p.accent.WithAlpha(0.55f));
  float t = p.S(0.035f);
  // The two chest lines mirror each other about x 0.5 and leave a gap in the middle, from 0.47 to
  // 0.53.
  p.r.FillLine({p.X(0.18f), p.Y(0.38f)}, {p.X(0.47f), p.Y(0.42f)}, t, line);
  p.r.FillLine({p.X(0.53f), p.Y(0.42f)}, {p.X(0.82f), p.Y(0.38f)}, t, line);
  p.r.FillLine({p.X(0.5f), p.Y(0.46f)}, {p.X(0.5f), p.Y(0.95f)}, t, line);
  for (float y : {0.6f, 0.75f}) p.r.FillLine({p.X(0.34f), p.Y(y)}, {p.X(0.66f), p.Y(y)}, t, line);
}

void ArmBare(const Pen& p) {
  p.r.FillRoundedRect(0, 0, p.w, p.h, p.X(0.5f), p.Lit(p.color));
  // The muscle shows as a lighter bulge; wider arms make it bigger.
  p.r.FillEllipse(p.X(0.42f), p.Y(0.36f), p.X(0.36f), p.Y(0.22f), Paint::Solid(Pen::Shade(p.color, 1.08f)));
  p.r.FillLine({p.X(0.2f), p.Y(0.6f)}, {p.X(0.7f), p.Y(0.58f)}, p.S(0.06f), Paint::Solid(p.accent.WithAlpha(0.4f)));
}

void LegBare(const Pen& p) { p.r.FillRoundedRect(0, 0, p.w, p.h, p.X(0.45f), p.Lit(p.color)); }

}  // namespace

// The painters have internal linkage, so the rest of the program reaches them only through these
// entries; a new one needs a line here. The bare torso is listed twice, as a body part and as a
// torso style.
void AddBodyArt(Registry& r) {
  r["shadow"] = Shadow;
  r["body/head"] = Head;
  r["body/neck"] = Neck;
  r["body/hand"] = Hand;
  r["body/arm"] = ArmBare;
  r["body/leg"] = LegBare;
  r["body/torso"] = TorsoBare;
  r["torso/bare"] = TorsoBare;
  r["face/eyes"] = Eyes;
  r["face/eyes_closed"] = EyesClosed;
  r["face/mouth"] = Mouth;
  r["face/mouth_open"] = MouthOpen;
  r["hair/short"] = HairShort;
  r["hair/spiky"] = HairSpiky;
  r["headset"] = Headset;
}

}  // namespace backends::sdl::hero::art
