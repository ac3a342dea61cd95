/*
 * Checks what happens between a purchase and the new picture in the room. A completed upgrade is
 * put in a queue while panels are open; closing them plays the queue, one sound and one
 * OnUpgradeStarted event at a time, and the picture object of that kind then fades to its new
 * stage. UpgradeQueueTest looks at the order and timing with a recording audio backend, and
 * StagePicturesTest drives the picture object alone by raising the same events. Time moves in
 * fixed steps, so start times can be compared almost exactly.
 */
#include "game/upgrades/UpgradeQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/hero/Torbek.h"
#include "game/upgrades/StagePictures.h"
#include "game/upgrades/UpgradePanels.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "services/skeleton/Material.h"
#include "tests/game/upgrades/UpgradesFixture.h"

namespace {

using kestrune::UpgradeObjectType;
using kestrune::upgrade_object::UpgradeQueueController;
using kestrune::upgrade_object::UpgradingObject;
using upgrades_test::UpgradeController;

// Frames of 1/64 s add up exactly, so waits end on known frames.
constexpr float kStep = 1.0f / 64.0f;

// Every sound started, by clip name, with the game time it started at.
class RecordingBackend : public engine::NullAudioBackend {
 public:
  struct Start {
    std::string clip;
    double time;
  };
  std::vector<Start> starts;
  // Takes the name before the clip is moved on to the base class. A sound started without a
  // current world is noted at time 0, and the base call keeps the voice handling as it is in the
  // null backend.
  void Start(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip) override {
    engine::World* world = engine::World::current();
    starts.push_back({clip ? clip->name() : "", world ? world->time().time : 0.0});
    NullAudioBackend::Start(voice, std::move(clip));
  }
};

class UpgradeQueueTest : public upgrades_test::UpgradesFixture {
 protected:
  // The engine takes ownership of the backend, so a plain pointer is kept before the move. It is
  // valid only until TearDown replaces the backend.
  void SetUp() override {
    UpgradesFixture::SetUp();
    auto backend = std::make_unique<RecordingBackend>();
    sounds_ = backend.get();
    engine::SetAudioBackend(std::move(backend));
    started_ = UpgradeQueueController::OnUpgradeStarted.Connect([this](UpgradeObjectType type) {
      played_.push_back({kestrune::hc_kestrune_core::EnumName(type), world().time().time});
    });
  }
  // The world is shut down first, while the backend it may still call exists; only then is the
  // backend removed.
  void TearDown() override {
    UpgradesFixture::TearDown();
    engine::SetAudioBackend(nullptr);
  }
  // Builds the audio manager and the queue, then runs the caller's additions inside the same scene
  // entry, so they start together with the queue.
  void EnterQueue(const std::function<void()>& more = {}) {
    Enter([&] {
      auto* audio = scene().CreateObject("AudioManager")->AddComponent<AudioManager>();
      Sound row;
      row.sound = Sounds::UpgradeObjectSound;
      // 800 samples at 8000 per second make 0.1 s of silence, shorter than the 0.5 s between two
      // changes, so one sound ends before the next begins.
      row.clip = engine::AudioClip::FromFloat("UpgradeObjectSound", 8000, 1, std::vector<float>(800, 0.0f));
      row.randomPitch = row.randomVolume = 0.0f;
      audio->sounds = {row};
      queue_ = scene().CreateObject("Queue")->AddComponent<UpgradeQueueController>();
      // Half a second is exactly 32 frames of kStep.
      queue_->delay = 0.5f;
      if (more) more();
    });
  }
  // Raises the event that a picture object sends after an upgrade, so the queue can be filled
  // without any pictures in the scene.
  void Complete(std::initializer_list<UpgradeObjectType> kinds) {
    for (UpgradeObjectType kind : kinds) UpgradingObject::OnLevelUpgraded.Raise(kind);
  }
  std::vector<std::string> Queue() const {
    std::vector<std::string> names;
    for (UpgradeObjectType kind : queue_->queue()) names.push_back(kestrune::hc_kestrune_core::EnumName(kind));
    return names;
  }
  // Keeps only the upgrade sound, so other clips that happen to start do not disturb the count.
  std::vector<double> SoundTimes() const {
    std::vector<double> times;
    for (const auto& s : sounds_->starts) {
      if (s.clip == "UpgradeObjectSound") times.push_back(s.time);
    }
    return times;
  }
  struct Played {
    std::string kind;
    double time;
  };

  RecordingBackend* sounds_ = nullptr;
  UpgradeQueueController* queue_ = nullptr;
  std::vector<Played> played_;
  engine::ScopedConnection started_;
};

TEST_F(UpgradeQueueTest, LightPlaysFirstAThirdCameraSecondAndEachKindOnce) {
  using T = UpgradeObjectType;
  // The expected lists come from adding at the end and then swapping, not from inserting. In the
  // last case TV, Computer and Camera become TV, Camera, Computer, since a third Camera trades
  // places with the second. Light then trades with the first, giving Light, Camera, Computer, TV;
  // an insertion would have left TV in second place. A kind already in the list is not added
  // again.
  struct Case {
    std::vector<T> completed;
    std::vector<std::string> queued;
  } cases[] = {
      {{T::Stand, T::Home, T::Light}, {"Light", "Home", "Stand"}},
      {{T::Stand, T::Home, T::Camera}, {"Stand", "Camera", "Home"}},
      {{T::Camera, T::Camera, T::Home}, {"Camera", "Home"}},
      {{T::Home, T::Light, T::Light}, {"Light", "Home"}},
      {{T::TV, T::Computer, T::Camera, T::Light}, {"Light", "Camera", "Computer", "TV"}},
  };
  for (const Case& c : cases) {
    // A new world brings a new queue, so no case inherits kinds from the one before.
    ResetWorld();
    EnterQueue();
    for (T kind : c.completed) UpgradingObject::OnLevelUpgraded.Raise(kind);
    EXPECT_EQ(Queue(), c.queued);
  }
}

// With the outfit and two kinds waiting, the sounds start 0, 0.5 and 1.0 s after the close. The
// outfit has a sound but no OnUpgradeStarted event, hence three sounds and only two entries in
// played_.
TEST_F(UpgradeQueueTest, TheOutfitPlaysFirstAndEveryChangeADelayApart) {
  EnterQueue();
  kestrune::Torbek::OnTorbekUpgraded.Raise();
  Complete({UpgradeObjectType::Home, UpgradeObjectType::Light});
  double closedAt = world().time().time;
  kestrune::upgrade_object::UpgradePopups::OnAllPopupsClosed.Raise();
  // The outfit mark is cleared while the close event is being handled, before any frame runs, so a
  // later close does not play the outfit again.
  EXPECT_FALSE(queue_->isTorbekUpgraded());
  Run(2.0, kStep);
  std::vector<double> times = SoundTimes();
  ASSERT_EQ(times.size(), 3u);
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], closedAt + 0.5 * i, 1e-9) << i;
  ASSERT_EQ(played_.size(), 2u);
  EXPECT_EQ(played_[0].kind, "Light");
  EXPECT_NEAR(played_[0].time, closedAt + 0.5, 1e-9);
  EXPECT_EQ(played_[1].kind, "Home");
  EXPECT_TRUE(queue_->queue().empty());
}

TEST_F(UpgradeQueueTest, ClosingWithNothingQueuedDoesNothingAndASecondCloseReplaysTheList) {
  EnterQueue();
  kestrune::upgrade_object::UpgradePopups::OnAllPopupsClosed.Raise();
  Run(1.0, kStep);
  EXPECT_TRUE(SoundTimes().empty());
  EXPECT_TRUE(played_.empty());

  Complete({UpgradeObjectType::Camera, UpgradeObjectType::Light});
  kestrune::upgrade_object::UpgradePopups::OnAllPopupsClosed.Raise();
  Run(0.25, kStep);
  // The list is still full 0.25 s into the first run, so this close starts a second run beside it.
  // Light plays at 0 and 0.25 s and Camera at 0.5 and 0.75 s, which gives the paired order
  // expected below.
  kestrune::upgrade_object::UpgradePopups::OnAllPopupsClosed.Raise();
  Run(2.0, kStep);
  std::vector<std::string> kinds;
  for (const Played& p : played_) kinds.push_back(p.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Light", "Light", "Camera", "Camera"}));
}

TEST_F(UpgradeQueueTest, APurchaseAppliesItsGainsOnceWithTheSubscribersLast) {
  // The bar starts at 9999, so the 3 subscribers of this purchase fill it. It has to be stored
  // before the scene is entered, where the bar picks it up. The total is not cut off at the limit:
  // 9999 + 3 = 10002.
  engine::services().prefs().SetString("subscribersAmount", "9999");
  SetCoins(100);
  UpgradeController* entry = nullptr;
  EnterQueue([&] {
    engine::GameObject* area = root()->AddChild("PlayArea");
    area->AddComponent<kestrune::TapIncome>();
    area->AddChild("Passive")->AddComponent<kestrune::PassiveIncome>();
    area->AddChild("Bar")->AddComponent<kestrune::SubscribersBar>();
    scene().CreateObject("UpgradeManager")->AddComponent<kestrune::upgrade_object::UpgradeManager>();
    upgrades_test::EntryDef def;
    // The first level costs 10 and brings 3 subscribers, 2 more per tap and 5 more per second, as
    // the checks below read them.
    def.cost = upgrades_test::CostTable({{10, 3, 2.0f, 5.0f}, {20}});
    entry = AddEntry(def);
  });
  float tap = kestrune::TapIncome::Instance()->IncomePerTap();
  float passive = kestrune::PassiveIncome::instance()->IncomeInSec();
  int full = 0;
  // The checks sit inside the handler because order is the point: when the bar reports that it is
  // full, the tap and passive gains must already be applied. The counter proves that the handler
  // ran, and ran only once.
  engine::ScopedConnection c = kestrune::SubscribersBar::OnSubscribersFull.Connect([&] {
    ++full;
    EXPECT_FLOAT_EQ(kestrune::TapIncome::Instance()->IncomePerTap(), tap + 2.0f);
    EXPECT_FLOAT_EQ(kestrune::PassiveIncome::instance()->IncomeInSec(), passive + 5.0f);
  });
  entry->Buy();
  EXPECT_EQ(full, 1);
  EXPECT_EQ(kestrune::SubscribersBar::instance()->SubscribersAmount(), 10002);
  EXPECT_FLOAT_EQ(kestrune::TapIncome::Instance()->IncomePerTap(), tap + 2.0f);
}

class StagePicturesTest : public upgrades_test::UpgradesFixture {
 protected:
  UpgradingObject* EnterPictures(int pictures) {
    UpgradingObject* object = nullptr;
    Enter([&] {
      engine::GameObject* root = scene().CreateObject("Camera");
      object = root->AddComponent<UpgradingObject>();
      object->type = UpgradeObjectType::Camera;
      object->simple = std::make_shared<const skeleton::Material>("Sprite");
      object->hologram = std::make_shared<const skeleton::Material>("Hologram");
      for (int i = 0; i < pictures; ++i) {
        engine::GameObject* stage = root->AddChild("Stage" + std::to_string(i));
        stage->AddComponent<engine::ui::SpriteRenderer>()->sprite = "prop/camera/" + std::to_string(i);
        stage->AddComponent<kestrune::UpgradeEffect>();
        // Every picture starts hidden, so whichever one Shown reports was switched on by the
        // UpgradingObject itself.
        stage->SetActive(false);
      }
    });
    return object;
  }
  // One digit per stage picture in child order: "0100" means that only the second one is visible.
  std::string Shown(UpgradingObject* object) {
    std::string shown;
    for (const auto& child : object->gameObject().children()) shown += child->activeSelf() ? "1" : "0";
    return shown;
  }
  // Raises the saved level call by call until it is reached, and does nothing if it is already
  // that high.
  void ReachLevel(int level) {
    while (saves().ReturnLvl(UpgradeObjectType::Camera) < level) saves().SaveObjectLevel(UpgradeObjectType::Camera);
  }
  // Stands in for the queue by raising its start event, then runs 64 frames, enough for the old
  // picture to fade out and the new one to come in.
  void PlayChange() {
    UpgradeQueueController::OnUpgradeStarted.Raise(UpgradeObjectType::Camera);
    Run(1.0, kStep);
  }
};

// Stage and level are stored separately: the preference holds the stage, here 1, and so the second
// picture shows at entry. Level 15 belongs to stage 3, and the change goes there directly without
// showing stage 2 on the way.
TEST_F(StagePicturesTest, ThePictureJumpsToTheStageOfTheSavedLevelAfterItsTransition) {
  engine::services().prefs().SetString("Camera_saveObjectLevel", "1");
  UpgradingObject* object = EnterPictures(4);
  EXPECT_EQ(Shown(object), "0100");
  auto* sprite = object->gameObject().child(1)->GetComponent<engine::ui::SpriteRenderer>();
  EXPECT_LT(sprite->color.a, 1.0f) << "a picture comes in through its transition";
  Run(1.0, kStep);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);

  std::vector<UpgradeObjectType> queued;
  engine::ScopedConnection c = UpgradingObject::OnLevelUpgraded.Connect([&](UpgradeObjectType t) { queued.push_back(t); });
  // Every picture object hears of every finished upgrade but passes on only its own kind, so the
  // Light event must not reach the queue from here.
  UpgradeController::OnUpgradeComplete.Raise(UpgradeObjectType::Light);
  UpgradeController::OnUpgradeComplete.Raise(UpgradeObjectType::Camera);
  EXPECT_EQ(queued, std::vector<UpgradeObjectType>{UpgradeObjectType::Camera});

  ReachLevel(15);
  UpgradeQueueController::OnUpgradeStarted.Raise(UpgradeObjectType::Camera);
  Frames(2, kStep);
  EXPECT_EQ(Shown(object), "0100") << "the old picture fades out first";
  Run(1.0, kStep);
  EXPECT_EQ(Shown(object), "0001");
  EXPECT_EQ(object->currentLvl(), 3);
  EXPECT_EQ(Pref("Camera_saveObjectLevel"), "3");
}

// Level 20 means stage 4, while three pictures cover only stages 0 to 2. The stage is still
// counted, nothing is shown, and playing the change again alters nothing.
TEST_F(StagePicturesTest, AStageBeyondThePicturesHidesThemAll) {
  UpgradingObject* object = EnterPictures(3);
  EXPECT_EQ(Shown(object), "100");
  ReachLevel(20);
  PlayChange();
  EXPECT_EQ(Shown(object), "000");
  EXPECT_EQ(object->currentLvl(), 4);
  PlayChange();
  EXPECT_EQ(Shown(object), "000");
}

}  // namespace
