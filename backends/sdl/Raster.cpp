/*
 * Software drawing onto an RgbaImage. Most shapes supply a signed distance function, negative
 * inside, which FillSdf turns into per-pixel coverage; FillRect computes its coverage directly.
 * Shape pixels and the pixels of a drawn picture both end in Blend, which does the straight-alpha
 * "over" and leaves clipping to its callers. Resample works on its own, in premultiplied floats,
 * and Draw uses it when the box differs in size from the source.
 */
#include "backends/sdl/Raster.h"

#include <algorithm>
#include <cmath>

namespace backends::sdl {

using engine::Color;
using engine::Vec2;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Rounds to nearest, so a byte divided by 255 and converted back gives the same byte.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Signed distance in pixels to a rounded box centred on (cx, cy) with half sizes hw and hh. The
// box is shrunk by r, measured, and grown again by subtracting r. With hw 10, hh 5, r 2 and a
// point 12 to the right of the centre, qx is 4 and qy is -3, so the result is 4 + 0 - 2 = 2 pixels
// outside.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
  float qx = std::abs(px - cx) - (hw - r);
  float qy = std::abs(py - cy) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = ba.x * ba.x + ba.y * ba.y;
  // Clamping t keeps the nearest point between the ends. A segment of zero length uses t = 0 and
  // gives the distance to `a`.
  float t = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * t).Length();
}

// Resamples one line of premultiplied pixels: area average when shrinking, linear when growing.
void ResampleLine(const float* src, int srcLen, int srcStep, float* dst, int dstLen, int dstStep) {
  // Source pixels per output pixel. The steps count floats, not pixels, so the same code walks
  // along a row or down a column.
  float f = static_cast<float>(srcLen) / static_cast<float>(dstLen);
  for (int i = 0; i < dstLen; ++i) {
    float acc[4] = {0, 0, 0, 0};
    if (f >= 1.0f) {
      // Output pixel i covers the source span a to b, and each source pixel weighs in by its
      // overlap. Going from 5 pixels to 2, f is 2.5 and the first output takes weights 1, 1 and
      // 0.5, divided by 2.5.
      float a = i * f, b = (i + 1) * f;
      for (int s = static_cast<int>(a); s < srcLen && s < b; ++s) {
        float w = std::min(b, s + 1.0f) - std::max(a, static_cast<float>(s));
        for (int k = 0; k < 4; ++k) acc[k] += w * src[s * srcStep + k];
      }
      for (float& v : acc) v /= f;
    } else {
      // Maps pixel centre to pixel centre and holds the edge pixels beyond the ends. Going from 2
      // pixels to 4, output 0 lands at -0.25 and is clamped to 0, while output 1 lands at 0.25 and
      // mixes 3/4 of the first pixel with 1/4 of the second.
      float pos = std::clamp((i + 0.5f) * f - 0.5f, 0.0f, static_cast<float>(srcLen - 1));
      int s0 = static_cast<int>(pos);
      int s1 = std::min(s0 + 1, srcLen - 1);
      float t = pos - s0;
      for (int k = 0; k < 4; ++k) acc[k] = src[s0 * srcStep + k] * (1 - t) + src[s1 * srcStep + k] * t;
    }
    for (int k = 0; k < 4; ++k) dst[i * dstStep + k] = acc[k];
  }
}

}  // namespace

Color Paint::At(float x, float y) const {
  switch (kind) {
    case Kind::Solid: return from;
    case Kind::Vertical: {
      // An empty or reversed range gives `from` everywhere instead of dividing by zero.
      float t = end > start ? Clamp01((y - start) / (end - start)) : 0.0f;
      return Color::Lerp(from, to, t);
    }
    case Kind::Radial: {
      float dx = x - start, dy = y - end;
      return Color::Lerp(from, to, Clamp01(std::sqrt(dx * dx + dy * dy) / std::max(radius, 1e-3f)));
    }
  }
  return from;
}

// Does no bounds check: x and y must already lie inside the picture.
void Raster::Blend(int x, int y, Color c, float coverage) {
  float sa = Clamp01(c.a * coverage);
  // Leaving here also keeps outA above zero for the divisions below.
  if (sa <= 0.0f) return;
  std::uint8_t* p = image_.at(x, y);
  if (sa >= 1.0f) {
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = 255;
    return;
  }
  float da = p[3] / 255.0f;
  // Colours are weighted by alpha and divided by the resulting alpha, because the picture stores
  // straight alpha. White at half coverage over a fully transparent pixel gives outA 0.5 and
  // colour 0.5 / 0.5 = 1, so it stays white with alpha 128 and picks up no dark fringe.
  float outA = sa + da * (1.0f - sa);
  float keep = da * (1.0f - sa);
  p[0] = ToByte((c.r * sa + p[0] / 255.0f * keep) / outA);
  p[1] = ToByte((c.g * sa + p[1] / 255.0f * keep) / outA);
  p[2] = ToByte((c.b * sa + p[2] / 255.0f * keep) / outA);
  p[3] = ToByte(outA);
}

// Calls `sdf` at the centre of each pixel in the box, widened by a pixel for the soft edge and
// clipped to the picture. The result must be in pixels and negative inside: -0.5 or less is full
// coverage, 0 is half, 0.5 or more is none. A box smaller than the shape would cut it off.
template <class Sdf>
void Raster::FillSdf(float x0, float y0, float x1, float y1, const Paint& paint, Sdf sdf) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  int ix1 = std::min(width(), static_cast<int>(std::ceil(x1 + 1)));
  int iy1 = std::min(height(), static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float coverage = Clamp01(0.5f - sdf(px, py));
      if (coverage > 0.0f) Blend(x, y, paint.At(px, py), coverage);
    }
  }
}

// Overwrites every pixel, alpha included, so a transparent colour really empties the picture.
void Raster::Clear(Color color) {
  std::uint8_t v[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < image_.pixels.size(); i += 4) std::copy(v, v + 4, image_.pixels.data() + i);
}

void Raster::FillRect(float x, float y, float w, float h, const Paint& paint) {
  if (w <= 0 || h <= 0) return;
  // Square corners need no distance field: coverage is the pixel's overlap with the box.
  int ix0 = std::max(0, static_cast<int>(std::floor(x))), ix1 = std::min(width(), static_cast<int>(std::ceil(x + w)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y))), iy1 = std::min(height(), static_cast<int>(std::ceil(y + h)));
  for (int py = iy0; py < iy1; ++py) {
    // Overlap of this row with the box in y, multiplied below by the overlap in x. A box from 2.25
    // to 3.75 covers three quarters of pixel 2 and of pixel 3.
    float cy = Clamp01(std::min(py + 1.0f, y + h) - std::max(static_cast<float>(py), y));
    for (int px = ix0; px < ix1; ++px) {
      float cx = Clamp01(std::min(px + 1.0f, x + w) - std::max(static_cast<float>(px), x));
      Blend(px, py, paint.At(px + 0.5f, py + 0.5f), cx * cy);
    }
  }
}

void Raster::FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint) {
  if (w <= 0 || h <= 0) return;
  if (radius <= 0.0f) return FillRect(x, y, w, h, paint);
  // Beyond half the shorter side the inner box of RoundedBoxDistance would get a negative size.
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  float cx = x + w * 0.5f, cy = y + h * 0.5f;
  FillSdf(x, y, x + w, y + h, paint,
          [=](float px, float py) { return RoundedBoxDistance(px, py, cx, cy, w * 0.5f, h * 0.5f, r); });
}

void Raster::StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                               const Paint& paint) {
  if (w <= 0 || h <= 0) return;
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  float cx = x + w * 0.5f, cy = y + h * 0.5f, half = thickness * 0.5f;
  // The absolute distance to the outline makes a band centred on it, half the thickness inside the
  // box and half outside, hence the larger bounds.
  FillSdf(x - half, y - half, x + w + half, y + h + half, paint, [=](float px, float py) {
    return std::abs(RoundedBoxDistance(px, py, cx, cy, w * 0.5f, h * 0.5f, r)) - half;
  });
}

void Raster::FillCircle(float cx, float cy, float r, const Paint& paint) {
  FillSdf(cx - r, cy - r, cx + r, cy + r, paint, [=](float px, float py) {
    return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
  });
}

void Raster::StrokeCircle(float cx, float cy, float r, float thickness, const Paint& paint) {
  float half = thickness * 0.5f, outer = r + half;
  FillSdf(cx - outer, cy - outer, cx + outer, cy + outer, paint, [=](float px, float py) {
    return std::abs(std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r) - half;
  });
}

void Raster::FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
  if (rx <= 0 || ry <= 0) return;
  // Scaling by the shorter radius only approximates the pixel distance, though the outline itself
  // is exact, and so is a circle. With radii 20 and 5, a point 1 pixel past the long end gives
  // 0.05 * 5 = 0.25, so the edge there is softer than at the flat sides.
  float m = std::min(rx, ry);
  FillSdf(cx - rx, cy - ry, cx + rx, cy + ry, paint, [=](float px, float py) {
    float nx = (px - cx) / rx, ny = (py - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * m;
  });
}

void Raster::FillPolygon(const std::vector<Vec2>& pts, const Paint& paint) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  FillSdf(x0, y0, x1, y1, paint, [&](float px, float py) {
    Vec2 p{px, py};
    float d = 1e9f;
    bool inside = false;
    // Finds the nearest edge and, by counting the edges crossed to the right of the point, whether
    // it is inside. j trails i and starts at the last point, which closes the outline without
    // repeating the first point.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
      // An edge passes only if its ends lie on different sides of py, so the division never meets
      // a horizontal edge.
      if ((pts[i].y > py) != (pts[j].y > py) &&
          px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
        inside = !inside;
      }
    }
    return inside ? -d : d;
  });
}

// Covers all points within half the thickness of the segment, which gives round ends; with a equal
// to b it draws a disc.
void Raster::FillLine(Vec2 a, Vec2 b, float thickness, const Paint& paint) {
  float half = thickness * 0.5f;
  FillSdf(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
          std::max(a.y, b.y) + half, paint, [=](float px, float py) { return SegmentDistance({px, py}, a, b) - half; });
}

void Raster::Draw(const RgbaImage& src, float x, float y, float w, float h, float opacity) {
  // Position and size snap to whole pixels, so a picture drawn at its own size is copied pixel for
  // pixel without filtering.
  int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
  if (iw <= 0 || ih <= 0 || src.width <= 0 || src.height <= 0) return;
  RgbaImage scaled = (iw == src.width && ih == src.height) ? src : Resample(src, iw, ih);
  int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
  for (int sy = 0; sy < ih; ++sy) {
    int dy = oy + sy;
    if (dy < 0 || dy >= height()) continue;
    for (int sx = 0; sx < iw; ++sx) {
      int dx = ox + sx;
      if (dx < 0 || dx >= width()) continue;
      const std::uint8_t* s = scaled.at(sx, sy);
      if (s[3] == 0) continue;
      Blend(dx, dy, Color{s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f}, opacity);
    }
  }
}

// Filters in two passes, first each row to the new width, then each column of that result to the
// new height. Sizes below 1 are raised to 1, and an empty source gives a fully transparent
// picture.
RgbaImage Resample(const RgbaImage& src, int width, int height) {
  RgbaImage out;
  out.width = std::max(1, width);
  out.height = std::max(1, height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  if (src.width <= 0 || src.height <= 0) return out;
  // Premultiplied while filtering so transparent pixels lend no colour to their neighbours.
  std::vector<float> pre(static_cast<std::size_t>(src.width) * src.height * 4);
  for (std::size_t i = 0; i < pre.size(); i += 4) {
    float a = src.pixels[i + 3] / 255.0f;
    for (int k = 0; k < 3; ++k) pre[i + k] = src.pixels[i + k] / 255.0f * a;
    pre[i + 3] = a;
  }
  // Holds the result between the passes: already the new width, still the source height.
  std::vector<float> rows(static_cast<std::size_t>(out.width) * src.height * 4);
  for (int y = 0; y < src.height; ++y) {
    ResampleLine(&pre[static_cast<std::size_t>(y) * src.width * 4], src.width, 4,
                 &rows[static_cast<std::size_t>(y) * out.width * 4], out.width, 4);
  }
  std::vector<float> cols(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int x = 0; x < out.width; ++x) {
    // Neighbours in a column lie one output row apart, so both steps are out.width * 4 floats.
    ResampleLine(&rows[static_cast<std::size_t>(x) * 4], src.height, out.width * 4, &cols[static_cast<std::size_t>(x) * 4],
                 out.height, out.width * 4);
  }
  for (std::size_t i = 0; i < cols.size(); i += 4) {
    float a = cols[i + 3];
    // Back to straight alpha; where alpha is zero there is no colour to recover, and black is
    // stored.
    for (int k = 0; k < 3; ++k) out.pixels[i + k] = a > 0 ? ToByte(cols[i + k] / a) : 0;
    out.pixels[i + 3] = ToByte(a);
  }
  return out;
}

void Composite(RgbaImage& dst, const RgbaImage& src, int x, int y) {
  Raster(dst).Draw(src, static_cast<float>(x), static_cast<float>(y), static_cast<float>(src.width),
                   static_cast<float>(src.height));
}

// Maps luminance into 0.25 to 0.85, so black becomes a dark grey and white a light one; alpha is
// kept.
Color Greyed(Color c) {
  float v = 0.25f + 0.6f * (0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
  return {v, v, v, c.a};
}

void Desaturate(RgbaImage& image) {
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    std::uint8_t* p = &image.pixels[i];
    // The alpha passed in is a filler: only the grey is taken from the result, and the pixel keeps
    // its own alpha.
    Color g = Greyed({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f});
    p[0] = p[1] = p[2] = ToByte(g.r);
  }
}

}  // namespace backends::sdl
