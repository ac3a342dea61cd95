#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/culture/Culture.h"

namespace kestrune {

// Measures the time away from the game: stamps "Date" on every focus loss and, on the next focus
// gain, reports the whole seconds since then. A base: the game attaches a component derived from it.
class DataAndTime : public engine::Component {
 public:
  // Whole seconds away, truncated toward zero; raised only when a readable stamp exists.
  static inline engine::StaticEvent<float> OnAFKTimeGet;

  void OnApplicationFocus(bool hasFocus) override;

 protected:
  DataAndTime() = default;

  // The last stamp read.
  std::optional<engine::LocalDateTime> _dateTime;
};

}  // namespace kestrune
