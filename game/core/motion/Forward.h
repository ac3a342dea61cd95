/*
 * Forward declarations that let a header use pointers and references to these types without their
 * definitions.
 */
#pragma once

namespace kestrune::hc_kestrune_core {

class CanvasSafeArea;
class FPSMonitor;
class UIBouncer;
class UIElement;
class UIHider;
class UIRotator;
class UIScaler;
struct Vector2Int;
struct Vector3;

namespace runtime {
class GameEvent;
class GameEventListener;
}  // namespace runtime

}  // namespace kestrune::hc_kestrune_core
