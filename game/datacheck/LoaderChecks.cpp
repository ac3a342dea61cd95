/*
 * Runs the game's own loaders over the data and settings files and turns their error strings into
 * placed faults, next to a plain JSON syntax pass. Expect passes each loader's error to
 * FaultFromLoader, which splits it into file, field and message and looks the field up in the
 * file's text to get a line and column. Relative shortens paths to the form shown in faults, and
 * the cost table check uses it too.
 */
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/ads/AdsSettings.h"
#include "game/boosters/BoosterSettingsSO.h"
#include "game/core/DataPath.h"
#include "game/datacheck/Checks.h"
#include "game/datacheck/TextPosition.h"
#include "game/economy/EconomyData.h"
#include "game/hero/TorbekData.h"
#include "game/shop/YoutubePopup.h"
#include "game/upgrades/UpgradeData.h"
#include "services/iap/Catalogue.h"
#include "services/skeleton/SkeletonJson.h"

namespace kestrune::datacheck {
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Works with any loader result that has an error string, where an empty string means success.
template <class Result>
void Expect(const fs::path& assets, const Result& result, DataFaults& faults) {
  if (!result.error.empty()) faults.push_back(FaultFromLoader(assets, result.error));
}

// Every part the hero's skeleton names is an SVG file under art/; a missing one would show as a panel.
void CheckHeroParts(const fs::path& assets, const skeleton::SkeletonData& data, DataFaults& faults) {
  std::string text;
  std::set<std::string> named;
  for (const skeleton::Skin& skin : data.skins) {
    for (const auto& [key, attachment] : skin.attachments()) {
      // Skins may share a picture, so each name is looked up once; attachments without a picture
      // are skipped.
      if (attachment->art.empty() || !named.insert(attachment->art).second) continue;
      auto file = hc_kestrune_core::ResolveDataFile(assets / "art", attachment->art + ".svg");
      if (file) continue;
      // The skeleton's text is needed just to place a fault, so it is read when the first missing
      // part turns up and then kept for the others.
      if (text.empty()) text = ReadAll(assets / "data" / "TorbekSkeleton.json");
      std::size_t at = text.find("\"" + attachment->art + "\"");
      TextPosition where = at == std::string::npos ? TextPosition{} : PositionOf(text, at);
      faults.push_back({"data/TorbekSkeleton.json", where.line, where.column,
                        "the hero's part " + file.error + " under art/, expected an SVG file there"});
    }
  }
}

}  // namespace

std::string Relative(const fs::path& assets, const fs::path& file) {
  // Files found under the folder name it already; resolving links costs a system call per part of
  // both paths, for every file.
  fs::path lexical = file.lexically_relative(assets);
  bool plain = !lexical.empty();
  // A ".." or "." part means the file does not lie plainly under the folder as written, and the
  // slower route below has to decide.
  for (const auto& part : lexical) plain = plain && part != ".." && part != ".";
  if (plain) return lexical.generic_string();
  std::error_code ec;
  fs::path relative = fs::relative(file, assets, ec);
  // A file that really lies outside the folder keeps its full path, as a chain of ".." would tell
  // the reader little.
  if (ec || relative.empty() || *relative.begin() == "..") return file.string();
  return relative.generic_string();
}

DataFault FaultFromLoader(const fs::path& assets, const std::string& error) {
  // "<file>: <field>: <what>"; the field may be missing, or written as `field "x"`.
  DataFault fault;
  // Cuts at a colon followed by a space, so a drive letter as in "C:/data" stays whole. From
  // "data/A.json: price: too low" come the file "data/A.json" and the rest "price: too low".
  std::size_t cut = error.find(": ");
  fs::path file = cut == std::string::npos ? fs::path() : fs::path(error.substr(0, cut));
  std::string rest = cut == std::string::npos ? error : error.substr(cut + 2);
  fault.file = file.empty() ? "?" : Relative(assets, file);
  std::string field;
  if (std::size_t quoted = rest.find("field \""); quoted != std::string::npos) {
    std::size_t end = rest.find('"', quoted + 7);
    // The 7 characters skipped are the word field, a space and the opening quote; without a
    // closing quote the name runs to the end.
    field = rest.substr(quoted + 7, end == std::string::npos ? std::string::npos : end - quoted - 7);
  } else if (std::size_t next = rest.find(": "); next != std::string::npos && rest.find(' ') >= next) {
    // Taken as a field when no space comes before the colon: "price: too low" gives "price", while
    // "not a number: x" gives none.
    field = rest.substr(0, next);
  }
  fault.what = rest;
  if (!field.empty() && !file.empty()) {
    TextPosition at = PositionOfField(ReadAll(file), field);
    fault.line = at.line;
    fault.column = at.column;
  }
  return fault;
}

void CheckJsonSyntax(const fs::path& assets, DataFaults& faults) {
  for (const char* folder : {"data", "settings"}) {
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(assets / folder, ec)) {
      if (entry.path().extension() != ".json") continue;
      std::string relative = Relative(assets, entry.path());
      if (auto why = hc_kestrune_core::CheckDataFile(entry.path()); !why.empty()) {
        faults.push_back({relative, 0, 0, why + ", expected a JSON file"});
        continue;
      }
      std::string text = ReadAll(entry.path());
      // Only a file that is not JSON is parsed into a document, for the place of its fault.
      if (nlohmann::json::accept(text)) continue;
      try {
        nlohmann::json parsed = nlohmann::json::parse(text);
        (void)parsed;
      } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 while PositionOf takes an offset from 0; the test for 0
        // keeps the unsigned subtraction from wrapping round.
        TextPosition at = PositionOf(text, e.byte > 0 ? e.byte - 1 : 0);
        faults.push_back({relative, at.line, at.column, "not valid JSON, expected a JSON document"});
      }
    }
  }
}

void CheckLoaders(const fs::path& assets, DataFaults& faults) {
  const fs::path data = assets / "data", settings = assets / "settings";
  Expect(assets, LoadEconomyDesign(data / "EconomyDesign.json"), faults);
  Expect(assets, LoadIncomeValues(data / "IncomeValuesSO.json"), faults);
  Expect(assets, LoadUpgradeCatalogue(data, assets / "tables"), faults);
  for (TorbekLocation location :
       {TorbekLocation::House, TorbekLocation::Forest, TorbekLocation::Gym, TorbekLocation::Minecraft}) {
    auto design = LoadTorbekDesign(data / "Torbek.json", location);
    if (!design.error.empty()) {
      Expect(assets, design, faults);
      // All four locations are read from the same file, so stopping at the first error avoids
      // naming one fault up to four times.
      break;
    }
  }
  auto doll = skeleton::LoadSkeletonData(data / "TorbekSkeleton.json");
  Expect(assets, doll, faults);
  // The parts can be listed only from a skeleton that loaded; if it did not, the line above has
  // reported why.
  if (doll.data) CheckHeroParts(assets, *doll.data, faults);
  Expect(assets, LoadBoosterSettings(data / "BoosterSettingsSO.json"), faults);
  Expect(assets, ads::LoadAdsSettings(settings / "ads.json"), faults);
  Expect(assets, ads::LoadAnalyticsSettings(settings / "analytics.json"), faults);
  Expect(assets, iap::LoadCatalogue(settings / "store.json"), faults);
  // This loader returns just the address, with no error text, so an empty result is the one sign
  // of failure and the fault names the whole file.
  if (LoadChannelUrl((settings / "channel.json").string()).empty()) {
    faults.push_back({"settings/channel.json", 0, 0, "no channel address, expected an http or https address"});
  }
}

}  // namespace kestrune::datacheck
