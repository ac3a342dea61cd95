#pragma once
#include "scenes/location/LocationContext.h"

namespace scenes {

// One function per subsystem that adds its part to a location scene; each lives in its own folder.
void AddAudioLayer(LocationContext& context);
void AddAdsLayer(LocationContext& context);
void AddBoostersLayer(LocationContext& context);
void AddDialogsLayer(LocationContext& context);
void AddEconomyLayer(LocationContext& context);
void AddHeroLayer(LocationContext& context);
void AddImprovementsLayer(LocationContext& context);
void AddNotificationsLayer(LocationContext& context);
void AddQuestsLayer(LocationContext& context);
void AddLevelMapLayer(LocationContext& context);
void AddShopLayer(LocationContext& context);
void AddTextLayer(LocationContext& context);
void AddUpgradesLayer(LocationContext& context);
// Last of all: it finds the controls of the other layers that it points at and hides.
void AddTutorialLayer(LocationContext& context);

// The localization of a scene that is not a location (the boot scene, the level map): created before
// the scene's texts, in the saved language (on a first run, the device's).
void AddSceneLocalization(engine::Scene& scene);

// Every button of a built scene gives the soft haptic tap and the click sound.
void AddClickFeedbackToEveryButton(engine::Scene& scene);

}  // namespace scenes
