#pragma once

namespace engine {

// Frame time of one world. Scaled values follow timeScale; unscaled ones do not.
struct Time {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;          // scaled seconds since the world started
  double unscaledTime = 0.0;  // real seconds since the world started
  long frameCount = 0;
  int targetFrameRate = -1;   // -1: as the platform likes; the SDL backend paces to it
};

}  // namespace engine
