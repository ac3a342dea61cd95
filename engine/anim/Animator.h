#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

namespace engine {

// A condition on a parameter: a bool that must have the given value, or a trigger that must be set
// (and is used up when its transition is taken).
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
  bool trigger = false;

  static AnimatorCondition If(std::string bool_, bool value = true) { return {std::move(bool_), value, false}; }
  static AnimatorCondition Trigger(std::string trigger) { return {std::move(trigger), true, true}; }
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never to the state itself)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;  // only once the state's clip has run to its end
};

// The state player: named states each bound to a clip, bool and trigger parameters and optional
// transitions between states. On enable it enters the default state; at most one transition is taken
// per frame, after the clip has advanced.
class Animator : public Component {
 public:
  // Adds or replaces a state; the clip's name is set to the state's. The first state is the default.
  AnimationClip& AddState(const std::string& state, AnimationClip clip);
  bool HasState(const std::string& state) const;
  void AddTransition(AnimatorTransition transition);

  // Enters the state at once from its start. An unknown state logs a warning and changes nothing.
  void Play(const std::string& state);
  const std::string& currentStateName() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  // 0..1 through the current state's clip.
  float normalizedTime() const { return playback_.normalizedTime(); }
  bool isPlaying() const { return playback_.playing(); }

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  // Designer fields.
  std::string defaultState;  // empty: the first state added
  bool useUnscaledTime = false;
  float speed = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Param {
    bool value = false;
    bool trigger = false;
  };
  bool Holds(const AnimatorTransition& t, bool clipEnded) const;
  void Take(const AnimatorTransition& t);
  void Enter(const std::string& state);

  std::map<std::string, std::shared_ptr<AnimationClip>> states_;
  std::string firstState_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, Param> params_;
  std::string current_;
  ClipPlayback playback_;
};

}  // namespace engine
