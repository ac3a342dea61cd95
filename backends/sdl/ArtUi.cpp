/*
 * Paints the interface pictures: panels, buttons, bars, glows and simple symbols. A painter turns
 * the request into a Box, picks a corner radius and edge widths from it, and stacks fills from
 * back to front. Sizes are shares of the picture, often with a minimum in pixels so that thin
 * edges do not vanish on small pictures. PanelRadius is the common source of default corners, and
 * ButtonIn does the work for the buttons. AddUiArt ties the painters to their names in the
 * registry.
 */
#include <algorithm>
#include <cmath>

#include "backends/sdl/ArtParts.h"

namespace backends::sdl::art {
namespace {

using engine::Color;
using engine::Vec2;

// A radius set in the request wins and is not capped. Otherwise it is a share of the shorter side
// up to the cap: with 0.12 and 48, a 200x100 picture gets 12, while 1000x600 would get 72 and is
// held to 48.
float PanelRadius(const ArtRequest& q, float share, float cap) {
  if (q.cornerRadius > 0.0f) return q.cornerRadius;
  return std::min(std::min(q.width, q.height) * share, cap);
}

void Panel(Raster& r, const ArtRequest& q) {
  Box b(q);
  float radius = PanelRadius(q, 0.12f, 48.0f);
  float edge = std::max(1.0f, b.side * 0.012f);
  r.FillRoundedRect(0, 0, b.w, b.h, radius, Paint::Solid(Color::Gray(0.72f)));
  // The face lies inside the gray shape, leaving a rim of width edge. Taking the edge off the
  // radius keeps both corner curves concentric, and the clamp keeps the radius from going negative
  // when the edge is wider than the corner.
  r.FillRoundedRect(edge, edge, b.w - 2 * edge, b.h - 2 * edge, std::max(0.0f, radius - edge),
                    Paint::Vertical(Color::White(), Color::Gray(0.9f), 0, b.h));
}

void PanelDark(Raster& r, const ArtRequest& q) {
  Box b(q);
  float radius = PanelRadius(q, 0.12f, 48.0f);
  float edge = std::max(1.0f, b.side * 0.012f);
  // The rim colour fills the whole shape, so a little of it shows through the face, which is
  // itself slightly translucent.
  r.FillRoundedRect(0, 0, b.w, b.h, radius, Paint::Solid(Rgb(120, 130, 170, 0.9f)));
  r.FillRoundedRect(edge, edge, b.w - 2 * edge, b.h - 2 * edge, std::max(0.0f, radius - edge),
                    Paint::Vertical(Rgb(44, 48, 76, 0.94f), Rgb(26, 28, 48, 0.94f), 0, b.h));
}

void Card(Raster& r, const ArtRequest& q) {
  Box b(q);
  float radius = PanelRadius(q, 0.1f, 36.0f);
  // Both shapes are shortened by the drop, so the shadow fits within the picture: at 100 pixels
  // high and at least as wide, the face ends at 97 and the shadow at 100.
  float drop = std::max(1.0f, b.side * 0.03f);
  r.FillRoundedRect(0, drop, b.w, b.h - drop, radius, Paint::Solid(Color{0, 0, 0, 0.22f}));
  r.FillRoundedRect(0, 0, b.w, b.h - drop, radius, Paint::Vertical(Color::White(), Color::Gray(0.93f), 0, b.h));
}

void Popup(Raster& r, const ArtRequest& q) {
  Box b(q);
  float radius = PanelRadius(q, 0.08f, 56.0f);
  float edge = std::max(2.0f, b.side * 0.018f);
  r.FillRoundedRect(0, 0, b.w, b.h, radius, Paint::Solid(Rgb(92, 70, 160)));
  r.FillRoundedRect(edge, edge, b.w - 2 * edge, b.h - 2 * edge, std::max(0.0f, radius - edge),
                    Paint::Vertical(Rgb(255, 252, 245), Rgb(238, 232, 222), 0, b.h));
  // The second limit matters for tall popups: at 200x800 the band would be 112 high by height
  // alone, but is held to 60.
  float band = std::min(b.h * 0.14f, b.side * 0.3f);
  r.FillRoundedRect(edge, edge, b.w - 2 * edge, band, std::max(0.0f, radius - edge),
                    Paint::Vertical(Rgb(150, 110, 240), Rgb(112, 80, 200), edge, edge + band));
  // Squares off the band's rounded lower corners by covering its lower half. The first colour is
  // the midpoint of the band's gradient, (150 + 112) / 2 = 131 for red, so no seam shows where the
  // two meet; change these colours together.
  r.FillRect(edge, edge + band * 0.5f, b.w - 2 * edge, band * 0.5f,
             Paint::Vertical(Rgb(131, 95, 220), Rgb(112, 80, 200), edge + band * 0.5f, edge + band));
}

void Frame(Raster& r, const ArtRequest& q) {
  Box b(q);
  float t = std::max(1.5f, b.side * 0.05f);
  // The outline is inset by half its thickness so that a stroke centred on it ends at the
  // picture's edge.
  r.StrokeRoundedRect(t * 0.5f, t * 0.5f, b.w - t, b.h - t, PanelRadius(q, 0.12f, 48.0f), t, Paint::Solid(Color::White()));
}

void Tab(Raster& r, const ArtRequest& q) {
  Box b(q);
  float radius = PanelRadius(q, 0.25f, 40.0f);
  // The shape is one radius taller than the picture, which pushes its lower rounded corners below
  // the bottom edge and leaves the tab square there. The gradient still ends at the visible
  // height.
  r.FillRoundedRect(0, 0, b.w, b.h + radius, radius, Paint::Vertical(Color::White(), Color::Gray(0.88f), 0, b.h));
}

void Rounded(Raster& r, const ArtRequest& q) {
  // The requested radius is used as it is, without a default from PanelRadius, so zero means
  // square corners.
  r.FillRoundedRect(0, 0, static_cast<float>(q.width), static_cast<float>(q.height), q.cornerRadius,
                    Paint::Solid(Color::White()));
}

// A raised button: a darker lip under a face with a gradient and a soft shine on top.
void ButtonIn(Raster& r, const ArtRequest& q, Color base) {
  Box b(q);
  float radius = PanelRadius(q, 0.28f, 44.0f);
  // The lip is what the shorter face leaves uncovered at the bottom: 9 pixels on a button 100
  // high.
  float lip = std::max(2.0f, b.h * 0.09f);
  r.FillRoundedRect(0, 0, b.w, b.h, radius, Paint::Solid(Shade(base, 0.62f)));
  r.FillRoundedRect(0, 0, b.w, b.h - lip, radius,
                    Paint::Vertical(Shade(base, 1.12f), Shade(base, 0.9f), 0, b.h - lip));
  // On a 200x100 button the shine is inset by 8 at the sides and starts 4.8 from the top, with its
  // radius cut from 28 to 20.
  float inset = std::max(2.0f, b.side * 0.08f);
  r.FillRoundedRect(inset, inset * 0.6f, b.w - 2 * inset, (b.h - lip) * 0.38f, std::max(0.0f, radius - inset),
                    Paint::Vertical(Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0.05f}, inset * 0.6f, (b.h - lip) * 0.45f));
}

// Making the colour a template argument gives every colour a function with the same signature as
// the other painters, so it can be registered directly.
template <int R, int G, int B>
void ButtonColour(Raster& r, const ArtRequest& q) {
  ButtonIn(r, q, Rgb(R, G, B));
}

void Button(Raster& r, const ArtRequest& q) { ButtonIn(r, q, Color::Gray(0.9f)); }

void BarBack(Raster& r, const ArtRequest& q) {
  Box b(q);
  // The huge cap is in effect none, so the default is half the shorter side and the ends are fully
  // round: 10 on a 200x20 bar. BarFill uses the same rule so that its ends match.
  float radius = PanelRadius(q, 0.5f, 1e6f);
  r.FillRoundedRect(0, 0, b.w, b.h, radius, Paint::Solid(Rgb(18, 18, 32, 0.85f)));
  float e = std::max(1.0f, b.h * 0.08f);
  r.FillRoundedRect(e, e, b.w - 2 * e, b.h - 2 * e, std::max(0.0f, radius - e),
                    Paint::Vertical(Rgb(40, 40, 60, 0.9f), Rgb(62, 62, 88, 0.9f), e, b.h - e));
}

void BarFill(Raster& r, const ArtRequest& q) {
  Box b(q);
  float radius = PanelRadius(q, 0.5f, 1e6f);
  r.FillRoundedRect(0, 0, b.w, b.h, radius, Paint::Vertical(Color::White(), Color::Gray(0.74f), 0, b.h));
  float e = std::max(1.0f, b.h * 0.16f);
  r.FillRoundedRect(e, e * 0.8f, b.w - 2 * e, b.h * 0.3f, std::max(0.0f, radius - e),
                    Paint::Solid(Color{1, 1, 1, 0.5f}));
}

void Circle(Raster& r, const ArtRequest& q) {
  Box b(q);
  r.FillEllipse(b.w * 0.5f, b.h * 0.5f, b.w * 0.5f, b.h * 0.5f, Paint::Solid(Color::White()));
}

void Ring(Raster& r, const ArtRequest& q) {
  Box b(q);
  float t = std::max(1.5f, b.side * 0.08f);
  r.StrokeCircle(b.w * 0.5f, b.h * 0.5f, b.side * 0.5f - t * 0.5f, t, Paint::Solid(Color::White()));
}

void Glow(Raster& r, const ArtRequest& q) {
  Box b(q);
  // Both stops are white and only alpha falls, so the fade does not darken on its way out.
  r.FillEllipse(b.w * 0.5f, b.h * 0.5f, b.w * 0.5f, b.h * 0.5f,
                Paint::Radial(Color::White(), Color{1, 1, 1, 0}, b.w * 0.5f, b.h * 0.5f, b.side * 0.5f));
}

void Shadow(Raster& r, const ArtRequest& q) {
  Box b(q);
  r.FillEllipse(b.w * 0.5f, b.h * 0.5f, b.w * 0.5f, b.h * 0.5f,
                Paint::Radial(Color{0, 0, 0, 0.5f}, Color{0, 0, 0, 0}, b.w * 0.5f, b.h * 0.5f, b.side * 0.5f));
}

// A sunburst behind rewards: alternating rays fading outwards.
void Rays(Raster& r, const ArtRequest& q) {
  Box b(q);
  float cx = b.w * 0.5f, cy = b.h * 0.5f, len = b.side * 0.5f;
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    // A ray spans 15 degrees and the next starts 30 degrees on, leaving gaps as wide as the rays.
    float a0 = (i * 2.0f) * 3.14159265f / kRays, a1 = a0 + 3.14159265f / kRays;
    r.FillPolygon({{cx, cy}, {cx + std::cos(a0) * len, cy + std::sin(a0) * len}, {cx + std::cos(a1) * len, cy + std::sin(a1) * len}},
                  Paint::Radial(Color{1, 1, 1, 0.85f}, Color{1, 1, 1, 0}, cx, cy, len));
  }
}

void Badge(Raster& r, const ArtRequest& q) {
  Box b(q);
  r.FillCircle(b.w * 0.5f, b.h * 0.5f, b.side * 0.5f, Paint::Solid(Color::White()));
  // The smaller disc leaves a white rim of a tenth of the shorter side, and the gradient runs
  // exactly over the disc's height.
  r.FillCircle(b.w * 0.5f, b.h * 0.5f, b.side * 0.4f,
               Paint::Vertical(Rgb(255, 90, 80), Rgb(210, 30, 40), b.h * 0.5f - b.side * 0.4f, b.h * 0.5f + b.side * 0.4f));
}

void Arrow(Raster& r, const ArtRequest& q) {
  Box b(q);
  float t = b.h * 0.3f;
  // Seven corners, clockwise from the shaft's upper left. At 100x100 the shaft runs from y = 35 to
  // 65 and the head from x = 55 to the tip at 100.
  r.FillPolygon({{0, b.h * 0.5f - t * 0.5f}, {b.w * 0.55f, b.h * 0.5f - t * 0.5f}, {b.w * 0.55f, b.h * 0.1f},
                 {b.w, b.h * 0.5f}, {b.w * 0.55f, b.h * 0.9f}, {b.w * 0.55f, b.h * 0.5f + t * 0.5f},
                 {0, b.h * 0.5f + t * 0.5f}},
                Paint::Solid(Color::White()));
}

void Check(Raster& r, const ArtRequest& q) {
  Box b(q);
  float t = b.side * 0.16f;
  // Both strokes share the point at 40% and 78%, which closes the corner of the tick.
  r.FillLine({b.w * 0.15f, b.h * 0.52f}, {b.w * 0.4f, b.h * 0.78f}, t, Paint::Solid(Color::White()));
  r.FillLine({b.w * 0.4f, b.h * 0.78f}, {b.w * 0.86f, b.h * 0.22f}, t, Paint::Solid(Color::White()));
}

void Cross(Raster& r, const ArtRequest& q) {
  Box b(q);
  float t = b.side * 0.16f;
  r.FillLine({b.w * 0.2f, b.h * 0.2f}, {b.w * 0.8f, b.h * 0.8f}, t, Paint::Solid(Color::White()));
  r.FillLine({b.w * 0.8f, b.h * 0.2f}, {b.w * 0.2f, b.h * 0.8f}, t, Paint::Solid(Color::White()));
}

void Plus(Raster& r, const ArtRequest& q) {
  Box b(q);
  float t = b.side * 0.2f;
  r.FillLine({b.w * 0.5f, b.h * 0.15f}, {b.w * 0.5f, b.h * 0.85f}, t, Paint::Solid(Color::White()));
  r.FillLine({b.w * 0.15f, b.h * 0.5f}, {b.w * 0.85f, b.h * 0.5f}, t, Paint::Solid(Color::White()));
}

void Star(Raster& r, const ArtRequest& q) {
  Box b(q);
  // The centre sits below the middle because a five-pointed star reaches less far down than up: at
  // side 100 it spans about 3 to 93.
  float cx = b.w * 0.5f, cy = b.h * 0.53f;
  r.FillPolygon(StarPoints(cx, cy, b.side * 0.5f, b.side * 0.22f), Paint::Solid(Rgb(200, 120, 0)));
  r.FillPolygon(StarPoints(cx, cy, b.side * 0.42f, b.side * 0.18f),
                Paint::Vertical(Rgb(255, 236, 120), Rgb(255, 176, 20), cy - b.side * 0.42f, cy + b.side * 0.3f));
}

}  // namespace

// Assigning through the index replaces an entry that already has the same name.
void AddUiArt(Registry& reg) {
  reg["ui/panel"] = Panel;
  reg["ui/panel_dark"] = PanelDark;
  reg["ui/card"] = Card;
  reg["ui/popup"] = Popup;
  reg["ui/frame"] = Frame;
  reg["ui/tab"] = Tab;
  reg["ui/rounded"] = Rounded;
  reg["ui/button"] = Button;
  reg["ui/button_green"] = ButtonColour<76, 200, 90>;
  reg["ui/button_blue"] = ButtonColour<60, 145, 240>;
  reg["ui/button_orange"] = ButtonColour<255, 158, 40>;
  reg["ui/button_red"] = ButtonColour<235, 72, 72>;
  reg["ui/button_purple"] = ButtonColour<160, 92, 235>;
  reg["ui/button_yellow"] = ButtonColour<255, 210, 50>;
  reg["ui/button_gray"] = ButtonColour<150, 150, 160>;
  reg["ui/bar_back"] = BarBack;
  reg["ui/bar_fill"] = BarFill;
  reg["ui/circle"] = Circle;
  reg["ui/ring"] = Ring;
  reg["ui/glow"] = Glow;
  reg["ui/shadow"] = Shadow;
  reg["ui/rays"] = Rays;
  reg["ui/badge"] = Badge;
  reg["ui/arrow"] = Arrow;
  reg["ui/check"] = Check;
  reg["ui/cross"] = Cross;
  reg["ui/plus"] = Plus;
  reg["ui/star"] = Star;
}

}  // namespace backends::sdl::art
