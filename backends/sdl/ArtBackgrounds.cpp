/*
 * Paints the full-screen backdrops in code and holds the colour sets they share. Each painter
 * fetches its palette through PaletteFor, wraps the request in a Box for its measures, and then
 * fills shapes from back to front, so the order of the calls decides what covers what. Horizons
 * and floors are placed by height, while most objects are sized in hundredths of the width and
 * keep their proportions on taller screens. Scattered details take their positions from Hash01
 * with the loop index and constants, not from a running random generator. AddBackgroundArt
 * publishes the painters under their sprite names.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "backends/sdl/ArtParts.h"
#include "backends/sdl/Palette.h"

namespace backends::sdl {

using art::Rgb;
using engine::Color;

// The name is compared in lower case, so "House" and "house" give the same palette. An unknown or
// empty name gets the boot palette. The palettes are function statics, so the returned reference
// stays valid after the call.
const Palette& PaletteFor(std::string_view place) {
  static const Palette kHouse{Rgb(250, 228, 196), Rgb(236, 198, 156), Rgb(168, 112, 70), Rgb(120, 76, 46),
                              Rgb(232, 86, 70), Rgb(170, 50, 44), Rgb(120, 180, 235)};
  static const Palette kForest{Rgb(128, 200, 250), Rgb(214, 240, 255), Rgb(96, 170, 72), Rgb(62, 120, 50),
                               Rgb(40, 110, 60), Rgb(24, 72, 40), Rgb(150, 100, 60)};
  static const Palette kGym{Rgb(196, 204, 218), Rgb(150, 160, 180), Rgb(60, 62, 70), Rgb(36, 38, 44),
                            Rgb(250, 120, 40), Rgb(190, 70, 20), Rgb(180, 220, 240)};
  static const Palette kMinecraft{Rgb(110, 170, 255), Rgb(180, 214, 255), Rgb(96, 170, 60), Rgb(134, 94, 60),
                                  Rgb(70, 130, 40), Rgb(100, 70, 44), Rgb(128, 128, 132)};
  static const Palette kBoot{Rgb(96, 60, 190), Rgb(30, 24, 80), Rgb(60, 40, 140), Rgb(24, 18, 60),
                             Rgb(255, 80, 90), Rgb(200, 40, 60), Rgb(255, 210, 90)};
  static const Palette kMap{Rgb(120, 200, 120), Rgb(90, 170, 96), Rgb(230, 210, 150), Rgb(190, 160, 100),
                            Rgb(60, 150, 220), Rgb(30, 100, 170), Rgb(40, 120, 60)};
  std::string p(place);
  // Taking the character as unsigned char matters: std::tolower is undefined for negative values
  // other than EOF.
  std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
  if (p == "house") return kHouse;
  if (p == "forest") return kForest;
  if (p == "gym") return kGym;
  if (p == "minecraft") return kMinecraft;
  if (p == "map") return kMap;
  return kBoot;
}

namespace art {
namespace {

struct Box {
  float w, h, u;  // u: one hundredth of the width
  // Members are initialised in declaration order, so w must stay declared before u, which is
  // computed from it. A request 540 wide gives u = 5.4.
  explicit Box(const ArtRequest& q) : w(static_cast<float>(q.width)), h(static_cast<float>(q.height)), u(w / 100.0f) {}
};

void House(Raster& r, const ArtRequest& q) {
  const Palette& p = PaletteFor("House");
  Box b(q);
  float floorY = b.h * 0.7f;
  r.FillRect(0, 0, b.w, floorY, Paint::Vertical(p.skyTop, p.skyBottom, 0, floorY));
  // Wallpaper stripes 3u wide, one each 12u, starting at 6u: eight of them, the last at 90u.
  for (float x = b.u * 6; x < b.w; x += b.u * 12) r.FillRect(x, 0, b.u * 3, floorY, Paint::Solid(Color{1, 1, 1, 0.18f}));
  // A window with sky and a cloud, and a poster of the channel on the other wall.
  float wx = b.u * 8, wy = b.h * 0.12f, ww = b.u * 34, wh = b.u * 40;
  // The white frame reaches 2u past the pane on each side and must come first, as the pane is
  // painted over it.
  r.FillRoundedRect(wx - b.u * 2, wy - b.u * 2, ww + b.u * 4, wh + b.u * 4, b.u * 2, Paint::Solid(Color::White()));
  r.FillRect(wx, wy, ww, wh, Paint::Vertical(Rgb(110, 180, 245), Rgb(190, 226, 255), wy, wy + wh));
  r.FillEllipse(wx + ww * 0.35f, wy + wh * 0.4f, ww * 0.2f, wh * 0.08f, Paint::Solid(Color{1, 1, 1, 0.9f}));
  r.FillEllipse(wx + ww * 0.5f, wy + wh * 0.36f, ww * 0.16f, wh * 0.1f, Paint::Solid(Color{1, 1, 1, 0.9f}));
  // The two bars are 2u thick and shifted back by 1u to sit on the pane's middle. They come after
  // the clouds so that they pass in front.
  r.FillRect(wx + ww * 0.5f - b.u, wy, b.u * 2, wh, Paint::Solid(Color::White()));
  r.FillRect(wx, wy + wh * 0.5f - b.u, ww, b.u * 2, Paint::Solid(Color::White()));
  float px = b.u * 60, py = b.h * 0.14f, pw = b.u * 30, ph = b.u * 20;
  r.FillRoundedRect(px, py, pw, ph, b.u * 2, Paint::Solid(p.accent));
  // A triangle pointing right, a play mark, on the poster.
  r.FillPolygon({{px + pw * 0.42f, py + ph * 0.28f}, {px + pw * 0.42f, py + ph * 0.72f}, {px + pw * 0.64f, py + ph * 0.5f}},
                Paint::Solid(Color::White()));
  // A shelf with books.
  float sy = b.h * 0.36f;
  r.FillRect(b.u * 58, sy, b.u * 34, b.u * 2, Paint::Solid(p.groundDark));
  for (int i = 0; i < 6; ++i) {
    Color c = i % 3 == 0 ? p.accent : (i % 3 == 1 ? p.detail : Rgb(250, 200, 80));
    // Heights alternate between 7u and 9u. Subtracting the height from the shelf's top makes each
    // book stand on it; the last one ends at 89u, inside the shelf's 58u to 92u.
    float bh = b.u * (7 + 2 * (i % 2));
    r.FillRect(b.u * (60 + i * 5), sy - bh, b.u * 4, bh, Paint::Solid(c));
  }
  // Floor planks, a skirting board and a rug.
  r.FillRect(0, floorY, b.w, b.h - floorY, Paint::Vertical(p.ground, p.groundDark, floorY, b.h));
  // Below a width of 250 pixels 0.4u is less than one pixel, so the maximum keeps the seams from
  // fading away.
  for (float y = floorY + b.u * 6; y < b.h; y += b.u * 7) r.FillRect(0, y, b.w, std::max(1.0f, b.u * 0.4f), Paint::Solid(Color{0, 0, 0, 0.18f}));
  // Reaches from 2u above the floor line to 0.5u below it, hiding the join between wall and floor.
  r.FillRect(0, floorY - b.u * 2, b.w, b.u * 2.5f, Paint::Solid(Color::Gray(0.97f)));
  r.FillEllipse(b.w * 0.5f, b.h * 0.86f, b.u * 40, b.u * 9, Paint::Solid(p.accentDark.WithAlpha(0.55f)));
  r.FillEllipse(b.w * 0.5f, b.h * 0.86f, b.u * 34, b.u * 6.5f, Paint::Solid(p.accent.WithAlpha(0.55f)));
}

// Draws a tree upwards from its foot at base; y grows downwards. The tiers widen and darken
// towards the ground, and each starts above the end of the one before, so no gap shows. For height
// 100 they span 100 to 54, 78 to 34 and 56 to 14 above the base, and the trunk reaches 18, just
// into the lowest tier.
void Pine(Raster& r, float x, float base, float height, Color c) {
  float w = height * 0.42f;
  r.FillRect(x - height * 0.04f, base - height * 0.18f, height * 0.08f, height * 0.18f, Paint::Solid(Rgb(110, 70, 40)));
  for (int k = 0; k < 3; ++k) {
    float top = base - height * (1.0f - k * 0.22f) , bottom = base - height * (0.14f + (2 - k) * 0.2f);
    float half = w * (0.55f + 0.2f * k);
    r.FillPolygon({{x, top}, {x + half, bottom}, {x - half, bottom}}, Paint::Solid(art::Shade(c, 1.0f - 0.08f * k)));
  }
}

void Forest(Raster& r, const ArtRequest& q) {
  const Palette& p = PaletteFor("Forest");
  Box b(q);
  float groundY = b.h * 0.62f;
  r.FillRect(0, 0, b.w, groundY, Paint::Vertical(p.skyTop, p.skyBottom, 0, groundY));
  // The glow fades to zero alpha at its rim, so it blends into the sky without an edge; the solid
  // disc goes on top.
  r.FillCircle(b.u * 78, b.h * 0.1f, b.u * 22, Paint::Radial(Rgb(255, 250, 200, 0.8f), Rgb(255, 250, 200, 0), b.u * 78, b.h * 0.1f, b.u * 22));
  r.FillCircle(b.u * 78, b.h * 0.1f, b.u * 8, Paint::Solid(Rgb(255, 236, 140)));
  // The hills are centred below the horizon. The ground rectangle, filled later, cuts them off at
  // groundY.
  r.FillEllipse(b.u * 20, groundY + b.u * 6, b.u * 50, b.u * 22, Paint::Solid(art::Shade(p.ground, 0.85f)));
  r.FillEllipse(b.u * 85, groundY + b.u * 8, b.u * 45, b.u * 26, Paint::Solid(art::Shade(p.ground, 0.78f)));
  for (int i = 0; i < 9; ++i) {
    float x = b.u * (4 + i * 12 + 5 * Hash01(i, 1, 7)), height = b.u * (26 + 10 * Hash01(i, 2, 7));
    // The foot is set 2u below the horizon so that the ground painted next covers it and the row
    // appears to stand behind the edge.
    Pine(r, x, groundY + b.u * 2, height, art::Shade(p.accent, 0.8f));
  }
  r.FillRect(0, groundY, b.w, b.h - groundY, Paint::Vertical(p.ground, p.groundDark, groundY, b.h));
  // The path widens from 12% of the width at the horizon to 60% at the bottom, which gives the
  // depth.
  r.FillPolygon({{b.w * 0.44f, groundY}, {b.w * 0.56f, groundY}, {b.w * 0.8f, b.h}, {b.w * 0.2f, b.h}},
                Paint::Vertical(Rgb(200, 160, 100), Rgb(170, 124, 76), groundY, b.h));
  for (int i = 0; i < 40; ++i) {
    float x = b.w * Hash01(i, 3, 9), y = groundY + (b.h - groundY) * Hash01(i, 4, 9);
    // Tufts in the middle 40% of the width are dropped to keep the path clear, so fewer than 40
    // may be drawn.
    if (x > b.w * 0.3f && x < b.w * 0.7f) continue;
    r.FillPolygon({{x, y - b.u * 2.2f}, {x + b.u * 0.9f, y}, {x - b.u * 0.9f, y}}, Paint::Solid(art::Shade(p.ground, 1.15f)));
  }
  // The two large pines come last, as foreground, and their lower tiers run past the side edges of
  // the picture.
  Pine(r, b.u * 6, b.h * 0.98f, b.u * 50, p.accentDark);
  Pine(r, b.u * 96, b.h * 0.96f, b.u * 44, p.accentDark);
}

void Gym(Raster& r, const ArtRequest& q) {
  const Palette& p = PaletteFor("Gym");
  Box b(q);
  float floorY = b.h * 0.7f;
  r.FillRect(0, 0, b.w, floorY, Paint::Vertical(p.skyTop, p.skyBottom, 0, floorY));
  r.FillRect(0, b.h * 0.44f, b.w, b.u * 6, Paint::Solid(p.accent));
  r.FillRect(0, b.h * 0.44f + b.u * 6, b.w, b.u * 1.5f, Paint::Solid(p.accentDark));
  // Three mirrors 24u wide at 6u, 38u and 70u, which leaves 6u free at both sides.
  for (int i = 0; i < 3; ++i) {
    float mx = b.u * (6 + i * 32), my = b.h * 0.1f, mw = b.u * 24, mh = b.h * 0.28f;
    r.FillRect(mx - b.u, my - b.u, mw + b.u * 2, mh + b.u * 2, Paint::Solid(Color::Gray(0.35f)));
    r.FillRect(mx, my, mw, mh, Paint::Vertical(p.detail, art::Shade(p.detail, 0.85f), my, my + mh));
    r.FillPolygon({{mx + mw * 0.2f, my}, {mx + mw * 0.45f, my}, {mx + mw * 0.05f, my + mh * 0.6f}, {mx, my + mh * 0.6f}, {mx, my + mh * 0.3f}},
                  Paint::Solid(Color{1, 1, 1, 0.35f}));
  }
  r.FillRect(0, floorY, b.w, b.h - floorY, Paint::Vertical(p.ground, p.groundDark, floorY, b.h));
  for (float x = 0; x < b.w; x += b.u * 20) r.FillRect(x, floorY, std::max(1.0f, b.u * 0.4f), b.h - floorY, Paint::Solid(Color{1, 1, 1, 0.08f}));
  for (float y = floorY + b.u * 10; y < b.h; y += b.u * 20) r.FillRect(0, y, b.w, std::max(1.0f, b.u * 0.4f), Paint::Solid(Color{1, 1, 1, 0.08f}));
  // A dumbbell rack against the wall.
  float ry = floorY - b.u * 8;
  r.FillRect(b.u * 62, ry, b.u * 34, b.u * 2, Paint::Solid(Color::Gray(0.25f)));
  // The legs start under the 2u board and are 6u long, so they end exactly on the floor line, 8u
  // below ry. Changing ry's offset means changing their length.
  r.FillRect(b.u * 64, ry + b.u * 2, b.u * 2, b.u * 6, Paint::Solid(Color::Gray(0.25f)));
  r.FillRect(b.u * 92, ry + b.u * 2, b.u * 2, b.u * 6, Paint::Solid(Color::Gray(0.25f)));
  for (int i = 0; i < 4; ++i) {
    float cx = b.u * (68 + i * 7.5f);
    r.FillRect(cx - b.u * 2.5f, ry - b.u * 1.8f, b.u * 5, b.u * 0.8f, Paint::Solid(Color::Gray(0.6f)));
    // The plates are drawn after the bar and overlap its ends, from 1.6u to 3.2u either side of
    // the centre.
    r.FillRoundedRect(cx - b.u * 3.2f, ry - b.u * 3.5f, b.u * 1.6f, b.u * 4, b.u * 0.5f, Paint::Solid(Color::Gray(0.15f)));
    r.FillRoundedRect(cx + b.u * 1.6f, ry - b.u * 3.5f, b.u * 1.6f, b.u * 4, b.u * 0.5f, Paint::Solid(Color::Gray(0.15f)));
  }
}

// Fills a square and then darkens or lightens some of its 4 by 4 cells. The noise is keyed on the
// cell's place in the whole picture, so neighbouring blocks differ: with s = 40, a block at x = 80
// uses columns 8 to 11. The seed gives each material its own pattern.
void Block(Raster& r, float x, float y, float s, Color c, int seed) {
  r.FillRect(x, y, s, s, Paint::Solid(c));
  int cells = 4;
  float cs = s / cells;
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      float n = Hash01(static_cast<int>(x / cs) + i, static_cast<int>(y / cs) + j, seed);
      if (n < 0.35f) r.FillRect(x + i * cs, y + j * cs, cs, cs, Paint::Solid(art::Shade(c, 0.85f)));
      if (n > 0.85f) r.FillRect(x + i * cs, y + j * cs, cs, cs, Paint::Solid(art::Shade(c, 1.08f)));
    }
  }
}

void Minecraft(Raster& r, const ArtRequest& q) {
  const Palette& p = PaletteFor("Minecraft");
  Box b(q);
  float s = b.u * 10;
  // Rounds the horizon down to a whole number of blocks. At 540 by 960 a block is 54, and 595.2 /
  // 54 gives 11 whole blocks, so the ground starts at 594.
  float groundY = std::floor(b.h * 0.62f / s) * s;
  r.FillRect(0, 0, b.w, groundY, Paint::Vertical(p.skyTop, p.skyBottom, 0, groundY));
  r.FillRect(b.u * 74, b.h * 0.07f, b.u * 12, b.u * 12, Paint::Solid(Rgb(255, 250, 210)));
  for (int c = 0; c < 3; ++c) {
    float cx = b.u * (8 + c * 30), cy = b.h * (0.12f + 0.08f * (c % 2));
    r.FillRect(cx, cy, b.u * 20, b.u * 5, Paint::Solid(Color{1, 1, 1, 0.9f}));
    r.FillRect(cx + b.u * 5, cy - b.u * 4, b.u * 10, b.u * 4, Paint::Solid(Color{1, 1, 1, 0.9f}));
  }
  // A blocky tree on the left.
  float tx = s * 1, ty = groundY;
  for (int k = 1; k <= 3; ++k) Block(r, tx + s, ty - k * s, s, Rgb(120, 84, 50), 5);
  for (int i = -1; i <= 1; ++i) {
    // Leaves fill three columns in the fourth and fifth rows above the ground, centred on the
    // three-block trunk; one more block tops them.
    for (int j = 4; j <= 5; ++j) Block(r, tx + s + i * s, ty - j * s, s, p.accent, 6);
  }
  Block(r, tx + s, ty - 6 * s, s, p.accent, 6);
  for (float x = 0; x < b.w; x += s) {
    Block(r, x, groundY, s, p.ground, 1);
    // Covers the lower 70% of the surface block, leaving a strip of p.ground along its top.
    r.FillRect(x, groundY + s * 0.3f, s, s * 0.7f, Paint::Solid(p.groundDark));
    for (float y = groundY + s; y < b.h; y += s) {
      // About three rows of groundDark lie under the surface row before the detail colour begins.
      bool stone = y > groundY + 3 * s;
      Block(r, x, y, s, stone ? p.detail : p.groundDark, stone ? 3 : 2);
    }
  }
}

void Boot(Raster& r, const ArtRequest& q) {
  const Palette& p = PaletteFor("Boot");
  Box b(q);
  r.FillRect(0, 0, b.w, b.h, Paint::Vertical(p.skyTop, p.skyBottom, 0, b.h));
  r.FillCircle(b.w * 0.5f, b.h * 0.4f, b.u * 70, Paint::Radial(Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0}, b.w * 0.5f, b.h * 0.4f, b.u * 70));
  for (int i = 0; i < 24; ++i) {
    float x = b.w * Hash01(i, 5, 11), y = b.h * Hash01(i, 6, 11), rad = b.u * (0.4f + 0.8f * Hash01(i, 7, 11));
    r.FillCircle(x, y, rad, Paint::Solid(Color{1, 1, 1, 0.5f}));
  }
}

void Map(Raster& r, const ArtRequest& q) {
  const Palette& p = PaletteFor("Map");
  Box b(q);
  r.FillRect(0, 0, b.w, b.h, Paint::Vertical(p.skyTop, p.skyBottom, 0, b.h));
  std::vector<engine::Vec2> river;
  for (int i = 0; i <= 20; ++i) {
    float y = b.h * i / 20.0f;
    river.push_back({b.w * (0.82f + 0.1f * std::sin(i * 0.6f)), y});
  }
  // Goes back up the other bank, 9u to the right, so that the outline closes without crossing
  // itself. Each point is built before push_back runs, so reading from the growing vector is sound
  // here.
  for (int i = 20; i >= 0; --i) river.push_back({river[static_cast<std::size_t>(i)].x + b.u * 9, river[static_cast<std::size_t>(i)].y});
  r.FillPolygon(river, Paint::Solid(p.accent));
  for (int i = 0; i < 18; ++i) {
    // Keeps the circles' centres in the left three quarters, mostly clear of the river, whose left
    // bank swings between about 0.72 and 0.92 of the width.
    float x = b.w * 0.75f * Hash01(i, 8, 13), y = b.h * Hash01(i, 9, 13);
    r.FillCircle(x, y, b.u * 3.5f, Paint::Solid(art::Shade(p.detail, 0.9f + 0.2f * Hash01(i, 10, 13))));
  }
}

}  // namespace

// The keys have the lower-case kind/item form that ArtBook builds when it looks up drawn art.
void AddBackgroundArt(Registry& reg) {
  reg["bg/house"] = House;
  reg["bg/forest"] = Forest;
  reg["bg/gym"] = Gym;
  reg["bg/minecraft"] = Minecraft;
  reg["bg/boot"] = Boot;
  reg["bg/map"] = Map;
}

}  // namespace art
}  // namespace backends::sdl
