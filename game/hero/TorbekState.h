#pragma once

namespace kestrune {

// What the hero is doing; it decides what follows when his animation completes.
enum class TorbekState { Greeting = 0, Idle = 1, Switch = 2, Boost = 3, Dialog = 4, Tutorial = 5 };

}  // namespace kestrune
