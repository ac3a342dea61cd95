#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/SavableValue.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace kestrune {

// The persistent loading screen. On a first run it waits for the privacy terms to be accepted, then
// plays its loading bar and opens the saved location; afterwards it carries out every scene change
// with a fade.
//
// Consent has one truth: its own flag and the SDK's key are reconciled when it is created (either one
// counts), and loading also goes on when the SDK's consent step ends without asking (consent switched
// off in the SDK's settings).
//
// Its animation state player is expected to have the states "start" (which calls StartLoading),
// "FadeIn" and "FadeOut"; without a player, or without "start", loading begins at once.
class LoadingScreen : public engine::Component {
 public:
  static LoadingScreen* Instance();

  // Designer fields.
  engine::Handle<engine::ui::Image> loadingBar;
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  // The location opened when no usable "Scene" is saved.
  int firstLocationIndex = 2;

  // Starts the loading routine; later calls do nothing, since the routine runs once per launch.
  void StartLoading();
  // Fades to the scene with this build index. A request while a scene change is under way, or for a
  // scene not in the build, is logged and ignored.
  void LoadScene(int index);
  // Fades to the scene saved under "Scene".
  void MoveToPreviousScene();
  void AcceptPrivacy();
  // The SDK's consent step has ended: goes on when the player accepted or was not to be asked.
  void OnConsentStepCompleted();

  bool PrivacyAccepted() const { return _privacyAccepted->Value(); }
  bool LoadingStarted() const { return loadingStarted_; }
  // While the loading routine or a fade runs.
  bool IsChangingScene() const { return changing_; }
  // The build index saved under "Scene" when it names a scene the loading screen may open, else
  // firstLocationIndex.
  int SavedSceneIndex() const;

  void OnCreate() override;
  void Start() override;

 private:
  engine::Routine Loading();
  engine::Routine FadeToScene(int index);
  void PlayState(const char* state);
  void GoOn();
  void ReconcileConsent();

  std::optional<hc_kestrune_core::SavableValue<bool>> _privacyAccepted;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::ParticleSystem> _particle;
  int bootSceneIndex_ = -1;
  bool duplicate_ = false;
  bool loadingStarted_ = false;
  bool started_ = false;
  bool goOnRequested_ = false;
  bool startPlayed_ = false;
  engine::Connections consent_;
  bool changing_ = false;
};

}  // namespace kestrune
