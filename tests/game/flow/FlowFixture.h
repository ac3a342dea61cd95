#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/flow/LoadingScreen.h"
#include "tests/common/WorldFixture.h"

namespace flow_test {

inline constexpr int kSceneCount = 6;

// A world with six empty scenes (0 is the boot scene) that counts how often each one was built.
// Scene 0 holds a bare loading screen whose animator records the states it was asked to play, and an
// audio manager without sounds, which still reports what it was asked to play.
class FlowFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Populate();
  }

  // A new launch: a new world, clean statics, and the save kept or wiped.
  void Relaunch(bool keepSave) {
    sounds_.Disconnect();
    world_.reset();
    engine::ResetStatics();
    if (!keepSave) engine::services().Reset();
    world_ = std::make_unique<engine::World>();
    builds_ = {};
    played.clear();
    sounds.clear();
    Populate();
  }

  void Populate() {
    for (int i = 0; i < kSceneCount; ++i) {
      world().RegisterScene(i, "Scene" + std::to_string(i), [this, i](engine::Scene& scene) {
        ++builds_[i];
        if (i == 0 && bootHasLoadingScreen_) BuildLoadingScreen(scene);
        if (extra_[i]) extra_[i](scene);
      });
    }
    sounds_ = AudioManager::OnSoundRequested.Connect([this](Sounds s) { sounds.push_back(s); });
  }

  void AcceptedBefore() { engine::services().prefs().SetString("loading_privacy", "true"); }
  void SaveScene(int index) { engine::services().prefs().SetInt("Scene", index); }
  void Boot() { world().Boot(0); }
  int ActiveScene() { return world().activeScene().buildIndex(); }
  kestrune::LoadingScreen* screen() { return kestrune::LoadingScreen::Instance(); }

  // Frames of dt until the active scene is `index`, at most `limit` seconds; the seconds it took.
  double SecondsUntilScene(int index, double limit, float dt = 1.0f / 60.0f) {
    double t = 0.0;
    while (ActiveScene() != index && t < limit) {
      Frames(1, dt);
      t += dt;
    }
    return t;
  }

  void BuildLoadingScreen(engine::Scene& scene) {
    scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    engine::GameObject* root = scene.CreateObject("LoadingScreen");
    auto* animator = root->AddComponent<engine::Animator>();
    auto* loading = root->AddComponent<kestrune::LoadingScreen>();
    engine::GameObject* group = root->AddChild("Group");
    loading->_canvasGroup = group->AddComponent<engine::ui::CanvasGroup>();
    loading->_canvasGroup->alpha = 0.0f;
    loading->loadingBar = group->AddChild("Bar")->AddComponent<engine::ui::Image>();
    loading->loadingBar->fillAmount = 0.0f;
    group->AddChild("Particles")->AddComponent<engine::ParticleSystem>()->loop = true;
    engine::Handle<kestrune::LoadingScreen> handle(loading);
    animator->AddState("Idle", engine::AnimationClip("Idle", 0.0f));
    animator->AddState("start", engine::AnimationClip("start", 0.5f).Event(0.0f, [handle] {
      if (handle) handle->StartLoading();
    }));
    for (const char* state : {"FadeIn", "FadeOut"}) {
      animator->AddState(state, engine::AnimationClip(state, 0.5f).Event(0.0f, [this, state] {
        played.emplace_back(state);
      }));
    }
  }

  std::array<int, kSceneCount> builds_{};
  std::array<std::function<void(engine::Scene&)>, kSceneCount> extra_{};
  bool bootHasLoadingScreen_ = true;
  std::vector<std::string> played;
  std::vector<Sounds> sounds;
  engine::ScopedConnection sounds_;
};

}  // namespace flow_test
