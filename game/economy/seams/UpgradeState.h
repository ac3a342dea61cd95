#pragma once
// Minimal form until the upgrade data lands: the display state a flying value shows.
namespace kestrune::upgrade_object {

enum class State { None = 0, RequirementBlock = 1, MaxLvl = 2, NotEnoughMoney = 3, Subscribers = 4 };

}  // namespace kestrune::upgrade_object
