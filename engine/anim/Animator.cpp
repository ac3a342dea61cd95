/*
 * Runs named states over one ClipPlayback. Update advances the current clip, then tries the
 * transitions in the order they were added and takes the first that holds, so earlier ones have
 * priority. Play and Take both end in Enter, which records the state and starts its clip.
 * Disabling clears the current state but keeps the parameters, so a trigger set before is still
 * set after enabling.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AnimationClip& Animator::AddState(const std::string& state, AnimationClip clip) {
  clip.name = state;
  if (firstState_.empty()) firstState_ = state;
  auto& slot = states_[state];
  // If this state is playing, its run keeps the old clip until the state is entered again.
  slot = std::make_shared<AnimationClip>(std::move(clip));
  return *slot;
}

bool Animator::HasState(const std::string& state) const { return states_.count(state) > 0; }

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::Enter(const std::string& state) {
  auto it = states_.find(state);
  if (it == states_.end()) return;
  // Set before Start, because Start already calls the clip's setters, and they should see the new
  // state.
  current_ = state;
  playback_.Start(it->second);
}

void Animator::Play(const std::string& state) {
  if (!HasState(state)) {
    log::Warning("Animator on " + gameObject().path() + " has no state \"" + state + "\"");
    return;
  }
  Enter(state);
}

void Animator::SetBool(const std::string& name, bool value) {
  Param& p = params_[name];
  // Bools and triggers share one set of names, and the last setter decides the kind.
  p.trigger = false;
  p.value = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  // A missing parameter reads as false, so a condition asking for false holds before the bool is
  // ever set.
  return it != params_.end() && !it->second.trigger && it->second.value;
}

void Animator::SetTrigger(const std::string& name) { params_[name] = Param{true, true}; }

void Animator::ResetTrigger(const std::string& name) {
  auto it = params_.find(name);
  if (it != params_.end() && it->second.trigger) it->second.value = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.trigger && it->second.value;
}

bool Animator::Holds(const AnimatorTransition& t, bool clipEnded) const {
  // With an empty `from` the target must differ from the current state, or the transition would
  // restart it again and again. A named `from` may lead back to itself.
  if (t.from.empty() ? t.to == current_ : t.from != current_) return false;
  if (t.hasExitTime && !clipEnded) return false;
  for (const AnimatorCondition& c : t.conditions) {
    bool ok = c.trigger ? IsTriggerSet(c.parameter) : GetBool(c.parameter) == c.value;
    if (!ok) return false;
  }
  return true;
}

void Animator::Take(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    // Uses up just the triggers this transition asked for, and does so before Enter, so a trigger
    // set by a setter of the new clip survives.
    if (c.trigger) ResetTrigger(c.parameter);
  }
  Enter(t.to);
}

void Animator::OnEnable() {
  // A state entered by Play before enabling is kept.
  if (!current_.empty()) return;
  const std::string& start = defaultState.empty() ? firstState_ : defaultState;
  if (!start.empty()) Play(start);
}

// Like engines, a disabled state player starts over from its default state when enabled again.
void Animator::OnDisable() {
  playback_.Stop();
  current_.clear();
}

void Animator::Update() {
  const Time& t = time();
  // A copy, since callbacks inside Advance can change current_.
  const std::string before = current_;
  bool ended = playback_.Advance((useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed);
  if (current_ != before) return;  // a clip callback moved the state already
  // Advance reports the end just in the step that reaches it. The finished check lets an exit-time
  // transition of a clip that ran out wait for its other conditions, while a looping clip offers
  // the chance at its wraps.
  ended = ended || playback_.finished();
  for (const AnimatorTransition& transition : transitions_) {
    if (Holds(transition, ended)) {
      Take(transition);
      return;
    }
  }
}

}  // namespace engine
