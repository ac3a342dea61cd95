/*
 * Checks that a save can be exported as a text code and imported again, and that a refused or
 * failed import changes nothing. SetUp opens a real SQLite store in a temporary folder, hands it
 * to the services and boots a scene with SaveTransfer. A successful import starts that scene over
 * at the end of the frame, which builds_ counts. Results are read twice, from the live store and
 * from the file through a second connection, since the two could differ.
 */
#include "game/save/SaveTransfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "services/prefs_sqlite/SaveCode.h"
#include "services/prefs_sqlite/SaveFile.h"
#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/WorldFixture.h"
#include "tests/services/prefs_sqlite/TempDir.h"

namespace {

using ID = kestrune::LocalizationTextID;

// Saves its state on the way out, as game components do; its write must not outlive an import.
class LeavingWriter final : public engine::Component {
 public:
  // No test expects 999.0, so if this write landed over an import, the checks for 1234.5 would
  // fail.
  void OnDisable() override { engine::services().prefs().SetString("coinsAmount", "999.0"); }
};

// What the file on disk holds under the key, read beside the open store.
std::optional<std::string> OnDisk(const std::filesystem::path& file, const std::string& key) {
  // Gives no value both when the file cannot be opened and when the key has no row, so a check for
  // absence should stand beside one that finds something.
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  // Opening read-only fails on a missing file instead of creating an empty database there.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement and is gone after finalize, so it is copied into the
    // string here.
    if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  // SQLite usually hands out a handle even when opening fails, so closing happens on both paths;
  // closing null does nothing.
  sqlite3_close(db);
  return out;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SaveTransferTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir_.path());
    ASSERT_EQ(opened.status, prefs_sqlite::SqlitePrefStore::OpenStatus::Opened) << opened.message;
    // The plain pointer is taken before ownership moves to the services and stays valid until they
    // are reset in TearDown.
    store_ = opened.store.get();
    engine::services().SetPrefs(std::move(opened.store));
    engine::services().SetDataDir(dir_.path());
    store_->SetString("coinsAmount", "1234.5");
    store_->SetInt("Scene", 3);
    // Letters outside ASCII show that the code carries the bytes of a text unchanged.
    store_->SetString("name", "Торбек");
    world().RegisterScene(0, "Boot", [this](engine::Scene& scene) {
      ++builds_;
      engine::GameObject* settings = scene.CreateObject("Settings");
      settings->AddComponent<kestrune::SaveTransfer>();
      settings->AddComponent<LeavingWriter>();
    });
    world().Boot(0);
    Frames(1);
  }
  void TearDown() override {
    // The world goes first, while the store still exists, because LeavingWriter writes a
    // preference when it is disabled. Resetting the services then lets go of the store.
    world_.reset();
    engine::services().Reset();
    WorldFixture::TearDown();
  }

  kestrune::SaveTransfer& transfer() { return *world().FindObjectOfType<kestrune::SaveTransfer>(); }
  std::filesystem::path file() const { return dir_.path() / prefs_sqlite::kSaveCodeFileName; }
  std::filesystem::path db() const { return dir_.path() / prefs_sqlite::SqlitePrefStore::kFileName; }
  std::filesystem::path backup(int n) const { return db().string() + ".backup-" + std::to_string(n); }
  std::string code() { return prefs_sqlite::ExportSaveCode(*store_); }
  // Counts up from backup 1 and stops at the first gap, so it relies on the numbers being
  // consecutive.
  int backups() const {
    int n = 0;
    while (std::filesystem::exists(backup(n + 1))) ++n;
    return n;
  }

  prefs_test::TempDir dir_;
  prefs_sqlite::SqlitePrefStore* store_ = nullptr;
  int builds_ = 0;
};

TEST_F(SaveTransferTest, AnExportedSaveImportsBackThroughTheStoreAndTheGameStartsOverFromIt) {
  transfer().Export();
  EXPECT_EQ(transfer().outcome(), ID::save_exported);
  std::string exported = engine::services().clipboard().Text();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check.
  EXPECT_EQ(exported.rfind("TORBEK-SAVE-1:", 0), 0u);
  EXPECT_EQ(ReadAll(file()), exported + "\n");
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));

  // From here the store differs from the exported code, which is still on the clipboard, by one
  // changed and one added key.
  store_->SetString("coinsAmount", "50.0");
  store_->SetString("bought later", "x");
  Frames(1);
  transfer().Import();
  EXPECT_EQ(transfer().outcome(), ID::save_imported);
  EXPECT_EQ(builds_, 1) << "the game starts over at the end of the frame";
  Frames(1);
  EXPECT_EQ(builds_, 2);
  EXPECT_EQ(store_->GetString("coinsAmount"), "1234.5") << "the leaving objects' writes do not land over the import";
  EXPECT_FALSE(store_->HasKey("bought later"));
  EXPECT_EQ(OnDisk(db(), "coinsAmount"), "1234.5");
  EXPECT_EQ(OnDisk(db(), "name"), "Торбек");
  EXPECT_EQ(OnDisk(db(), "Scene"), "3");
  // A key that the code lacks has to vanish: an import replaces the save and does not merge into
  // it.
  EXPECT_FALSE(OnDisk(db(), "bought later"));
  EXPECT_EQ(OnDisk(backup(1), "coinsAmount"), "50.0") << "the save it replaced is the newest backup";
  EXPECT_EQ(OnDisk(backup(1), "bought later"), "x");
}

TEST_F(SaveTransferTest, ADamagedOrForeignCodeIsRefusedAndTheSaveIsUntouched) {
  std::string sound = code();
  std::string flipped = sound;
  // Index 30 lies behind the 14 characters of the prefix, so the text is still recognised as a
  // code. Choosing between two letters ensures that the character really changes.
  flipped[30] = flipped[30] == 'A' ? 'B' : 'A';
  std::filesystem::create_directory(dir_.path() / "folder");
  std::filesystem::path pipe = dir_.path() / "pipe";
  // Opening a pipe for reading waits for a writer, and none comes here, so a plain open would hang
  // the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::path huge = dir_.path() / "huge.txt";
  // The file starts with a valid code and is too long only through its spaces, so size is the
  // reason for refusal. The unnamed stream closes at the end of the statement.
  std::ofstream(huge) << sound << std::string(prefs_sqlite::kMaxSaveCodeBytes, ' ');
  store_->SetString("coinsAmount", "77.0");
  Frames(1);
  int backupsBefore = backups();

  struct Case {
    const char* what;
    std::function<void()> act;
    ID told;
  };
  // No export ran in this test, so there is no code file to fall back on and each outcome comes
  // from the clipboard. For the later version, the first 13 characters are replaced and the rest,
  // from the colon on, is kept.
  const Case cases[] = {
      {"text of another program", [] { engine::services().clipboard().SetText("hello"); }, ID::save_notACode},
      {"a flipped character", [&] { engine::services().clipboard().SetText(flipped); }, ID::save_damaged},
      {"cut short", [&] { engine::services().clipboard().SetText(sound.substr(0, sound.size() / 2)); }, ID::save_damaged},
      {"a later version", [&] { engine::services().clipboard().SetText("TORBEK-SAVE-2" + sound.substr(13)); },
       ID::save_otherVersion},
      {"nothing anywhere", [] { engine::services().clipboard().SetText(""); }, ID::save_noCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    transfer().Import();
    EXPECT_EQ(transfer().outcome(), c.told);
  }
  struct Drop {
    const char* what;
    std::filesystem::path file;
  };
  for (const Drop& d : {Drop{"a folder", dir_.path() / "folder"}, Drop{"a pipe", pipe}, Drop{"a huge file", huge},
                        Drop{"a missing file", dir_.path() / "missing"}}) {
    SCOPED_TRACE(d.what);
    engine::input().DropFile(d.file.string());
    // The outcome is read without running a frame, so a dropped file has to be handled within the
    // call.
    EXPECT_EQ(transfer().outcome(), ID::save_unreadableFile);
  }
  // A restart shows after one frame in the other tests; the second leaves room for a late one.
  Frames(2);
  EXPECT_EQ(builds_, 1) << "no restart";
  EXPECT_EQ(store_->GetString("coinsAmount"), "77.0");
  EXPECT_EQ(OnDisk(db(), "coinsAmount"), "77.0");
  EXPECT_EQ(backups(), backupsBefore) << "no backup for a refused code";
}

TEST_F(SaveTransferTest, ACodeComesFromTheClipboardElseTheFileOrADroppedFile) {
  std::string saved = code();
  std::ofstream(file()) << saved << "\n";
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the file when the clipboard holds other text",
       [this] {
         engine::services().clipboard().SetText("a shopping list");
         transfer().Import();
       }},
      {"a dropped file", [this] { engine::input().DropFile(file().string()); }},
      {"the clipboard before the file",
       [this, saved] {
         // This row has to stay last, because it overwrites the file that the two rows above read.
         // With garbage there, only the clipboard can supply the save.
         std::ofstream(file()) << "garbage";
         engine::services().clipboard().SetText(saved);
         transfer().Import();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A balance the code does not hold, so 1234.5 afterwards proves that this row imported
    // something.
    store_->SetString("coinsAmount", "1.0");
    Frames(1);
    int builds = builds_;
    c.act();
    Frames(1);
    EXPECT_EQ(builds_, builds + 1);
    EXPECT_EQ(store_->GetString("coinsAmount"), "1234.5");
  }
}

TEST_F(SaveTransferTest, ASaveWithoutThePrivacyConsentKeepsTheConsentGivenHere) {
  // Taken before the consent is set, so the code lacks that key, and a plain replacement would
  // drop it.
  std::string withoutConsent = code();
  store_->SetInt("PlumixGDPR", 1);
  Frames(1);
  engine::services().clipboard().SetText(withoutConsent);
  transfer().Import();
  Frames(1);
  EXPECT_EQ(builds_, 2);
  EXPECT_EQ(store_->GetString("coinsAmount"), "1234.5");
  EXPECT_EQ(OnDisk(db(), "PlumixGDPR"), "1") << "else the restarted boot screen would wait for a popup that never comes";
}

TEST_F(SaveTransferTest, WithoutABackupOfTheCurrentSaveNothingIsImported) {
  // The code holds 1234.5 and the store gets 5.0 next, so the balance on disk tells whether the
  // import went through.
  std::string saved = code();
  store_->SetString("coinsAmount", "5.0");
  Frames(1);
  // A folder where the backup's file goes makes the copy fail, as a full or read-only disk would.
  std::filesystem::create_directories(db().string() + ".backup-new/in-the-way");
  engine::services().clipboard().SetText(saved);
  transfer().Import();
  EXPECT_EQ(transfer().outcome(), ID::save_backupFailed);
  Frames(1);
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(OnDisk(db(), "coinsAmount"), "5.0");
}

}  // namespace
