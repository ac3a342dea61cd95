#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace kestrune {

// The panels that close buttons and upgrade tabs name.
enum class PopupTypes { HomePopup = 0, CameraPopup = 1, ClothesPopup = 2, ShopPopup = 3, QuestPopup = 4 };

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::PopupTypes> {
  static constexpr std::array<std::string_view, 5> names{"HomePopup", "CameraPopup", "ClothesPopup", "ShopPopup",
                                                         "QuestPopup"};
};
