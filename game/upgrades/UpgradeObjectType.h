#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"
#include "game/text/LocalizationTextID.h"

namespace kestrune {

// Every kind of upgradable object. Member names are part of preference keys and saved dictionaries,
// so they never change. The underlying type stays int: other headers declare it by name only.
enum class UpgradeObjectType {
  None = 0,
  Environment = 1,
  Charisma = 2,
  Humor = 3,
  Intelligence = 4,
  Camera = 5,
  Light = 6,
  Stand = 7,
  Home = 8,
  TV = 9,
  Computer = 10,
  ClothesHouse = 11,
  Watches = 12,
  Glasses = 13,
  Weapon = 14,
  FaceAndHat = 15,
  Hut = 16,
  Chair = 17,
  Fireplace = 18,
  ClothesForest = 19,
  Anabolics = 20,
  Equipment = 21,
  GymBG = 22,
  ClothesGym = 23,
  ShoeGym = 24,
  StuffGym = 25,
  MinecraftHelmet = 26,
  MinecraftWeapon = 27,
  MinecraftClothes = 28,
  MinecraftHouse = 29,
  MinecraftEnvir = 30,
  MinecraftPig = 31,
};

// The name an object's panel entry shows; nothing for a value outside the enumeration. `None` and
// `Environment` have the text `None`.
std::optional<LocalizationTextID> TitleTextOf(UpgradeObjectType type);

}  // namespace kestrune

template <>
struct kestrune::hc_kestrune_core::EnumTraits<kestrune::UpgradeObjectType> {
  static constexpr std::array<std::string_view, 32> names{
      "None",          "Environment",     "Charisma",        "Humor",           "Intelligence",
      "Camera",        "Light",           "Stand",           "Home",            "TV",
      "Computer",      "ClothesHouse",    "Watches",         "Glasses",         "Weapon",
      "FaceAndHat",    "Hut",             "Chair",           "Fireplace",       "ClothesForest",
      "Anabolics",     "Equipment",       "GymBG",           "ClothesGym",      "ShoeGym",
      "StuffGym",      "MinecraftHelmet", "MinecraftWeapon", "MinecraftClothes", "MinecraftHouse",
      "MinecraftEnvir", "MinecraftPig"};
};
