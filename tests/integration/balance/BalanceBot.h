#pragma once
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace balance {

// What one location took the bot.
struct LocationResult {
  std::string location;
  int locationNumber = 0;
  double seconds = 0.0;  // game time from entering to reaching the goal
  bool reached = false;
  int purchases = 0;
  int subscribers = 0;
  int goal = 0;
  float incomePerTap = 0.0f;
  float incomePerSecond = 0.0f;
};

// One look at the game while the bot plays, for the balance report.
struct Sample {
  std::string location;
  double seconds = 0.0;
  double coins = 0.0;
  double incomePerSecond = 0.0;
  double incomePerTap = 0.0;
  int subscribers = 0;
  int goal = 0;
  bool purchase = false;  // taken right after a purchase
};

// Plays a location scene of the headless world the way a steady player would: it holds the play
// area whenever the energy allows and, a few times a second, buys the cheapest level it can afford
// through the panels' own buttons (closing any ad that shows), until the subscribers goal is reached.
class Bot {
 public:
  explicit Bot(engine::World& world, float step = 1.0f / 32.0f) : world_(world), step_(step) {}

  LocationResult Play(double limitSeconds);
  // Called every `interval` seconds of game time and after every purchase.
  void SetObserver(std::function<void(const Sample&)> observer, double interval = 5.0) {
    observer_ = std::move(observer);
    sampleInterval_ = interval;
  }
  // Taps the full bar and takes the reward.
  bool ClaimReward();

 private:
  void Frame();
  void Hold();
  void Release();
  bool CloseAd();
  bool Shop();
  bool WalkTutorial();
  void ClosePanels();

  engine::World& world_;
  float step_;
  bool holding_ = false;
  double sinceShopping_ = 0.0;
  int purchases_ = 0;
  std::function<void(const Sample&)> observer_;
  double sampleInterval_ = 5.0;
  void Observe(const std::string& location, double seconds, bool purchase);
};

}  // namespace balance
