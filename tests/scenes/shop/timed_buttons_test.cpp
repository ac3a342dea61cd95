/*
 * Tests two HUD buttons ruled by time. The free currency button counts down to a saved deadline on
 * the services' clock, which the fixture freezes, so MoveClock shifts it while frames alone do
 * not. The channel button goes by frame time and is driven by long runs of frames. A store that
 * counts writes shows that the countdown does not save on each frame.
 */
#include <chrono>
#include <memory>

#include "engine/core/PrefStore.h"
#include "engine/core/UrlOpener.h"
#include "game/shop/FreeCurrencyButton.h"
#include "services/ads/Mediation.h"
#include "game/shop/YoutubeButton.h"
#include "game/shop/YoutubePopup.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/scenes/shop/ShopSceneFixture.h"

namespace shop_test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The memory store, counting the writes of one key.
class CountingStore final : public engine::PrefStore {
 public:
  explicit CountingStore(std::string key) : key_(std::move(key)) {}
  void Set(std::string_view key, engine::PrefValue value) override {
    // Counts each Set of the key, even one that stores the same value again, before handing it on
    // to the inner store.
    if (key == key_) ++writes;
    inner_.Set(key, std::move(value));
  }
  std::optional<engine::PrefValue> Get(std::string_view key) const override { return inner_.Get(key); }
  void Delete(std::string_view key) override { inner_.Delete(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  std::vector<std::string> Keys() const override { return inner_.Keys(); }
  int writes = 0;

 private:
  std::string key_;
  engine::MemoryPrefStore inner_;
};

class TimedButtonsTest : public ShopSceneFixture {
 protected:
  static constexpr const char* kFree = "Canvas/Hud/FreeCurrencyButton";
  std::string Timer() { return TextAt(std::string(kFree) + "/Timer"); }
  bool Claimable() { return ButtonAt(kFree).interactable; }
  void MoveClock(std::chrono::seconds by) { engine::services().clock().Advance(by); }
};

TEST_F(TimedButtonsTest, TheFreeCurrencyDeadlineHoldsAcrossRestartsAndClockMoves) {
  auto store = std::make_unique<CountingStore>(kestrune::FreeCurrencyButton::kDeadlineKey);
  // The services take ownership of the store in the next line, so this plain pointer is kept to
  // read the count. Restart replaces the world and not the preferences, so it stays valid.
  CountingStore* counting = store.get();
  engine::services().SetPrefs(std::move(store));
  // SetUp wrote the finished tutorial into the store that was just replaced, so it has to be
  // written again before the scene loads.
  testing_support::WriteFinishedTutorial(engine::services().prefs());
  Enter();
  ASSERT_TRUE(Claimable()) << "a new player may claim at once";
  int before = Gems();
  Press(kFree);
  EXPECT_EQ(Gems(), before + 100);
  EXPECT_FALSE(Claimable());
  EXPECT_EQ(Timer(), "24:00:00");
  // Read after the claim, whose own writes are allowed; the 192 frames that follow, 3 seconds,
  // must add none.
  int writesAfterClaim = counting->writes;
  Frames(64 * 3, kStep);
  EXPECT_EQ(counting->writes, writesAfterClaim) << "counting down writes nothing";

  MoveClock(hours(1) + seconds(30));
  Frames(1, kStep);
  EXPECT_EQ(Timer(), "22:59:30");

  // Closed for 20 hours; the time away counts in full, whatever else ran meanwhile.
  Restart();
  MoveClock(hours(20));
  Frames(1, kStep);
  // 22:59:30 less 20 hours leaves 02:59:30.
  EXPECT_EQ(Timer(), "02:59:30");
  EXPECT_FALSE(Claimable());

  // A clock set back two days shows a day at most and keeps it.
  MoveClock(-hours(48));
  Frames(1, kStep);
  EXPECT_EQ(Timer(), "24:00:00");
  Restart();
  EXPECT_EQ(Timer(), "24:00:00");
  // Read after the clock was set back and the game restarted, so writes made for the shortened
  // deadline are not counted against the idle frames.
  int writesNow = counting->writes;
  Frames(10, kStep);
  EXPECT_EQ(counting->writes, writesNow);

  // Setting the clock back left 50:59:30 to wait, cut to 24 hours. Had only the display been cut,
  // 26:59:30 would still remain now and the claim would fail.
  MoveClock(hours(24));
  Restart();
  EXPECT_TRUE(Claimable()) << "a countdown that ran out while closed is claimable on the first frame";
  EXPECT_TRUE(Object(std::string(kFree) + "/ClaimText")->activeSelf());
  EXPECT_FALSE(Object(std::string(kFree) + "/Timer")->activeSelf());
}

// Rounding up comes with limits at both ends: 3599.5 becomes 3600 and shows 01:00:00, 0.2 shows
// one second, 90000 is held at a day and -5 at zero. Zero therefore appears only when no time is
// left.
TEST(FreeCurrencyDisplay, ShowsWholeSecondsRoundedUpWithinADay) {
  struct Case {
    double seconds;
    const char* shown;
  } cases[] = {{86400.0, "24:00:00"}, {86399.2, "24:00:00"}, {90000.0, "24:00:00"}, {3599.5, "01:00:00"},
               {61.0, "00:01:01"}, {0.2, "00:00:01"}, {0.0, "00:00:00"}, {-5.0, "00:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(kestrune::FreeCurrencyButton::DisplayTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(TimedButtonsTest, TheChannelButtonComesAndGoesAndOpensTheAddressFromTheSettings) {
  // No interstitial may cover the screen during the five minutes untouched.
  ads_mediation::NetworkSettings noAds;
  noAds.failLoads = true;
  ads_mediation::mediation().Configure(noAds);
  Enter();
  auto* button = Object("Canvas/Hud/YoutubeButton")->GetComponent<kestrune::YoutubeButton>();
  EXPECT_FALSE(button->isShowed);
  // Long waits in quarter seconds, the edge in fine steps.
  Frames(4 * 299, 0.25f);
  // The quarter-second frames make 299 s. Steps of 1/4 and 1/64 are exact in binary, so the sum
  // reaches the limit without rounding errors.
  Frames(64 - 3, kStep);
  EXPECT_FALSE(button->isShowed) << "300 s is not more than 300 s";
  Frames(2, kStep);
  EXPECT_TRUE(button->isShowed);
  Press("Canvas/Hud/YoutubeButton");
  auto* popup = Object("Canvas/Popups/YoutubePopup")->GetComponent<kestrune::YoutubePopup>();
  ASSERT_TRUE(popup->IsOpen());
  Press("Canvas/Popups/YoutubePopup/Panel/WatchButton");
  EXPECT_FALSE(popup->IsOpen());

  // The cast relies on the test services holding the opener that records addresses instead of
  // opening a browser.
  auto& browser = static_cast<engine::RecordingUrlOpener&>(engine::services().browser());
  std::string expected = kestrune::LoadChannelUrl(kestrune::DefaultChannelSettingsFile());
  ASSERT_FALSE(expected.empty());
  // Comparing the whole list also shows that the address was opened exactly once.
  EXPECT_EQ(browser.opened(), (std::vector<std::string>{expected}));

  Frames(4 * 31, 0.25f);
  EXPECT_FALSE(button->isShowed) << "hidden again after 30 s shown";
}

}  // namespace
}  // namespace shop_test
