/*
 * Keeps the one installed culture in a function-local pointer that the accessor, the setters and
 * the scoped override all share, and fills it with en-US when it is read while null.
 */
#include "engine/culture/Culture.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<Culture>& Current() {
  static std::unique_ptr<Culture> current;
  return current;
}

}  // namespace

Culture& culture() {
  auto& current = Current();
  if (!current) current = CreateCulture("en-US");
  return *current;
}

void SetCulture(std::unique_ptr<Culture> culture) { Current() = std::move(culture); }

void ResetCulture() { Current() = CreateCulture("en-US"); }

ScopedCulture::ScopedCulture(std::string_view name) : ScopedCulture(CreateCulture(name)) {}

ScopedCulture::ScopedCulture(std::unique_ptr<Culture> culture) {
  previous_ = std::move(Current());
  Current() = std::move(culture);
}

// Nested scopes must end in reverse order, since each puts back the pointer it took; a null one
// makes the next culture() call create en-US.
ScopedCulture::~ScopedCulture() { Current() = std::move(previous_); }

}  // namespace engine
