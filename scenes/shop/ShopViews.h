#pragma once
#include "scenes/location/LocationContext.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace scenes {

// A picture that takes no touches and keeps its proportions.
engine::ui::Image* ShopPicture(engine::GameObject* object, const char* sprite);

// The free-currency button and the channel button with its popup.
void AddTimedButtons(LocationContext& context);
// The reward bubbles, their offer and the notice after the ad.
void AddRewards(LocationContext& context);

}  // namespace scenes
