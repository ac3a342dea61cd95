/*
 * Kills a running game again and again and checks the save it leaves behind. Run prepares one data
 * folder, writes the text from Script beside it, then in each round spawns the game, lets a reader
 * thread collect its output, sends SIGKILL and reopens the store. Checker recomputes the incomes
 * from the saved levels, while LastReported gives the floor below which the stored counters may
 * not fall. The folder carries over between rounds, so later games start on a save that earlier
 * kills interrupted.
 */
#include "tests/integration/crash/SaveCrash.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "game/core/EnumNames.h"
#include "game/economy/EconomyData.h"
#include "game/upgrades/UpgradeData.h"
#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/RunGame.h"

extern char** environ;

namespace save_crash {
namespace {

using Json = nlohmann::json;
using kestrune::UpgradeObjectType;

// Values that only ever grow while the script plays: each check compares what is stored after a
// kill with the last value the game reported.
const char* const kGrowing[] = {"_tapIncome", "_incomeInSec", "countHouse"};

struct Panel {
  const char* tab;
  const char* popup;
  std::vector<const char*> kinds;
};

// One script serves all rounds, so it has to work on a new save as well as on one with purchases;
// Start passes --keep-going so that a command that fails need not end the run.
std::string Script() {
  const Panel panels[] = {{"HomeButton", "HomePopup", {"Home", "TV", "Computer"}},
                          {"CameraButton", "CameraPopup", {"Camera", "Light", "Stand"}},
                          {"ClothesButton", "ClothesPopup", {"ClothesHouse", "Watches", "Glasses"}}};
  std::ostringstream s;
  s << "click AcceptButton\nrun 6\n";
  // The passes take the panels in turn: i = 4 gives 4 % 3 = 1, the camera panel. They have to
  // outlast the kill, since Run reports a game that reaches quit first.
  for (int i = 0; i < 400; ++i) {
    s << "click DebugCoinsButton\ndown 0.5 0.55\nrun 0.25\nup\n";
    const Panel& p = panels[i % 3];
    s << "click " << p.tab << "\n";
    for (const char* kind : p.kinds) s << "click Canvas/Popups/" << p.popup << "/Sheet/Viewport/Content/" << kind << "/BuyButton\n";
    s << "click AdCard\nclick Canvas/Popups/" << p.popup << "/Sheet/CloseButton\nclick AdCard\n";
    // After a whole frame: what the game reports next is already on disk.
    s << "frames 1\n";
    for (const char* key : kGrowing) s << "pref " << key << "\n";
  }
  s << "quit\n";
  return s.str();
}

// A saved value's JSON text (or a plain entry) as a number.
std::optional<double> Number(const std::optional<engine::PrefValue>& entry) {
  if (!entry) return std::nullopt;
  if (const int* i = std::get_if<int>(&*entry)) return *i;
  if (const float* f = std::get_if<float>(&*entry)) return *f;
  // Parsing without exceptions turns malformed text into a discarded value, which is neither
  // number nor string and so ends as nullopt. The text 12.5 and the quoted text "12.5" both give
  // 12.5, while true gives nullopt.
  Json json = Json::parse(std::get<std::string>(*entry), nullptr, false);
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) {
    try {
      return std::stod(json.get<std::string>());
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  // Write access lets SQLite recover what a killed process left unfinished; without the create
  // flag a missing file is an error, not a new empty database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    answer.clear();
    // SQLite calls the lambda once per result row, and a sound file yields the single row ok.
    // Several problems run together in one string. If the statement fails before any row, the
    // answer stays empty, which Run also treats as a fault.
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
          return 0;
        },
        &answer, nullptr);
  }
  sqlite3_close(db);
  return answer;
}

struct Game {
  pid_t pid = -1;
  int output = -1;  // read end of the game's standard output
};

Game Start(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
  std::vector<std::string> args{testing_support::GameBinary().string(), "--headless", "--keep-going",
                                "--data-dir", dataDir.string(), "--script", script.string()};
  // These pointers reach into the strings of args, so args must stay alive and unchanged until the
  // spawn returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Game game;
  // posix_spawn reports failure through its return value and may leave pid unspecified, so pid
  // goes back to the mark for a game that did not start.
  if (posix_spawn(&game.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) game.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end, or read in Drain would never see the end of the pipe
  // and the join in Run would hang.
  close(pipeFds[1]);
  game.output = pipeFds[0];
  return game;
}

// Reads everything the game prints until the pipe ends with the process; `playing` is set once the
// game has reported its first frame of play.
void Drain(int fd, std::string& out, std::atomic<bool>& playing) {
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<std::size_t>(n));
    // Searching all the text so far, not just this chunk, finds a key split between two reads. The
    // flag is atomic because Run polls it from another thread; out itself belongs to this thread
    // until the join.
    if (!playing && out.find("\"key\"") != std::string::npos) playing = true;
  }
  close(fd);
}

// The last value each growing key was reported with, from complete lines only.
std::map<std::string, double> LastReported(const std::string& output) {
  std::map<std::string, double> last;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (lines.eof()) break;  // cut off by the kill
    Json json = Json::parse(line, nullptr, false);
    if (!json.is_object() || !json.contains("key") || !json.contains("value")) continue;
    std::optional<double> value;
    const Json& v = json["value"];
    if (v.is_string()) {
      value = Number(engine::PrefValue(v.get<std::string>()));
    } else if (v.is_number()) {
      value = v.get<double>();
    }
    if (value) last[json["key"].get<std::string>()] = *value;
  }
  return last;
}

class Checker {
 public:
  Checker() {
    auto catalogue = kestrune::LoadUpgradeCatalogue(kestrune::DataFolder(), kestrune::TablesFolder());
    if (catalogue) catalogue_ = std::move(*catalogue.value);
    error_ = catalogue.error;
    if (auto income = kestrune::LoadIncomeValues(kestrune::DataFolder() / "IncomeValuesSO.json")) {
      income_ = *income.value;
    } else {
      error_ = income.error;
    }
  }
  const std::string& error() const { return error_; }

  // The House's levels, price levels and both incomes as the cost tables make them.
  void Consistent(const engine::PrefStore& store, std::vector<std::string>& faults) const {
    double tap = income_.tapIncome;
    double passive = income_.passiveIncome;
    const auto& house = catalogue_.layout.locations.at(kestrune::level_map::Locations::House);
    for (const auto* panel : {&house.home, &house.camera, &house.clothes}) {
      for (const auto& entry : *panel) {
        std::string kind = kestrune::hc_kestrune_core::EnumName(entry.type);
        auto priceLevel = Number(store.Get(kind + "_priceLevel"));
        auto level = Number(store.Get(kind + "_level"));
        if (!priceLevel && !level) continue;  // the panel was never built
        const auto& cost = catalogue_.costs.at(entry.type);
        // Both values must be present and equal, and lie from 0 to LevelCount() inclusive. The
        // tests for missing values come first because the later ones dereference. A faulty entry
        // is left out of the sums, so the income checks can report a fault as well.
        if (!priceLevel || !level || *priceLevel != *level || *priceLevel < 0 || *priceLevel > cost->LevelCount()) {
          faults.push_back(kind + ": level " + (level ? std::to_string(*level) : "absent") + ", price level " +
                           (priceLevel ? std::to_string(*priceLevel) : "absent"));
          continue;
        }
        // A level of 3 has paid for price levels 0, 1 and 2, so those three gains go on top of the
        // starting incomes.
        for (int p = 0; p < static_cast<int>(*priceLevel); ++p) {
          tap += cost->ReturnTapIncome(p);
          passive += cost->ReturnPassiveIncome(p);
        }
      }
    }
    Agrees("_tapIncome", store, tap, faults);
    Agrees("_incomeInSec", store, passive, faults);
  }

 private:
  static void Agrees(const std::string& key, const engine::PrefStore& store, double expected,
                     std::vector<std::string>& faults) {
    auto stored = Number(store.Get(key));
    if (!stored) return;  // not written yet
    // The tolerance is relative for large values and absolute for small ones: 5000000 allows
    // 0.005, while 0.2 allows 1e-9. Floating-point gains summed in a different order may differ in
    // the last digits.
    if (std::fabs(*stored - expected) > 1e-9 * std::max(1.0, std::fabs(expected))) {
      faults.push_back(key + " is " + std::to_string(*stored) + ", the price levels make " + std::to_string(expected));
    }
  }

  kestrune::UpgradeCatalogue catalogue_;
  kestrune::IncomeValuesSO income_;
  std::string error_;
};

}  // namespace

Report Run(const Options& options, std::ostream* progress) {
  Report report;
  Checker checker;
  if (!checker.error().empty()) {
    report.faults.push_back("cannot read the cost tables: " + checker.error());
    return report;
  }
  std::filesystem::path dir = options.dataDir.empty() ? testing_support::FreshDataDir("save-crash") : options.dataDir;
  std::filesystem::create_directories(dir);
  // The crash rounds buy through the panels; the tutorial that reveals them is behind this player.
  if (auto opened = prefs_sqlite::SqlitePrefStore::Open(dir); opened.store) {
    testing_support::WriteFinishedTutorial(*opened.store);
    opened.store->Commit();
  }
  std::filesystem::path script = dir.parent_path() / (dir.filename().string() + ".script");
  std::ofstream(script) << Script();
  std::filesystem::path file = dir / prefs_sqlite::SqlitePrefStore::kFileName;

  std::mt19937 rng(options.seed);
  std::uniform_int_distribution<int> delayMs(0, options.maxDelayMs);
  for (int round = 0; round < options.rounds; ++round) {
    std::string where = "round " + std::to_string(round) + ": ";
    Game game = Start(dir, script);
    if (game.pid <= 0) {
      report.faults.push_back(where + "cannot start " + testing_support::GameBinary().string());
      break;
    }
    std::string output;
    std::atomic<bool> playing = false;
    std::thread reader([&] { Drain(game.output, output, playing); });
    // Every third kill may land during start-up; the others land while the game holds and buys,
    // however slowly a loaded machine runs it.
    if (round % 3 != 0) {
      // Rounds 0, 3, 6 and so on skip this wait. At the deadline the kill goes ahead regardless,
      // so a game that never reports cannot block the loop.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!playing && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    // The child is reaped only by the waitpid below, so even if it has already exited, its pid
    // cannot have passed to another process.
    kill(game.pid, SIGKILL);
    int status = 0;
    waitpid(game.pid, &status, 0);
    // The pipe ends with the process; after the join, output is complete and no other thread
    // touches it.
    reader.join();
    ++report.rounds;
    if (!WIFSIGNALED(status)) {
      report.faults.push_back(where + "the game ended before the kill, status " + std::to_string(WEXITSTATUS(status)));
    }

    // Integrity comes before Open so that the file is examined ahead of anything the store does on
    // opening.
    if (std::filesystem::exists(file)) {
      if (std::string check = IntegrityCheck(file); check != "ok") report.faults.push_back(where + "integrity: " + check);
    }
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
    if (!opened.store) {
      report.faults.push_back(where + "the store does not open: " + opened.message);
      continue;
    }
    std::vector<std::string> faults;
    checker.Consistent(*opened.store, faults);
    for (const auto& [key, reported] : LastReported(output)) {
      auto stored = Number(opened.store->Get(key));
      // Higher is fine, because the game may save more after its last complete line: reported 12
      // and stored 13 passes, while 11 or no value is a fault.
      if (!stored || *stored < reported) {
        faults.push_back(key + " went back from " + std::to_string(reported) + " to " +
                         (stored ? std::to_string(*stored) : "absent"));
      }
    }
    report.purchases = static_cast<int>(Number(opened.store->Get("countHouse")).value_or(0));
    for (auto& f : faults) report.faults.push_back(where + f);
    if (progress) {
      *progress << where << (faults.empty() ? "ok" : "FAULTY") << ", " << report.purchases << " purchases so far\n"
                << std::flush;
    }
  }
  // A replacement store could pass the table checks, which skip absent keys, so a leftover file
  // with this mark in its name is a fault of its own.
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) report.faults.push_back("a store was moved aside: " + name);
  }
  return report;
}

}  // namespace save_crash
