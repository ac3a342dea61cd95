/*
 * Supplies the enum name tests with one enum named by a table in index order, one named by value
 * and name pairs, and one without names.
 */
#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace test_enums {
enum class Fruit { Apple, Pear, Plum };
enum class Flag { Unknown = -1, None = 0, Red = 1, Blue = 2, Gold = 4 };
enum class Plain { First, Second };  // no name table
}  // namespace test_enums

template <>
struct kestrune::hc_kestrune_core::EnumTraits<test_enums::Fruit> {
  // The place in the list is the value, so the order must follow Fruit.
  static constexpr std::array<std::string_view, 3> names{"Apple", "Pear", "Plum"};
};

template <>
struct kestrune::hc_kestrune_core::EnumTraits<test_enums::Flag> {
  using F = test_enums::Flag;
  // Pairs are needed because Flag starts at -1 and skips 3.
  static constexpr std::array<EnumMember<F>, 5> members{{
      {F::Unknown, "Unknown"}, {F::None, "None"}, {F::Red, "Red"}, {F::Blue, "Blue"}, {F::Gold, "Gold"}}};
};
