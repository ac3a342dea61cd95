#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "services/skeleton/SkeletonJson.h"

// A small skeleton: a body slot, a hat slot and a hand on a turned arm bone; skins "red", "blue" and
// "cap"; a phone in the default skin; "wave" (1 s: turns the arm, shows the phone from 0.25 to
// 0.75) and "blink" (0.5 s).
inline std::shared_ptr<const skeleton::SkeletonData> DollData() {
  static const char* kText = R"({
    "name": "doll", "width": 1, "height": 2,
    "materials": [{"name": "Body", "floats": {"_Glow": 0.5}}, {"name": "Items"}],
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90}],
    "slots": [
      {"name": "body", "bone": "root", "attachment": "body", "box": {"x": 0, "y": 0.5, "width": 0.4, "height": 1}},
      {"name": "hat", "bone": "root", "attachment": "hat"},
      {"name": "hand", "bone": "arm"}
    ],
    "skins": [
      {"name": "default", "attachments": {"hand": {"phone": {"art": "phone", "material": "Items"}}}},
      {"name": "red", "attachments": {"body": {"body": {"art": "torso/tee", "color": "#ff0000"}}}},
      {"name": "blue", "attachments": {"body": {"body": {"art": "torso/tee", "color": "#0000ff", "width": 0.6}}}},
      {"name": "cap", "material": "Items", "attachments": {"hat": {"hat": {"art": "hat/cap"}}}}
    ],
    "animations": [
      {"name": "wave", "duration": 1,
       "bones": {"arm": {"rotate": [[0, 0], [0.5, 30], [1, 0]], "translate": [[0, 0, 0], [1, 0, 2]]}},
       "slots": {"hand": {"attachment": [[0.25, "phone"], [0.75, null]]}}},
      {"name": "blink", "duration": 0.5}
    ]
  })";
  auto result = skeleton::ParseSkeletonData(kText, "doll.json");
  EXPECT_TRUE(result) << result.error;
  return result.data;
}
