/*
 * Reads the hero's design from a JSON file and copies it onto a Torbek. LoadTorbekDesign runs the
 * same section reader twice over one TorbekDesign, first for "common" and then for the location,
 * so a later value replaces an earlier one and an absent key changes nothing. The Reader keeps the
 * first error and skips further fields after it; a design is returned only if there was none.
 * ApplyDesign then copies the names and turns material names into materials of the hero's
 * skeleton.
 */
#include "game/hero/TorbekData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/hero/Torbek.h"
#include "services/skeleton/SkeletonAnimation.h"

namespace kestrune {
namespace {

using Json = nlohmann::json;

// Holds the file name and the first error. The read methods return without a result once an error
// is set, so callers can run through a whole section and check ok() at the end.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // A missing key is no error and leaves out untouched, which keeps the common value or the
  // default. A key of the wrong type, null included, is an error.
  void Text(const Json& section, const std::string& path, const char* name, std::string& out) {
    auto it = section.find(name);
    if (it == section.end() || !ok()) return;
    if (!it->is_string()) {
      Fail(path + name, "expected a text");
      return;
    }
    out = it->get<std::string>();
  }
  void Names(const Json& section, const std::string& path, const char* name, std::vector<std::string>& out) {
    auto it = section.find(name);
    if (it == section.end() || !ok()) return;
    // Filled apart from out, so a bad entry halfway leaves the earlier list whole. A good list
    // replaces the earlier one and is not added to it: an empty list in a location clears the
    // common names.
    std::vector<std::string> names;
    if (!it->is_array()) {
      Fail(path + name, "expected a list of names");
      return;
    }
    for (const Json& n : *it) {
      if (!n.is_string()) {
        Fail(path + name, "expected a list of names");
        return;
      }
      names.push_back(n.get<std::string>());
    }
    out = std::move(names);
  }
  void GymSets(const Json& section, const std::string& path, std::vector<TorbekGymAnimations>& out) {
    auto it = section.find("torbekAnimations");
    if (it == section.end() || !ok()) return;
    if (!it->is_array()) {
      Fail(path + "torbekAnimations", "expected a list of animation sets");
      return;
    }
    std::vector<TorbekGymAnimations> sets;
    // Stops after the first set with an error. The sets read so far still reach out below, but
    // LoadTorbekDesign drops the whole design in that case.
    for (std::size_t i = 0; i < it->size() && ok(); ++i) {
      const Json& s = (*it)[i];
      // Gives errors an exact place, such as "Gym.torbekAnimations[1].boostIn".
      std::string at = path + "torbekAnimations[" + std::to_string(i) + "].";
      if (!s.is_object()) {
        // Cuts the trailing dot, since the error concerns the set itself and not a field in it.
        Fail(at.substr(0, at.size() - 1), "expected an object");
        return;
      }
      // Each set starts empty, so a field it omits stays empty and is not taken from the common
      // section or from another set.
      TorbekGymAnimations set;
      Text(s, at, "greetingAnimation", set.greetingAnimation);
      Text(s, at, "idleTalkAnimation", set.idleTalkAnimation);
      Text(s, at, "idleStandAnimation", set.idleStandAnimation);
      Text(s, at, "boostIn", set.boostIn);
      Text(s, at, "boostIdle", set.boostIdle);
      Text(s, at, "boostOut", set.boostOut);
      Names(s, at, "idleAnimations", set.idleAnimations);
      sets.push_back(std::move(set));
    }
    out = std::move(sets);
  }
  // The path prefix, such as "Gym.", serves only the error messages. Keys not named here are
  // ignored.
  void Section(const Json& section, const std::string& path, TorbekDesign& d) {
    Text(section, path, "skeleton", d.skeleton);
    Text(section, path, "setupAnimation", d.setupAnimation);
    Names(section, path, "idleTutorialAnimations", d.idleTutorialAnimations);
    Text(section, path, "phoneUpTutorialAnimation", d.phoneUpTutorialAnimation);
    Text(section, path, "phoneTalkTutorialAnimation", d.phoneTalkTutorialAnimation);
    Text(section, path, "greetingAnimation", d.greetingAnimation);
    Text(section, path, "idleTalkAnimation", d.idleTalkAnimation);
    Text(section, path, "idleStandAnimation", d.idleStandAnimation);
    Text(section, path, "boostIn", d.boostIn);
    Text(section, path, "boostIdle", d.boostIdle);
    Text(section, path, "boostOut", d.boostOut);
    Names(section, path, "idleAnimations", d.idleAnimations);
    GymSets(section, path, d.torbekAnimations);
    Names(section, path, "clothes", d.clothes);
    Names(section, path, "watches", d.watches);
    Names(section, path, "glasses", d.glasses);
    Names(section, path, "faces", d.faces);
    Names(section, path, "hats", d.hats);
    Names(section, path, "weapon", d.weapon);
    Names(section, path, "shoes", d.shoes);
    Names(section, path, "stuff", d.stuff);
    Names(section, path, "helmets", d.helmets);
    Names(section, path, "skin", d.skin);
    Names(section, path, "upgradeObject_01", d.upgradeObject_01);
    Names(section, path, "upgradeObject_02", d.upgradeObject_02);
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(const std::string& field, const std::string& why) {
    // Later errors are dropped, as only the first is kept. An empty field leaves out its part:
    // "hero.json: not valid JSON" against "hero.json: Gym.clothes: expected a list of names".
    if (error_.empty()) error_ = file_ + ": " + (field.empty() ? "" : field + ": ") + why;
  }

 private:
  std::string file_;
  std::string error_;
};

// Looks up each name on the skeleton. An unknown name costs a warning and is left out, so the
// group may be shorter than the list; without a skeleton it is empty.
Torbek::Materials Group(skeleton::SkeletonAnimation* doll, const std::vector<std::string>& names) {
  Torbek::Materials out;
  if (!doll) return out;
  for (const std::string& name : names) {
    if (auto material = doll->FindMaterial(name)) {
      out.push_back(std::move(material));
    } else {
      engine::log::Warning("Torbek: the skeleton has no material '" + name + "'");
    }
  }
  return out;
}

}  // namespace

TorbekDesignResult LoadTorbekDesign(const std::filesystem::path& file, TorbekLocation location) {
  Reader reader(file.string());
  TorbekDesignResult result;
  std::ifstream in(file);
  Json root;
  if (!in) {
    reader.Fail("", "cannot open the file");
  } else {
    // The false turns exceptions off, so broken JSON comes back as a discarded value, which the
    // next line tests.
    root = Json::parse(in, nullptr, false);
    if (root.is_discarded()) reader.Fail("", "not valid JSON");
    else if (!root.is_object()) reader.Fail("", "expected an object");
  }
  TorbekDesign design;
  std::string name = hc_kestrune_core::EnumName(location);
  // The order matters: the location is read last and so wins over "common".
  for (const std::string& section : {std::string("common"), name}) {
    if (!reader.ok()) break;
    auto it = root.find(section);
    // Either section may be absent. With neither, the design keeps its defaults, including the
    // skeleton file name, and still counts as loaded.
    if (it == root.end()) continue;
    if (!it->is_object()) {
      reader.Fail(section, "expected an object");
      break;
    }
    reader.Section(*it, section + ".", design);
  }
  // Exactly one of value and error is filled: the value on success, the text on failure.
  if (reader.ok()) result.value = std::move(design);
  result.error = reader.error();
  return result;
}

// The names must be in place before Start, which dresses the hero from these lists. The design's
// skeleton and setupAnimation are not copied here.
void ApplyDesign(const TorbekDesign& d, Torbek& torbek) {
  torbek.idleTutorialAnimations = d.idleTutorialAnimations;
  torbek.phoneUpTutorialAnimation = d.phoneUpTutorialAnimation;
  torbek.phoneTalkTutorialAnimation = d.phoneTalkTutorialAnimation;
  torbek.greetingAnimation = d.greetingAnimation;
  torbek.idleTalkAnimation = d.idleTalkAnimation;
  torbek.idleStandAnimation = d.idleStandAnimation;
  torbek.boostIn = d.boostIn;
  torbek.boostIdle = d.boostIdle;
  torbek.boostOut = d.boostOut;
  torbek.idleAnimations = d.idleAnimations;
  torbek.torbekAnimations = d.torbekAnimations;
  torbek.clothes = d.clothes;
  torbek.watches = d.watches;
  torbek.glasses = d.glasses;
  torbek.faces = d.faces;
  torbek.hats = d.hats;
  torbek.weapon = d.weapon;
  torbek.shoes = d.shoes;
  torbek.stuff = d.stuff;
  torbek.helmets = d.helmets;
  // The hero's skeletonAnimation must be set before this call, or all three material groups come
  // out empty.
  skeleton::SkeletonAnimation* doll = torbek.skeletonAnimation.get();
  torbek.skin = Group(doll, d.skin);
  torbek.upgradeObject_01 = Group(doll, d.upgradeObject_01);
  torbek.upgradeObject_02 = Group(doll, d.upgradeObject_02);
}

}  // namespace kestrune
