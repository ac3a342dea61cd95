#pragma once
#include "engine/core/Transform.h"

namespace scenes::hud {

// Where each element of a location's HUD stands, kept in one place so that they can be seen not to
// collide. Everything here hangs from the top edge: two rows (the currencies with the income rate
// between them; the energy and subscribers bars), then a column of round buttons down each side with
// the booster offers below the right one. The upgrade bar and the ad banner keep the bottom edge, so a
// taller screen gives its extra height to the play area between them. On the 9:16 reference the rows
// end above the room's window and shelf art.
struct Slot {
  engine::Vec2 anchor;  // a point of the HUD's rectangle
  engine::Vec2 offset;  // of the element's centre from the anchor
  engine::Vec2 size;
};

inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};

// First row.
inline constexpr Slot kCoins{kTopLeft, {185.0f, -56.0f}, {330.0f, 92.0f}};
inline constexpr Slot kPassiveIncome{kTop, {0.0f, -56.0f}, {340.0f, 76.0f}};
inline constexpr Slot kHardValue{kTopRight, {-185.0f, -56.0f}, {330.0f, 92.0f}};
// Second row: each bar has its icon just before it, inside the row.
inline constexpr float kBarIconSize = 66.0f;
inline constexpr Slot kEnergyBar{kTopLeft, {310.0f, -144.0f}, {420.0f, 58.0f}};
inline constexpr Slot kSubscribersBar{kTopRight, {-234.0f, -144.0f}, {420.0f, 64.0f}};
// The icon's centre from the bar's left edge.
inline constexpr float kBarIconOffset = -(kBarIconSize * 0.5f + 6.0f);

// Under the rows, between the button columns.
inline constexpr Slot kSaveWarning{kTop, {0.0f, -212.0f}, {700.0f, 44.0f}};
inline constexpr Slot kStageBanner{kTop, {0.0f, -310.0f}, {720.0f, 120.0f}};

// The right-hand column.
inline constexpr float kRightButtonSize = 110.0f;
inline constexpr Slot kSettingsButton{kTopRight, {-95.0f, -260.0f}, {kRightButtonSize, kRightButtonSize}};
inline constexpr Slot kShopButton{kTopRight, {-95.0f, -390.0f}, {kRightButtonSize, kRightButtonSize}};
inline constexpr Slot kFreeCurrencyButton{kTopRight, {-95.0f, -520.0f}, {kRightButtonSize, kRightButtonSize}};
inline constexpr Slot kBoosters{kTopRight, {-110.0f, -1040.0f}, {190.0f, 820.0f}};

// The left-hand column.
inline constexpr float kLeftButtonSize = 130.0f;
inline constexpr Slot kYoutubeButton{kTopLeft, {90.0f, -265.0f}, {kLeftButtonSize, kLeftButtonSize}};
inline constexpr Slot kQuestButton{kTopLeft, {90.0f, -445.0f}, {kLeftButtonSize, kLeftButtonSize}};
inline constexpr Slot kImprovementsButton{kTopLeft, {90.0f, -600.0f}, {kLeftButtonSize, kLeftButtonSize}};
inline constexpr Slot kLevelMapButton{kTopLeft, {90.0f, -755.0f}, {kLeftButtonSize, kLeftButtonSize}};
// The caption under a round button (a timer, "Claim"), centred a little below its bottom edge.
inline constexpr engine::Vec2 kCaptionOffset{0.0f, -22.0f};
inline constexpr engine::Vec2 kCaptionSize{180.0f, 50.0f};

}  // namespace scenes::hud
