#pragma once
#include "engine/core/PrefStore.h"

namespace testing_support {

// The save of a player who has been through every dialog and tutorial step: no dialog starts and
// every interface group shows. For tests about something else than the tutorial.
inline void WriteFinishedTutorial(engine::PrefStore& store) {
  store.SetString("_dialogShowed",
                  R"({"tutorStartDialog":true,"tutorFirstUpdateDialog":true,"tutorEnergyBoosterDialog":true,)"
                  R"("tutorTaskDialog":true,"tutorShopDialog":true,"tutorNewLocationDialog":true,)"
                  R"("ForestLocation_Dialog":true,"MinecraftLocation_Dialog":true,"GymLocation_Dialog":true,)"
                  R"("SubscribersFull":true})");
  store.SetString("_tutorialShowed",
                  R"({"Start":true,"FirstUpgrade":true,"EnergyBooster":true,"Task":true,"Shop":true,)"
                  R"("NewLocation":true,"SubscribersFull":true})");
}

// What the tutorial's steps switch on as they end: booster offers, improvements, the shop and the
// offline payout and the reward bubbles.
inline void WriteUnlockedFeatures(engine::PrefStore& store) {
  store.SetString("boosterCanBeShowed", "true");
  store.SetString("tutorForHC", "true");
  store.SetString("ShopTutor", "true");
  store.SetString("afkIncomeCanBeShowed", "true");
  store.SetString("rewardsCanBeShowed", "true");
}

}  // namespace testing_support
