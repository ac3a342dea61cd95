#pragma once
// The upgrade display state now lives with the upgrade data.
#include "game/upgrades/UpgradeTypes.h"
