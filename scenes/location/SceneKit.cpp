/*
 * Shared builders that turn a few numbers into interface objects. Node and Fill create and place a
 * child, while AddImage, AddSprite, AddLabel and AddButton put a picture, text or button on an
 * object that already exists, so callers place first and decorate second. The returned pointers
 * are there for further setup; the objects themselves stay in the scene's tree.
 */
#include "scenes/location/SceneKit.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScreenTransition.h"

namespace scenes {

engine::GameObject* Node(engine::GameObject* parent, std::string name, engine::Vec2 anchor, engine::Vec2 offset,
                         engine::Vec2 size) {
  engine::GameObject* o = parent->AddChild(std::move(name));
  engine::RectTransform& rt = o->rect();
  // With both anchors on one point the size doesn't follow the parent, so sizeDelta is the plain
  // width and height. A slot at the top right with offset -95, -260 and size 110 thus keeps its
  // centre 95 left of that corner and 260 below it at any canvas size.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return o;
}

engine::GameObject* Node(engine::GameObject* parent, std::string name, const hud::Slot& slot) {
  return Node(parent, std::move(name), slot.anchor, slot.offset, slot.size);
}

engine::GameObject* Fill(engine::GameObject* parent, std::string name) {
  engine::GameObject* o = parent->AddChild(std::move(name));
  o->rect().Stretch();
  return o;
}

engine::ui::Image* AddImage(engine::GameObject* object, engine::Color color, float cornerRadius) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

engine::ui::Image* AddSprite(engine::GameObject* object, std::string sprite, engine::Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

engine::ui::Text* AddLabel(engine::GameObject* object, std::string text, float fontSize, engine::Color color,
                           engine::ui::TextAlignment alignment) {
  auto* label = object->AddComponent<engine::ui::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

namespace {

// Expects the caller to have added the picture already. The caption's child name, "Text", is part
// of the contract: the location cards of the map look it up by that name.
engine::ui::Button* Captioned(engine::GameObject* object, std::string caption, float fontSize) {
  auto* button = object->AddComponent<engine::ui::Button>();
  AddLabel(Fill(object, "Text"), std::move(caption), fontSize, palette::kText);
  return button;
}

}  // namespace

engine::ui::Button* AddButton(engine::GameObject* object, std::string caption, engine::Color color, float fontSize) {
  AddImage(object, color, 36.0f);
  return Captioned(object, std::move(caption), fontSize);
}

engine::ui::Button* AddButton(engine::GameObject* object, std::string caption, std::string sprite,
                              float fontSize) {
  AddSprite(object, std::move(sprite));
  return Captioned(object, std::move(caption), fontSize);
}

engine::GameObject* MakeCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
  engine::GameObject* root = scene.CreateObject(std::move(name));
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
  return root;
}

void AddGameManager(engine::Scene& scene) {
  scene.CreateObject("GameManager")->AddComponent<kestrune::managers::GameManager>();
}

// Has to come after everything else on the canvas: it is the last child only at the time of the
// call, and a child added later would be drawn over it.
void AddScreenTransition(engine::GameObject* canvas, engine::Color color) {
  engine::GameObject* overlay = Fill(canvas, "ScreenTransition");
  // The clip keeps this handle and tests it before each write, so an image that is already gone is
  // left alone.
  engine::Handle<engine::ui::Image> image = AddImage(overlay, color);
  image->raycastTarget = false;
  auto* animation = overlay->AddComponent<engine::Animation>();
  animation->AddClip(engine::AnimationClip("ScreenOut", 0.4f).Tween(
      [image](float a) {
        if (image) image->color.a = a;
      },
      1.0f, 0.0f));
  overlay->AddComponent<kestrune::ScreenTransition>();
}

}  // namespace scenes
