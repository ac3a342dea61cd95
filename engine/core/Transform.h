#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom (canvas units grow upward)
  float width = 0.0f;
  float height = 0.0f;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// Every game object carries one. World objects use position, scale and rotation in world units;
// interface objects also use the anchors, size and pivot inside their parent's rectangle.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};  // pivot offset from the anchor point; for world objects the local position
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 localScale{1.0f, 1.0f};
  float localRotation = 0.0f;  // degrees, counter-clockwise

  // Stretch to fill the parent with the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
  }
  // The rectangle inside a parent rectangle, before scale.
  Rect Resolve(const Rect& parent) const {
    float w = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
    float px = parent.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parent.width + anchoredPosition.x;
    float py = parent.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parent.height + anchoredPosition.y;
    return Rect{px - pivot.x * w, py - pivot.y * h, w, h};
  }
};

}  // namespace engine
