/*
 * Checks the line on the HUD that tells the player why progress is not being saved. Two tests
 * install a store whose problem and notice are plain strings set by the test, and the third fills
 * a real SQLite store until its commits fail. In each, the store goes into the engine services
 * before the warning component is built, and the line is read after at least one frame, since it
 * follows the store frame by frame.
 */
#include "game/flow/SaveWarning.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/text/Localization.h"
#include "game/text/TextAsset.h"
#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/WorldFixture.h"
#include "tests/services/prefs_sqlite/StoreConnection.h"
#include "tests/services/prefs_sqlite/TempDir.h"

namespace {

// A store whose commits fail for as long as the test says so.
class FailingStore final : public engine::PrefStore {
 public:
  std::string problem;
  void Set(std::string_view key, engine::PrefValue value) override { memory_.Set(key, std::move(value)); }
  std::optional<engine::PrefValue> Get(std::string_view key) const override { return memory_.Get(key); }
  void Delete(std::string_view key) override { memory_.Delete(key); }
  void DeleteAll() override { memory_.DeleteAll(); }
  std::vector<std::string> Keys() const override { return memory_.Keys(); }
  // Commits succeed exactly while problem is empty. Values go to memory either way, so reads keep
  // working during a failure.
  bool Commit() override { return problem.empty(); }
  std::string SaveProblem() const override { return problem; }
  std::string StartNotice() const override { return notice; }
  std::string notice;

 private:
  engine::MemoryPrefStore memory_;
};

class SaveWarningTest : public testing_support::WorldFixture {};

TEST_F(SaveWarningTest, OneLineSaysWhyWhileSavingFailsAndGoesWhenItWorksAgain) {
  auto owned = std::make_unique<FailingStore>();
  // Taken before ownership moves to the services, because the test has to change problem later. It
  // stays valid as long as the services hold this store.
  FailingStore& store = *owned;
  engine::services().SetPrefs(std::move(owned));
  engine::GameObject* hud = scene().CreateObject("Hud");
  auto* line = hud->AddChild("SaveWarning")->AddComponent<engine::ui::Text>();
  hud->AddComponent<kestrune::SaveWarning>()->text = line;
  Frames(1);
  EXPECT_FALSE(line->gameObject().activeSelf());

  store.problem = "the disk is full";
  Frames(1);
  EXPECT_TRUE(line->gameObject().activeSelf());
  EXPECT_EQ(line->text, "Progress is not being saved: the disk is full");
  store.problem.clear();
  Frames(1);
  EXPECT_FALSE(line->gameObject().activeSelf());
}

TEST_F(SaveWarningTest, TheLineIsInThePlayersLanguage) {
  struct Case {
    std::string problem, notice, shown;
  };
  // A known reason is translated whole. An unknown one, such as the disk I/O error, is kept as it
  // came after the translated opening words. The date in the damage notice is carried over into
  // the translated sentence.
  const Case cases[] = {
      {"the disk is full", "", "Прогресс не сохраняется: диск заполнен"},
      {"another program is using the save", "", "Прогресс не сохраняется: сохранение занято другой программой"},
      {"the save cannot be written (disk I/O error)", "",
       "Прогресс не сохраняется: the save cannot be written (disk I/O error)"},
      {"", "The save was damaged; the backup from 2026-12-24 21:00 was restored and later progress is lost",
       "Сохранение было повреждено; восстановлена копия от 2026-12-24 21:00 и более поздний прогресс потерян"},
      {"", "The save was damaged beyond repair and a new game was started",
       "Сохранение было повреждено безвозвратно; начата новая игра"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The last case's objects go before the store they were reading is replaced.
    ResetWorld();
    auto owned = std::make_unique<FailingStore>();
    owned->problem = c.problem;
    owned->notice = c.notice;
    // The language settings are written before the store is installed and before Localization is
    // added, so they are in place when it starts.
    owned->SetString("languageSave", "true");
    owned->SetString("language", "2");
    engine::services().SetPrefs(std::move(owned));
    // Static, so the table is loaded once and shared by all the cases.
    static std::shared_ptr<const TextAsset> table = LoadTextAsset(TORBEK_SOURCE_DIR "/assets/tables/localization.csv");
    engine::GameObject* hud = scene().CreateObject("Hud");
    hud->AddComponent<kestrune::Localization>()->localizationAsset = table;
    auto* line = hud->AddChild("SaveWarning")->AddComponent<engine::ui::Text>();
    hud->AddComponent<kestrune::SaveWarning>()->text = line;
    Frames(1);
    EXPECT_EQ(line->text, c.shown);
  }
}

TEST_F(SaveWarningTest, AFullDiskOnTheRealStoreShowsTheLineUntilTheFramesBacklogLands) {
  // Declared outside the block, so the directory outlives the store used inside it and the one
  // opened again at the end.
  prefs_test::TempDir dir;
  std::filesystem::path file = dir.path() / prefs_sqlite::SqlitePrefStore::kFileName;
  {
    prefs_test::StoreConnection connection(file);
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir.path());
    ASSERT_TRUE(opened.store) << opened.message;
    engine::PrefStore& store = *opened.store;
    engine::services().SetPrefs(std::move(opened.store));
    engine::GameObject* hud = scene().CreateObject("Hud");
    auto* line = hud->AddChild("SaveWarning")->AddComponent<engine::ui::Text>();
    hud->AddComponent<kestrune::SaveWarning>()->text = line;
    Frames(1);
    EXPECT_FALSE(line->gameObject().activeSelf());

    connection.Fill();
    // The value needs 200000 characters of room, which the filled store does not have, so its
    // commit fails and the line appears.
    store.SetString("coinsAmount", std::string(200000, '7'));
    Frames(3);
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_EQ(line->text, "Progress is not being saved: the disk is full");
    connection.Free();
    // The frame's commit lands at its end; the line hears of it in the next.
    Frames(2);
    EXPECT_FALSE(line->gameObject().activeSelf());
    // The world goes first and the services after it, so no component outlives the store. Both
    // must be gone before the file is opened again.
    ResetWorld();
    engine::services().Reset();
  }
  // A fresh store can read only what reached the file, so the full length shows that the write
  // held back during the failure was kept and landed later.
  auto reopened = prefs_sqlite::SqlitePrefStore::Open(dir.path());
  ASSERT_TRUE(reopened.store);
  EXPECT_EQ(reopened.store->GetString("coinsAmount").size(), 200000u);
}

}  // namespace
