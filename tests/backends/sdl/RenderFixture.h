#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backends/sdl/PngFile.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/TextMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/common/WorldFixture.h"

struct Rgba {
  int r, g, b, a;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& p) {
  return os << "rgb(" << p.r << "," << p.g << "," << p.b << ")";
}

// A world with one canvas, drawn by the real renderer into small pictures whose pixels tests read.
class RenderFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    backends::sdl::InstallFontMetrics();
    canvas_ = scene().CreateObject("Canvas");
    canvas_->AddComponent<engine::ui::Canvas>();
  }
  void TearDown() override {
    engine::ui::SetFontMetrics(nullptr);
    WorldFixture::TearDown();
  }

  engine::GameObject* canvas() { return canvas_; }

  // A child placed by its centre and size in canvas units.
  static engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                                  engine::Vec2 size) {
    engine::GameObject* o = parent->AddChild(name);
    o->rect().anchorMin = o->rect().anchorMax = {0, 0};
    o->rect().anchoredPosition = centre;
    o->rect().sizeDelta = size;
    return o;
  }
  static engine::ui::Image* AddImage(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                                     engine::Vec2 size, engine::Color color, const std::string& sprite = "") {
    auto* image = Node(parent, name, centre, size)->AddComponent<engine::ui::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
  }

  // The frame at the reference aspect: 1 pixel for every 5 canvas units by default.
  backends::sdl::RgbaImage Frame(int width = 216, int height = 384) {
    backends::sdl::RgbaImage image;
    auto result = backends::sdl::RenderFrame(world(), width, height, image);
    EXPECT_TRUE(result.ok) << result.error;
    return image;
  }

  // The pixel under a canvas point of a frame drawn at the reference aspect.
  static Rgba At(const backends::sdl::RgbaImage& image, engine::Vec2 canvasPoint) {
    int x = static_cast<int>(canvasPoint.x / 1080.0f * image.width);
    int y = static_cast<int>((1.0f - canvasPoint.y / 1920.0f) * image.height);
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  static bool Near(Rgba p, engine::Color c, int tolerance = 6) {
    auto close = [&](int v, float want) { return std::abs(v - static_cast<int>(std::lround(want * 255))) <= tolerance; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
  }

  engine::GameObject* canvas_ = nullptr;
};

