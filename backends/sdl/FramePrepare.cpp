#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "backends/sdl/Art.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/SpriteStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/WorldPose.h"

namespace backends::sdl {

int FrameRenderer::PrepareArt(engine::World& world) {
  Begin(world);
  // One entry per picture and rounded size, so ten equal icons of 64 by 64 lead to a single
  // Prepare call.
  std::set<std::tuple<std::string, int, int>> wanted;
  auto want = [&](const std::string& sprite, float w, float h) {
    int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
    if (!sprite.empty() && pw > 0 && ph > 0) wanted.emplace(sprite, pw, ph);
  };
  int prepared = 0;
  // What shows now, at its size on the output (interface pictures included); sprites drawn their own
  // way (the hero) bake their pictures themselves.
  engine::ui::Walk(world, [&](const engine::ui::DrawItem& item) {
    if (item.kind == engine::ui::DrawKind::Sprite) {
      if (SpriteStandIn* standIn = FindSpriteStandIn(item)) {
        engine::Vec2 a = WorldToCanvas({item.rect.x, item.rect.y});
        engine::Vec2 b = WorldToCanvas({item.rect.x + item.rect.width, item.rect.y + item.rect.height});
        SpriteStandIn::Target target{renderer_, &cache_, &art_, CanvasRect({a.x, a.y, b.x - a.x, b.y - a.y}),
                                     CanvasPoint(WorldToCanvas(item.pivot)), item.rotation, item.flipX, item.flipY};
        prepared += standIn->Prepare(item, target);
      }
    }
    if (item.kind == engine::ui::DrawKind::Image && item.image) {
      SDL_FRect r = CanvasRect(item.rect);
      float w = r.w, h = r.h;
      // Same fit as in DrawPicture: an aspect of 2 in a 100 by 100 box asks for 100 by 50.
      if (item.image->preserveAspect) {
        if (auto aspect = art_.Aspect(item.image->sprite)) {
          w = std::min(r.w, r.h * *aspect);
          h = w / *aspect;
        }
      }
      want(item.image->sprite, w, h);
    }
  });
  // World pictures hidden until their time comes (the later stages of every object).
  float pixelsPerUnit = mapping_.scale * engine::ui::Canvas::referenceResolution.y / (cameraHalfHeight_ * 2.0f);
  for (const auto& root : world.activeScene().roots()) {
    for (const engine::ui::SpriteRenderer* sprite : root->GetComponentsInChildren<engine::ui::SpriteRenderer>(true)) {
      engine::ui::DrawItem probe;
      probe.kind = engine::ui::DrawKind::Sprite;
      probe.object = &sprite->gameObject();
      probe.sprite = sprite;
      if (FindSpriteStandIn(probe)) continue;  // not drawn from its sprite's picture
      engine::ui::WorldPose pose = engine::ui::ResolveWorldPose(sprite->gameObject());
      // A mirrored object has a negative scale, hence the absolute value: size 2 at scale -1.5 and
      // 50 pixels per unit asks for 150.
      want(sprite->sprite, std::abs(sprite->size.x * pose.scale.x) * pixelsPerUnit,
           std::abs(sprite->size.y * pose.scale.y) * pixelsPerUnit);
    }
  }
  for (const auto& [sprite, w, h] : wanted) prepared += art_.Prepare(sprite, w, h);
  return prepared;
}

}  // namespace backends::sdl
