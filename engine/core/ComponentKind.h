#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
std::uint32_t NewTypeTag();

// Per class asked about: for each concrete component class seen so far, whether it is one.
template <class T>
std::vector<std::int8_t>& KindTable() {
  static std::vector<std::int8_t> table;
  return table;
}
}  // namespace detail

// A small number per class, the same for the whole run (never 0). AddComponent stamps each component
// with its concrete class's number.
template <class T>
std::uint32_t TypeTag() {
  static const std::uint32_t tag = detail::NewTypeTag();
  return tag;
}

// The component as a T, or nullptr: what dynamic_cast answers, asked once per concrete class and then
// read from a table, since queries run every frame and a failed cast walks the whole class tree.
template <class T>
T* ComponentAs(Component* c) {
  const std::uint32_t tag = c->typeTag();
  if (tag == 0) return dynamic_cast<T*>(c);
  if constexpr (std::is_base_of_v<Component, T>) {
    if (tag == TypeTag<T>()) return static_cast<T*>(c);
  }
  std::vector<std::int8_t>& table = detail::KindTable<T>();
  if (tag >= table.size()) table.resize(tag + 1, -1);
  std::int8_t& known = table[tag];
  if (known < 0) known = dynamic_cast<T*>(c) != nullptr ? 1 : 0;
  if (!known) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);  // a side interface: only asked of components that have it
  }
}

template <class T>
const T* ComponentAs(const Component* c) {
  return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace engine
