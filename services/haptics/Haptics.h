#pragma once
#include <memory>

// The haptics package every vibration of the game goes through: impact pulses, a continuous pulse
// and one global switch. While the switch is off nothing reaches the device.
namespace haptics {

enum class Impact { Light, Soft };

// What actually vibrates. A desktop has nothing to vibrate; the default device only counts.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  virtual void Pulse(Impact impact) = 0;
  virtual void StartContinuous(float seconds) = 0;
  virtual void StopContinuous() = 0;
};

// What reached the device since the last reset, for tests and tools.
struct Delivered {
  int light = 0;
  int soft = 0;
  int continuousStarts = 0;
  int continuousStops = 0;
};

void LightImpact();
void SoftImpact();
// A continuous pulse runs for `seconds` unless stopped first.
void StartContinuous(float seconds);
// Stopping always reaches the device, whatever the switch says: it can only make things quieter.
void StopContinuous();

// The global switch, on at start. Switching off also stops a continuous pulse.
void SetHapticsActive(bool active);
bool HapticsActive();

// Replaces the device (nullptr: the counting one). Static reset puts back the counting device,
// switches haptics on and clears the counts.
void SetDevice(std::unique_ptr<HapticDevice> device);
const Delivered& delivered();

}  // namespace haptics
