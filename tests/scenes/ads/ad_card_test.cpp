/*
 * Shows interstitial and rewarded ads in the House and checks that the ad card's button is worded
 * in the language switched to last. SetUp gives the network short timings, loads the scene and
 * lets a second pass so that both ads are ready. ButtonOf shows one, reads the button, closes the
 * ad and runs another second, which lets the next ad load before the following call needs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/text/Localization.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "services/ads/Mediation.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::Languages;

// The ad network in a real location: its card's button speaks the player's language, the one chosen
// last before the card shows.
class AdCardLanguageTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    ads_mediation::NetworkSettings quick;
    // With 0.1 s to initialize and 0.1 s to load, ads are ready well within the 1 s run at the end
    // of SetUp. The settings go in before the scene loads, so its ads manager meets a network that
    // already has them.
    quick.initializeSeconds = 0.1f;
    quick.loadSeconds = 0.1f;
    quick.interstitialSeconds = 2.0f;
    quick.rewardedSeconds = 3.0f;
    ads_mediation::mediation().Configure(quick);
    scenes::RegisterGameScenes(world());
    world().LoadSceneNow(scenes::kHouse);
    Run(1.0);
  }
  // Shows an ad of the House's manager and reads the card's button.
  std::string ButtonOf(bool rewarded) {
    ads_mediation::Mediation& network = ads_mediation::mediation();
    const kestrune::ads::AdsManager* manager = kestrune::ads::AdsManager::Instance();
    EXPECT_TRUE(manager);
    // The ASSERT macros can't be used in a function that returns a value, so a null pointer leaves
    // by hand; the empty string then fails the caller's comparison.
    if (!manager) return {};
    const std::string& unit = rewarded ? manager->rewardedAd : manager->interAd;
    EXPECT_TRUE(rewarded ? network.IsRewardedAdReady(unit) : network.IsInterstitialReady(unit));
    rewarded ? network.ShowRewardedAd(unit) : network.ShowInterstitial(unit);
    engine::GameObject* card = world().Find("AdMediation/AdCard");
    EXPECT_TRUE(card && card->activeSelf());
    if (!card) return {};
    std::string shown = card->Find("AdCloseButton/AdCloseText")->GetComponent<engine::ui::Text>()->text;
    network.CloseAd();
    Run(1.0);
    return shown;
  }
};

TEST_F(AdCardLanguageTest, TheCardsButtonFollowsTheLanguageSwitch) {
  struct Case {
    Languages language;
    const char* close;
    const char* skip;
  };
  const Case cases[] = {{Languages::ru, "Закрыть", "Пропустить"}, {Languages::en, "Close", "Skip"},
                        {Languages::ua, "Закрити", "Пропустити"}, {Languages::es, "Cerrar", "Omitir"},
                        {Languages::pt, "Fechar", "Pular"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    kestrune::Localization::Instance()->SwitchLanguage(c.language);
    // An interstitial is closed and a rewarded ad is skipped, so one language has two different
    // words to check.
    EXPECT_EQ(ButtonOf(false), c.close);
    EXPECT_EQ(ButtonOf(true), c.skip);
  }
}

}  // namespace
