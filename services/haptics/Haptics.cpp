/*
 * Routes every haptic request through one process-wide state that holds the device, the delivery
 * counts and the on/off switch. Pulses and continuous starts are counted and forwarded only while
 * the switch is on; a stop skips that check. The state registers its own static reset when it is
 * first used.
 */
#include "services/haptics/Haptics.h"

#include "engine/core/StaticState.h"

namespace haptics {

namespace {

class CountingDevice final : public HapticDevice {
 public:
  void Pulse(Impact) override {}
  void StartContinuous(float) override {}
  void StopContinuous() override {}
};

struct State {
  std::unique_ptr<HapticDevice> device = std::make_unique<CountingDevice>();
  Delivered delivered;
  bool active = true;

  State() {
    engine::RegisterStaticReset([this] {
      device = std::make_unique<CountingDevice>();
      delivered = {};
      active = true;
    });
  }
};

State& state() {
  static State s;
  return s;
}

void Pulse(Impact impact) {
  State& s = state();
  if (!s.active) return;
  ++(impact == Impact::Light ? s.delivered.light : s.delivered.soft);
  s.device->Pulse(impact);
}

}  // namespace

void LightImpact() { Pulse(Impact::Light); }
void SoftImpact() { Pulse(Impact::Soft); }

void StartContinuous(float seconds) {
  State& s = state();
  // A zero or negative length is dropped before counting, so it leaves continuousStarts unchanged.
  if (!s.active || seconds <= 0.0f) return;
  ++s.delivered.continuousStarts;
  s.device->StartContinuous(seconds);
}

void StopContinuous() {
  State& s = state();
  ++s.delivered.continuousStops;
  s.device->StopContinuous();
}

void SetHapticsActive(bool active) {
  // The stop is sent and counted on each call with false, even when haptics are already off, so
  // continuousStops can exceed continuousStarts.
  if (!active) StopContinuous();
  state().active = active;
}

bool HapticsActive() { return state().active; }

void SetDevice(std::unique_ptr<HapticDevice> device) {
  State& s = state();
  s.device = device ? std::move(device) : std::make_unique<CountingDevice>();
}

const Delivered& delivered() { return state().delivered; }

}  // namespace haptics
