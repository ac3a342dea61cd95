#pragma once
// The upgrade bar now lives with the upgrade panels.
#include "game/upgrades/UpgradePanels.h"
