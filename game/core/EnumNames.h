#pragma once
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kestrune::hc_kestrune_core {

// Member names of the game's enumerations. Saved dictionaries and preference keys use them
// ("EnergyBooster", kind + "_priceLevel"), so each enumeration has exactly one name table, placed
// right after the enumeration and shared by everything that needs a name.
//
// Specialise EnumTraits for the enumeration in one of two forms. An explicit specialisation must be
// declared at global scope (or in `kestrune`), so close the enumeration's namespace first:
//
//   namespace kestrune::level_map { enum class Locations { None, House, Forest, Gym, Minecraft }; }
//
//   // Values 0..N-1 in order: names[i] is the name of the member whose value is i.
//   template <>
//   struct kestrune::hc_kestrune_core::EnumTraits<kestrune::level_map::Locations> {
//     static constexpr std::array<std::string_view, 5> names{"None", "House", "Forest", "Gym", "Minecraft"};
//   };
//
//   // Any other values: one entry per member.
//   template <>
//   struct kestrune::hc_kestrune_core::EnumTraits<plumix_sdk::AdType> {
//     static constexpr std::array<kestrune::hc_kestrune_core::EnumMember<plumix_sdk::AdType>, 4> members{{
//         {plumix_sdk::AdType::None, "None"}, {plumix_sdk::AdType::RewardedVideo, "RewardedVideo"},
//         {plumix_sdk::AdType::Interstitial, "Interstitial"}, {plumix_sdk::AdType::Banner, "Banner"}}};
//   };
template <class E>
struct EnumTraits;

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

template <class E>
concept IndexNamedEnum = std::is_enum_v<E> && requires {
  { EnumTraits<E>::names.size() } -> std::convertible_to<std::size_t>;
  { EnumTraits<E>::names[0] } -> std::convertible_to<std::string_view>;
};

template <class E>
concept MemberNamedEnum = std::is_enum_v<E> && requires {
  { EnumTraits<E>::members.size() } -> std::convertible_to<std::size_t>;
  { EnumTraits<E>::members[0].name } -> std::convertible_to<std::string_view>;
};

template <class E>
concept NamedEnum = IndexNamedEnum<E> || MemberNamedEnum<E>;

template <NamedEnum E>
struct EnumNames {
  using Underlying = std::underlying_type_t<E>;

  static constexpr std::size_t Count() {
    if constexpr (IndexNamedEnum<E>) {
      return EnumTraits<E>::names.size();
    } else {
      return EnumTraits<E>::members.size();
    }
  }
  // Members in table order.
  static constexpr E ValueAt(std::size_t i) {
    if constexpr (IndexNamedEnum<E>) {
      return static_cast<E>(static_cast<Underlying>(i));
    } else {
      return EnumTraits<E>::members[i].value;
    }
  }
  static constexpr std::string_view NameAt(std::size_t i) {
    if constexpr (IndexNamedEnum<E>) {
      return EnumTraits<E>::names[i];
    } else {
      return EnumTraits<E>::members[i].name;
    }
  }

  // The member's name, or nothing for a value outside the enumeration.
  static constexpr std::optional<std::string_view> Find(E value) {
    if constexpr (IndexNamedEnum<E>) {
      auto raw = static_cast<Underlying>(value);
      if constexpr (std::is_signed_v<Underlying>) {
        if (raw < 0) return std::nullopt;
      }
      if (static_cast<std::size_t>(raw) >= Count()) return std::nullopt;
      return NameAt(static_cast<std::size_t>(raw));
    } else {
      for (std::size_t i = 0; i < Count(); ++i) {
        if (ValueAt(i) == value) return NameAt(i);
      }
      return std::nullopt;
    }
  }

  // The member with exactly this name.
  static constexpr std::optional<E> Parse(std::string_view name) {
    for (std::size_t i = 0; i < Count(); ++i) {
      if (NameAt(i) == name) return ValueAt(i);
    }
    return std::nullopt;
  }

  // Text of a value as keys and labels use it: the member's name; a value outside the enumeration is
  // written as its number, so it still makes a distinct key.
  static std::string Name(E value) {
    if (auto name = Find(value)) return std::string(*name);
    return std::to_string(static_cast<long long>(static_cast<Underlying>(value)));
  }

  // Reads what Name wrote: a member's name or a decimal number.
  static std::optional<E> FromText(std::string_view text) {
    if (auto member = Parse(text)) return member;
    Underlying raw{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, raw);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return static_cast<E>(raw);
  }
};

template <NamedEnum E>
std::string EnumName(E value) {
  return EnumNames<E>::Name(value);
}

}  // namespace kestrune::hc_kestrune_core
