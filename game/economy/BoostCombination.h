#pragma once

namespace kestrune {

// Running boosts of one kind: their count and summed multiplier. Tap and passive income share the rule.
struct BoostCombination {
  float _boostMultiplier = 1.0f;
  bool _isBoosted = false;
  int _boostAplied = 0;

  void Boost(int multiply, bool running) {
    auto m = static_cast<float>(multiply);
    if (running) {
      ++_boostAplied;
      if (!_isBoosted) {
        _boostMultiplier = m;
        _isBoosted = true;
      } else {
        _boostMultiplier += m;
      }
    } else {
      // An end with nothing running (a boost started before this scene) must not leave a negative
      // count behind: the next start would then not boost at all.
      if (_boostAplied == 0) return;
      _boostMultiplier -= m;
      --_boostAplied;
    }
    if (_boostAplied == 0) {
      _boostMultiplier = m;
      _isBoosted = false;
    }
  }

  double Apply(double value) const { return _isBoosted ? value * _boostMultiplier : value; }
};

}  // namespace kestrune
