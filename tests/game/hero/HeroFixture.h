/*
 * Builds a hero on a small skeleton made in memory, so that tests can check animations, skins and
 * material fades without the shipped data. HeroData writes the skeleton as JSON text and parses
 * it. MakeHero puts it on a doll, points the hero's fields at its names and materials and starts
 * counting upgrade events. Tests then raise events or call the hero and read the outcome through
 * the helper methods, most of which go through doll_ and so need MakeHero to have run.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "game/hero/Torbek.h"
#include "game/upgrades/UpgradeController.h"
#include "services/skeleton/SkeletonAnimation.h"
#include "services/skeleton/SkeletonJson.h"
#include "tests/common/WorldFixture.h"

// A test skeleton whose skins and animations are named after the hero's fields: skins "clothes0".."2",
// "glasses0".."1", "watches0", "weapon0".."1", "face0", "hat0", "stuff0", "shoes0", "helmet0", each a
// one-slot attachment; one-second animations, switches and one-shots of half a second, and a Gym set
// per clothes stage ("gym<i>_switch", "gym<i>_in", "gym<i>_idle", "gym<i>_out").
inline std::shared_ptr<const skeleton::SkeletonData> HeroData() {
  std::string skins;
  auto addSkin = [&](const std::string& name, const std::string& slot, const std::string& material) {
    // The comma goes in front of each entry but the first, because JSON allows none after the
    // last.
    if (!skins.empty()) skins += ",";
    // For "hat0" on "item1" this gives {"name": "hat0", "material": "Items1", "attachments":
    // {"item1": {"item1": {"art": "hat0"}}}}. The slot name is used for the attachment too, which
    // is the name the slots further down ask for.
    skins += R"({"name": ")" + name + R"(", "material": ")" + material + R"(", "attachments": {")" + slot + R"(": {")" +
             slot + R"(": {"art": ")" + name + R"("}}}})";
  };
  for (const char* s : {"clothes0", "clothes1", "clothes2"}) addSkin(s, "body", "Body");
  for (const char* s : {"watches0", "face0", "hat0", "shoes0", "helmet0"}) addSkin(s, "item1", "Items1");
  for (const char* s : {"glasses0", "glasses1", "weapon0", "weapon1", "stuff0"}) addSkin(s, "item2", "Items2");
  std::string animations;
  // std::to_string writes 0.5 as 0.500000, which is a valid JSON number.
  auto addAnimation = [&](const std::string& name, float duration) {
    if (!animations.empty()) animations += ",";
    animations += R"({"name": ")" + name + R"(", "duration": )" + std::to_string(duration) + "}";
  };
  for (const char* a : {"greet", "talk", "stand", "phoneTalk", "boostIn", "boostIdle", "boostOut"}) addAnimation(a, 1.0f);
  // Half as long as the animations above. The waits in the tests are built on these two lengths,
  // so changing one shifts what plays at a given time.
  for (const char* a : {"phoneUp", "switchA", "switchB", "tutorialSwitch", "point"}) addAnimation(a, 0.5f);
  for (int i = 0; i < 3; ++i) {
    // Three stages with four parts each give twelve animations, from "gym0_switch" to "gym2_out".
    for (const char* part : {"_switch", "_in", "_idle", "_out"}) addAnimation("gym" + std::to_string(i) + part, 0.5f);
  }
  // Each name used in the skins must match a slot or material here. Body has three more fades than
  // the item materials, and all of them start above zero, so a fade set to zero can be noticed.
  std::string text = R"({"name": "hero", "materials": [
      {"name": "Body", "floats": {"_RainbowFade": 0.5, "_HologramFade": 0.5, "_InnerOutlineFade": 0.5, "_FullDistortionFade": 1}},
      {"name": "Items1", "floats": {"_FullDistortionFade": 1}}, {"name": "Items2", "floats": {"_FullDistortionFade": 1}}],
    "bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "item1", "bone": "root", "attachment": "item1"},
              {"name": "item2", "bone": "root", "attachment": "item2"}],
    "skins": [)" + skins + R"(], "animations": [)" + animations + "]}";
  auto result = skeleton::ParseSkeletonData(text, "hero.json");
  // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
  // function that returns one.
  EXPECT_TRUE(result) << result.error;
  return result.data;
}

class HeroFixture : public testing_support::WorldFixture {
 protected:
  using Type = kestrune::UpgradeObjectType;

  kestrune::Torbek* MakeHero(kestrune::TorbekLocation location = kestrune::TorbekLocation::House) {
    // Held until the function returns, so all the fields below are assigned while construction is
    // still open.
    engine::World::Construction building(world());
    engine::GameObject* object = scene().CreateObject("Torbek");
    doll_ = object->AddComponent<skeleton::SkeletonAnimation>();
    doll_->skeletonDataAsset = HeroData();
    doll_->animationName = "greet";
    bubble_ = scene().CreateObject("EmojisBubble");
    money_ = object->AddChild("Money")->AddComponent<engine::ParticleSystem>();
    // With automatic start off, a playing money system means that the hero started it.
    money_->playOnAwake = false;
    auto* hero = object->AddComponent<kestrune::Torbek>();
    hero->skeletonAnimation = doll_;
    hero->emojisBubble = bubble_;
    hero->money = {money_};
    hero->torbekLocation = location;
    hero->greetingAnimation = "greet";
    hero->idleTalkAnimation = "talk";
    hero->idleStandAnimation = "stand";
    hero->phoneUpTutorialAnimation = "phoneUp";
    hero->phoneTalkTutorialAnimation = "phoneTalk";
    hero->idleAnimations = {"switchA", "switchB"};
    hero->idleTutorialAnimations = {"tutorialSwitch"};
    hero->boostIn = "boostIn";
    hero->boostIdle = "boostIdle";
    hero->boostOut = "boostOut";
    for (int i = 0; i < 3; ++i) {
      std::string g = "gym" + std::to_string(i);
      // The sets share the greeting, talk and stance names and differ in the boost and switch
      // ones, so those names tell which set was picked: stage 1 gives "gym1_in", "gym1_idle",
      // "gym1_out" and "gym1_switch".
      hero->torbekAnimations.push_back({"greet", "talk", "stand", g + "_in", g + "_idle", g + "_out", {g + "_switch"}});
    }
    hero->clothes = {"clothes0", "clothes1", "clothes2"};
    hero->glasses = {"glasses0", "glasses1"};
    hero->watches = {"watches0"};
    hero->weapon = {"weapon0", "weapon1"};
    hero->faces = {"face0"};
    hero->hats = {"hat0"};
    hero->stuff = {"stuff0"};
    hero->shoes = {"shoes0"};
    hero->helmets = {"helmet0"};
    // Looked up on the doll, the same way Fade does it, so a test reads the materials the hero was
    // given. The skeleton asset has to be set before this.
    hero->skin = {doll_->FindMaterial("Body")};
    hero->upgradeObject_01 = {doll_->FindMaterial("Items1")};
    hero->upgradeObject_02 = {doll_->FindMaterial("Items2")};
    hero_ = hero;
    // upgrades_ is not set back here, so a test that builds a second hero keeps the earlier count.
    upgraded_ = kestrune::Torbek::OnTorbekUpgraded.Connect([this] { ++upgrades_; });
    return hero;
  }

  static void Upgrade(Type type) { kestrune::upgrade_object::UpgradeController::OnUpgradeComplete.Raise(type); }
  std::string Playing() const {
    // An empty track has no entry, which reads as an empty name here and as not looping below.
    skeleton::TrackEntry* entry = doll_->state().GetCurrent(0);
    return entry ? entry->name() : "";
  }
  bool Looping() const {
    skeleton::TrackEntry* entry = doll_->state().GetCurrent(0);
    return entry && entry->loop();
  }
  std::vector<std::string> Worn() const {
    const skeleton::Skin* skin = doll_->skeleton().skin();
    return skin ? skin->addedSkins() : std::vector<std::string>{};
  }
  // The default text tells a key that was never written from one stored as an empty string.
  static std::string Pref(const std::string& key) { return engine::services().prefs().GetString(key, "(absent)"); }
  float Fade(const char* material, const char* property) const { return doll_->FindMaterial(material)->GetFloat(property); }

  skeleton::SkeletonAnimation* doll_ = nullptr;
  engine::GameObject* bubble_ = nullptr;
  engine::ParticleSystem* money_ = nullptr;
  kestrune::Torbek* hero_ = nullptr;
  int upgrades_ = 0;
  engine::ScopedConnection upgraded_;
};
