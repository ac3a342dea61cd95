#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/CustomAnalytics.h"
#include "services/ads/Mediation.h"
#include "services/analytics/ByteBrew.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GameAnalytics.h"
#include "tests/common/WorldFixture.h"

namespace ads_testing {

// Well-formed identifiers for tests; the shipped ones live in assets/settings.
inline kestrune::ads::AdsSettings TestAdsSettings() {
  kestrune::ads::AdsSettings s;
  s.sdkKey = std::string(80, 'k') + "_K9k_9";
  s.interAd = "0123456789abcdef";
  s.rewardedAd = "fedcba9876543210";
  s.bannerAd = "00112233aabbccdd";
  return s;
}

// A network that answers quickly and predictably. Frame times are exact binary fractions, so timers
// that count down by them reach zero exactly.
inline ads_mediation::NetworkSettings TestNetwork() {
  ads_mediation::NetworkSettings n;
  n.initializeSeconds = 0.25f;
  n.loadSeconds = 0.5f;
  n.fillRate = 1.0f;
  n.interstitialSeconds = 2.0f;
  n.rewardedSeconds = 3.0f;
  return n;
}

// One line per event every service received, in the order they were sent:
//   "ByteBrew custom ads_started(ad_type:text=rewarded, placement:text=None, result:text=start)"
inline std::string Describe(const char* service, const analytics_sinks::RecordedEvent& e) {
  std::string line = std::string(service) + " " + e.kind + " " + e.name + "(";
  for (std::size_t i = 0; i < e.params.size(); ++i) {
    const auto& p = e.params[i];
    if (i) line += ", ";
    line += p.name + ":" + analytics_sinks::TypeName(p.value) + "=";
    if (const auto* text = std::get_if<std::string>(&p.value)) {
      line += *text;
    } else if (const auto* whole = std::get_if<long long>(&p.value)) {
      line += std::to_string(*whole);
    } else {
      char buffer[400];
      auto [end, ec] =
          std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(p.value), std::chars_format::fixed);
      line.append(buffer, end);
    }
  }
  return line + ")";
}

inline std::vector<std::string> AnalyticsTrace() {
  struct Entry {
    long long order;
    std::string line;
  };
  std::vector<Entry> all;
  auto add = [&all](const char* service, const analytics_sinks::EventLog& log) {
    for (const auto& e : log.events()) all.push_back({e.order, Describe(service, e)});
  };
  add("Firebase", analytics_sinks::firebase().log());
  add("ByteBrew", analytics_sinks::byteBrew().log());
  add("GameAnalytics", analytics_sinks::gameAnalytics().log());
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<std::string> lines;
  for (auto& e : all) lines.push_back(std::move(e.line));
  return lines;
}

// A world with test settings installed, frames of 1/8 s, and helpers that build the ad objects.
class AdsFixture : public testing_support::WorldFixture {
 protected:
  static constexpr float kDt = 0.125f;

  void SetUp() override {
    WorldFixture::SetUp();
    kestrune::ads::InstallAdsSettings(TestAdsSettings());
    kestrune::ads::InstallAnalyticsSettings({});
    ads_mediation::mediation().Configure(TestNetwork());
  }

  ads_mediation::Mediation& network() { return ads_mediation::mediation(); }

  ::ads::CustomAnalytics* AddAnalytics() {
    return scene().CreateObject("CustomAnalytics")->AddComponent<::ads::CustomAnalytics>();
  }
  kestrune::ads::AdsManager* AddManager(float adsTimerOffset) {
    auto* manager = scene().CreateObject("AdsManager")->AddComponent<kestrune::ads::AdsManager>();
    manager->adsTimerOffset = adsTimerOffset;
    return manager;
  }
  // Lets the manager first run, the network initialise and the first ads load.
  void UntilLoaded() { Step(1.0); }

  void Step(double seconds) { Run(seconds, kDt); }
  void StepFrames(int count) { Frames(count, kDt); }
};

}  // namespace ads_testing
