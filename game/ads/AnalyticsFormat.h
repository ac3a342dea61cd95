#pragma once
#include <string>

#include "engine/culture/Culture.h"

namespace ads {

// Local time as the events carry it: "dd.MM.yyyy HH:mm:ss", whatever the device's culture.
std::string EventTimeText(engine::LocalDateTime when);
// A float in its shortest round-trip decimal form, never in exponent notation: 150, 1.5, 0.1.
std::string FloatText(float value);
// The double that reads as FloatText(value), so a float sent as a floating parameter keeps its digits.
double FloatValue(float value);

}  // namespace ads
