#include "game/core/motion/UIRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrune::hc_kestrune_core {

void UIRotator::Update() {
  if (!isRotating) return;
  const float dt = useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  // Local rotation runs counter-clockwise, so a turn about -z subtracts.
  rect().localRotation -= rotationSpeed * dt;
}

}  // namespace kestrune::hc_kestrune_core
