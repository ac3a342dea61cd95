// The automation commands that look at scene objects: buttons, inspect and click.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "apps/torbek/automation/Automation.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Text.h"

namespace automation {
namespace {

// __cxa_demangle returns a malloc'd buffer, so the pointer frees it with std::free rather than
// delete. When demangling fails, the mangled name is returned instead.
std::string TypeName(const engine::Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 ? name.get() : mangled;
}

nlohmann::json ColorJson(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Walks depth first, a parent before its children. Inactive objects are listed too, with
// interactable false.
void CollectButtons(const engine::GameObject& o, nlohmann::json& out) {
  if (auto* b = o.GetComponent<engine::ui::Button>()) {
    out.push_back({{"path", o.path()},
                   {"name", o.name()},
                   {"interactable", o.activeInHierarchy() && b->isActiveAndEnabled() && b->IsInteractable()}});
  }
  for (auto& ch : o.children()) CollectButtons(*ch, out);
}

// A name with a slash is taken as a path, so "Menu/Play" goes to Find, while a bare "Play" goes to
// FindAnywhere. Callers must handle a null result.
engine::GameObject* FindObject(engine::World& world, const std::string& name) {
  if (name.find('/') != std::string::npos) return world.Find(name);
  return world.FindAnywhere(name);
}

}  // namespace

std::string Automation::Buttons() {
  // Starting from an array makes a scene without buttons report [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (auto& r : world_.activeScene().roots()) CollectButtons(*r, list);
  for (auto& r : world_.persistentScene().roots()) CollectButtons(*r, list);
  Emit({{"buttons", list}});
  return {};
}

// Returns an empty string on success and the error text otherwise, as Buttons and Click do. Keys
// for text, image, button and rect appear only when the object has them.
std::string Automation::Inspect(const Command& c) {
  if (c.args.size() != 1) return "'inspect' takes 1 argument";
  engine::GameObject* o = FindObject(world_, c.args[0]);
  if (!o) return "no object named '" + c.args[0] + "'";
  nlohmann::json line{{"path", o->path()}, {"active", o->activeSelf()}, {"activeInHierarchy", o->activeInHierarchy()}};
  nlohmann::json components = nlohmann::json::array();
  for (auto& comp : o->components()) components.push_back(TypeName(*comp));
  line["components"] = components;
  line["opacity"] = engine::ui::EffectiveGroup(*o).alpha;
  if (auto* t = o->GetComponent<engine::ui::Text>()) {
    line["text"] = t->text;
    line["color"] = ColorJson(t->color);
  }
  if (auto* img = o->GetComponent<engine::ui::Image>()) {
    line["sprite"] = img->sprite;
    line["fill"] = img->fillAmount;
    // Written after the text's colour under the same key, so an object with both reports the
    // image's.
    line["color"] = ColorJson(img->color);
  }
  if (auto* b = o->GetComponent<engine::ui::Button>()) line["interactable"] = b->IsInteractable();
  if (auto r = engine::ui::ResolveRect(*o)) {
    line["rect"] = {r->rect.x, r->rect.y, r->rect.width, r->rect.height};
  }
  Emit(line);
  return {};
}

std::string Automation::Click(const Command& c) {
  if (c.args.size() != 1) return "'click' takes 1 argument";
  engine::GameObject* o = FindObject(world_, c.args[0]);
  if (!o) return "no object named '" + c.args[0] + "'";
  auto* button = o->GetComponent<engine::ui::Button>();
  if (!button) return "'" + o->path() + "' has no button";
  // Activity is tested before interactability so that the message names the more basic cause.
  if (!o->activeInHierarchy()) return "'" + o->path() + "' is not active";
  if (!button->isActiveAndEnabled() || !button->IsInteractable()) return "'" + o->path() + "' is not interactable";
  auto rect = engine::ui::ResolveRect(*o);
  if (!rect) return "'" + o->path() + "' is not on a canvas";

  // A real press: down and up at the button's centre, through the same routing as a finger.
  engine::Handle<engine::ui::Button> handle(button);
  // Declared before the connection whose lambda refers to it, so it is destroyed after that
  // connection.
  bool clicked = false;
  engine::ScopedConnection watch = button->onClick.Connect([&] { clicked = true; });
  // The rect is in canvas units, but PushDown takes fractions of the screen, hence the two
  // conversions.
  engine::Vec2 pixels = engine::input().mapping().CanvasToScreen(rect->rect.Center());
  engine::Vec2 fraction = engine::input().ScreenToFraction(pixels);
  engine::input().PushDown(fraction.x, fraction.y);
  // The press gets a frame of its own before the release is queued.
  runner_.Frames(1);
  // Released before the handle is tested, so the early return does not leave the pointer held
  // down.
  engine::input().PushUp();
  if (!handle) return {};  // the press destroyed its own button: it did land
  runner_.Frames(1);
  if (!clicked) {
    // Casts at the same canvas point as the press. The blocker is named only when the ray hits an
    // object other than the target.
    engine::GameObject* top = engine::ui::RaycastTopmost(world_, rect->rect.Center());
    std::string by = top && top != o ? " ('" + top->path() + "')" : "";
    return "the press on '" + o->path() + "' was caught by something above it" + by;
  }
  return {};
}

}  // namespace automation
