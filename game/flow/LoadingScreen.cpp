/*
 * Runs the launch sequence and later scene changes from one persistent object. Consent, either
 * stored or reported by an event, leads to GoOn, which plays "start"; that leads to StartLoading
 * and the Loading routine, which opens the saved scene. Later requests pass through LoadScene to
 * FadeToScene. The flag changing_ is shared by both routines and keeps LoadScene from starting a
 * fade during either.
 */
#include "game/flow/LoadingScreen.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/sdk/Plumix.h"
#include "game/sdk/PrivacyPolicyController.h"
#include "game/sdk/PrivacyServices.h"

namespace kestrune {
namespace {

// The handle is allocated once and kept for the whole run; the registered reset empties it but
// leaves the object in place, so the captured pointer stays valid.
engine::Handle<LoadingScreen>& Slot() {
  static engine::Handle<LoadingScreen>* slot = [] {
    auto* s = new engine::Handle<LoadingScreen>();
    engine::RegisterStaticReset([s] { s->reset(); });
    return s;
  }();
  return *slot;
}

}  // namespace

LoadingScreen* LoadingScreen::Instance() { return Slot().get(); }

void LoadingScreen::OnCreate() {
  if (LoadingScreen* other = Instance(); other && other != this) {
    // A second boot scene must not start a second loading sequence.
    engine::log::Warning("A loading screen exists already; the new one on " + gameObject().path() + " is removed");
    // The other entry points test this flag, because calls may still reach the object after its
    // removal is requested.
    duplicate_ = true;
    world().Destroy(&gameObject());
    return;
  }
  // Read before DontDestroyOnLoad, while the object still belongs to the scene it was created in.
  // SavedSceneIndex uses it to refuse the boot scene.
  bootSceneIndex_ = gameObject().scene().buildIndex();
  world().DontDestroyOnLoad(&gameObject());
  Slot() = engine::Handle<LoadingScreen>(this);
  _animator = gameObject().GetComponent<engine::Animator>();
  _particle = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
  // Must exist before ReconcileConsent and the two handlers, which read or write it.
  _privacyAccepted.emplace("loading_privacy", false);
  ReconcileConsent();
  consent_ += plumix_sdk::PrivacyPolicyController::OnPrivacyAccepted.Connect([this] { AcceptPrivacy(); });
  consent_ += plumix_sdk::Plumix::OnConsentStepCompleted.Connect([this] { OnConsentStepCompleted(); });
}

// A kill between the two writes of an acceptance leaves one of them behind; either one stands for both.
void LoadingScreen::ReconcileConsent() {
  engine::PrefStore& prefs = engine::services().prefs();
  // With neither flag set nothing is written, and the screen goes on waiting for an event.
  bool sdkAccepted = prefs.GetInt(plumix_sdk::PrivacyPolicyConstants::GdprKey, 0) != 0;
  if (sdkAccepted && !PrivacyAccepted()) _privacyAccepted->SetValue(true);
  if (PrivacyAccepted() && !sdkAccepted) prefs.SetInt(plumix_sdk::PrivacyPolicyConstants::GdprKey, 1);
}

void LoadingScreen::Start() {
  if (duplicate_) return;
  started_ = true;
  // Covers consent stored in an earlier run as well as a request that came in before Start.
  if (PrivacyAccepted() || goOnRequested_) GoOn();
}

void LoadingScreen::AcceptPrivacy() {
  if (duplicate_) return;
  _privacyAccepted->SetValue(true);
  GoOn();
}

void LoadingScreen::OnConsentStepCompleted() {
  if (duplicate_) return;
  // Not written to "loading_privacy": consent that was never asked for is not consent.
  GoOn();
}

// Both consent events may arrive, in either order. The request is remembered first, and
// startPlayed_ then lets "start" play just once.
void LoadingScreen::GoOn() {
  goOnRequested_ = true;
  // The animator starts with the scene; until then the request waits for Start.
  if (!started_ || startPlayed_ || loadingStarted_) return;
  startPlayed_ = true;
  PlayState("start");
}

// A missing "FadeIn" or "FadeOut" is skipped silently; only "start" has a fallback, since the
// loading routine depends on it.
void LoadingScreen::PlayState(const char* state) {
  if (_animator && _animator->HasState(state)) {
    _animator->Play(state);
    return;
  }
  // Without its animation the loading screen still has to open the game.
  if (std::string_view(state) == "start") StartLoading();
}

void LoadingScreen::StartLoading() {
  if (duplicate_ || loadingStarted_) return;
  loadingStarted_ = true;
  StartRoutine(Loading());
}

// Takes about 4.5 seconds: one to fade in, 2.5 for the bar (1 / 0.4) and one to fade out. The bar
// follows time alone; the scene is requested only after the last fade.
engine::Routine LoadingScreen::Loading() {
  changing_ = true;
  auto setAlpha = [this](float t) {
    // The last step overshoots, for example 0.99 + 0.02 = 1.01, hence the clamp.
    if (_canvasGroup) _canvasGroup->alpha = std::clamp(t, 0.0f, 1.0f);
  };
  float t = 0.0f;
  while (t < 1.0f) {
    t += time().deltaTime;
    setAlpha(t);
    co_await engine::NextFrame{};
  }
  t = 0.0f;
  while (t < 1.0f) {
    t += time().deltaTime * 0.4f;
    if (loadingBar) loadingBar->fillAmount = std::min(t, 1.0f);
    co_await engine::NextFrame{};
  }
  // Ends the looping so that the effect can run out during the fade.
  if (_particle) _particle->loop = false;
  t = 1.0f;
  while (t > 0.0f) {
    t -= time().deltaTime;
    setAlpha(t);
    co_await engine::NextFrame{};
  }
  world().LoadScene(SavedSceneIndex());
  PlayState("FadeOut");
  changing_ = false;
}

// Nothing saved is the normal first run and gives no warning. A value that is not an int, the boot
// scene's own index or a scene missing from the build is logged, and firstLocationIndex is used.
int LoadingScreen::SavedSceneIndex() const {
  auto saved = engine::services().prefs().Get("Scene");
  if (!saved) return firstLocationIndex;
  const int* index = std::get_if<int>(&*saved);
  if (index && *index != bootSceneIndex_ && world().HasScene(*index)) return *index;
  engine::log::Warning("The saved \"Scene\" names no scene to open; opening scene " +
                       std::to_string(firstLocationIndex));
  return firstLocationIndex;
}

void LoadingScreen::LoadScene(int index) {
  if (duplicate_) return;
  if (changing_) {
    engine::log::Info("A scene change is under way; scene " + std::to_string(index) + " is not opened");
    return;
  }
  // Checked before the fade starts, so a bad index never covers the screen.
  if (!world().HasScene(index)) {
    engine::log::Error("Scene with build index " + std::to_string(index) + " is not in the build");
    return;
  }
  StartRoutine(FadeToScene(index));
}

void LoadingScreen::MoveToPreviousScene() { LoadScene(SavedSceneIndex()); }

engine::Routine LoadingScreen::FadeToScene(int index) {
  changing_ = true;
  PlayState("FadeIn");
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::LogoSound);
  // Gives "FadeIn" one second to play before the scene is replaced.
  co_await engine::Seconds{1.0};
  world().LoadScene(index);
  PlayState("FadeOut");
  changing_ = false;
}

}  // namespace kestrune
