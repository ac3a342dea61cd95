/*
 * Turns skeleton JSON into a SkeletonData, or into an error that names the first faulty field. One
 * Reader passes through the section readers and holds that error; their loops stop once it is set.
 * Sections are read in the order materials, bones, slots, skins, animations, because the later
 * ones resolve names against what the earlier ones have stored in the data. Optional fields keep
 * the value their target already had, so defaults are set before reading. The data is handed out
 * only if no fault was recorded.
 */
#include "services/skeleton/SkeletonJson.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace skeleton {
namespace {

using Json = nlohmann::json;

// Reads one file and keeps the first fault with its place; later reads after a fault do nothing.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  // The error text doubles as the state: Fail always stores a non-empty text, so empty means no
  // fault so far.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Returns false so that bool readers can fail and return in one statement. Source "a.json",
  // field "bones[2].name" and why "expected a name" give "a.json: bones[2].name: expected a name";
  // an empty field drops the middle part.
  bool Fail(const std::string& field, const std::string& why) {
    if (error_.empty()) error_ = source_ + ": " + (field.empty() ? "" : field + ": ") + why;
    return false;
  }

  // Returns nullptr for an absent field, which the typed readers take as "keep the default". A
  // field that is present but null is returned, so they refuse it as the wrong type.
  const Json* Field(const Json& parent, const char* name) const {
    auto it = parent.find(name);
    return it == parent.end() ? nullptr : &*it;
  }

  // Writes `out` only when the field is present and valid and no fault came before; the caller's
  // default survives otherwise.
  void Number(const Json& parent, const std::string& path, const char* name, float& out) {
    const Json* f = Field(parent, name);
    if (!f || !ok()) return;
    if (!f->is_number() || !std::isfinite(f->get<double>())) {
      Fail(path + name, "expected a finite number");
      return;
    }
    out = f->get<float>();
  }
  void Positive(const Json& parent, const std::string& path, const char* name, float& out) {
    // Works on a copy, so a refused value does not reach `out`. An absent field leaves the default
    // in the copy, which is then checked like a value that was read. The check follows the
    // conversion to float, so a tiny number that rounds to 0 is refused too.
    float value = out;
    Number(parent, path, name, value);
    if (ok() && value <= 0.0f) {
      Fail(path + name, "expected more than 0");
      return;
    }
    out = value;
  }
  void Text(const Json& parent, const std::string& path, const char* name, std::string& out) {
    const Json* f = Field(parent, name);
    if (!f || !ok()) return;
    if (!f->is_string()) {
      Fail(path + name, "expected a text");
      return;
    }
    out = f->get<std::string>();
  }
  // True means `out` was written; false covers both an absent field and a fault, which ok() tells
  // apart.
  bool Flag(const Json& parent, const std::string& path, const char* name, bool& out) {
    const Json* f = Field(parent, name);
    if (!f || !ok()) return false;
    if (!f->is_boolean()) return Fail(path + name, "expected true or false");
    out = f->get<bool>();
    return true;
  }
  // The name is required: a missing field leaves the text empty and gets the same error as an
  // empty one. After a fault the result may be empty, so callers check ok() before using it to
  // look for duplicates.
  std::string Name(const Json& parent, const std::string& path) {
    std::string name;
    Text(parent, path, "name", name);
    if (ok() && name.empty()) Fail(path + "name", "expected a name");
    return name;
  }
  // A colour is "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels from 0 to 1.
  bool Colour(const Json& value, const std::string& field, engine::Color& out) {
    if (value.is_string()) return HexColour(value.get<std::string>(), field, out);
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
      return Fail(field, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    // Alpha starts at 1, so a list of three channels gives an opaque colour.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number() || value[i].get<double>() < 0.0 || value[i].get<double>() > 1.0) {
        return Fail(field, "each channel must be a number from 0 to 1");
      }
      c[i] = value[i].get<float>();
    }
    // Reached once every channel has passed, so a bad list leaves `out` as it was.
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  void Colour(const Json& parent, const std::string& path, const char* name, engine::Color& out) {
    const Json* f = Field(parent, name);
    if (f && ok()) Colour(*f, path + name, out);
  }
  // Returns nullptr for an absent list as well as for a fault. Callers skip the section in both
  // cases, and the recorded error still fails the file.
  const Json* Array(const Json& parent, const std::string& path, const char* name) {
    const Json* f = Field(parent, name);
    if (!f || !ok()) return nullptr;
    if (!f->is_array()) {
      Fail(path + name, "expected a list");
      return nullptr;
    }
    return f;
  }
  const Json* Object(const Json& parent, const std::string& path, const char* name) {
    const Json* f = Field(parent, name);
    if (!f || !ok()) return nullptr;
    if (!f->is_object()) {
      Fail(path + name, "expected an object");
      return nullptr;
    }
    return f;
  }

 private:
  bool HexColour(const std::string& text, const std::string& field, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return Fail(field, "expected \"#rrggbb\" or \"#rrggbbaa\"");
    float c[4] = {0, 0, 0, 1};
    // Steps over the digit pairs after the '#'. For "#ff8000", i is 0, 2 and 4 and the pairs are
    // "ff", "80" and "00", giving 255, 128 and 0, so about 1, 0.5 and 0 in c[0] to c[2]. A
    // nine-character text adds i = 6, which replaces the default alpha in c[3].
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
      int v = 0;
      for (char ch : text.substr(i + 1, 2)) {
        int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (digit < 0) return Fail(field, "expected hexadecimal digits");
        // Shifts the first digit up one hexadecimal place: "80" gives 8, then 8 * 16 + 0 = 128.
        v = v * 16 + digit;
      }
      c[i / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }

  std::string source_;
  std::string error_;
};

// Builds the path of a list entry, so At("bones", 2) is "bones[2].". The trailing dot lets a field
// name follow directly; callers that report the entry itself cut it off.
std::string At(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]."; }

void ReadMaterials(Reader& r, const Json& root, SkeletonData& data) {
  const Json* list = r.Array(root, "", "materials");
  if (!list) return;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
    const Json& m = (*list)[i];
    std::string path = At("materials", i);
    if (!m.is_object()) {
      r.Fail(path.substr(0, path.size() - 1), "expected an object");
      return;
    }
    MaterialData material;
    material.name = r.Name(m, path);
    // insert reports false in `second` when the name was already in the set.
    if (r.ok() && !seen.insert(material.name).second) r.Fail(path + "name", "used twice: " + material.name);
    if (const Json* floats = r.Object(m, path, "floats")) {
      // Json keeps object members sorted by key, so the floats are stored in property name order,
      // not in file order.
      for (const auto& [property, value] : floats->items()) {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
          r.Fail(path + "floats." + property, "expected a finite number");
          return;
        }
        material.floats.emplace_back(property, value.get<float>());
      }
    }
    data.materials.push_back(std::move(material));
  }
}

// Appends bones one at a time, so FindBone sees just those listed earlier. That makes a parent's
// index lower than its child's and rules out cycles, which lets a pose be computed in one forward
// pass.
void ReadBones(Reader& r, const Json& root, SkeletonData& data) {
  const Json* list = r.Array(root, "", "bones");
  if (!list) return;
  for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
    const Json& b = (*list)[i];
    std::string path = At("bones", i);
    if (!b.is_object()) {
      r.Fail(path.substr(0, path.size() - 1), "expected an object");
      return;
    }
    BoneData bone;
    bone.name = r.Name(b, path);
    if (r.ok() && data.FindBone(bone.name) >= 0) r.Fail(path + "name", "used twice: " + bone.name);
    std::string parent;
    r.Text(b, path, "parent", parent);
    // No parent, or an empty one, leaves the index at -1, a root.
    if (r.ok() && !parent.empty()) {
      bone.parent = data.FindBone(parent);
      if (bone.parent < 0) r.Fail(path + "parent", "no bone '" + parent + "' listed before this one");
    }
    r.Number(b, path, "x", bone.x);
    r.Number(b, path, "y", bone.y);
    r.Number(b, path, "rotation", bone.rotation);
    r.Number(b, path, "scaleX", bone.scaleX);
    r.Number(b, path, "scaleY", bone.scaleY);
    // A bone with a fault is appended too, but the loop then ends and the data is not handed out.
    data.bones.push_back(std::move(bone));
  }
}

void ReadSlots(Reader& r, const Json& root, SkeletonData& data) {
  const Json* list = r.Array(root, "", "slots");
  if (!list) return;
  for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
    const Json& s = (*list)[i];
    std::string path = At("slots", i);
    if (!s.is_object()) {
      r.Fail(path.substr(0, path.size() - 1), "expected an object");
      return;
    }
    SlotData slot;
    slot.name = r.Name(s, path);
    if (r.ok() && data.FindSlot(slot.name) >= 0) r.Fail(path + "name", "used twice: " + slot.name);
    std::string bone;
    r.Text(s, path, "bone", bone);
    // The bone is required: bone names are not empty, so a missing field looks up "" and gets -1,
    // reported below as an unknown bone.
    slot.bone = data.FindBone(bone);
    if (r.ok() && slot.bone < 0) r.Fail(path + "bone", "no bone '" + bone + "'");
    r.Text(s, path, "attachment", slot.attachment);
    r.Colour(s, path, "color", slot.color);
    // Fields absent from the box keep the defaults of Box. ReadSkin later copies this box into the
    // slot's attachments as their starting values.
    if (const Json* box = r.Object(s, path, "box")) {
      std::string at = path + "box.";
      r.Number(*box, at, "x", slot.box.x);
      r.Number(*box, at, "y", slot.box.y);
      r.Number(*box, at, "rotation", slot.box.rotation);
      r.Positive(*box, at, "width", slot.box.width);
      r.Positive(*box, at, "height", slot.box.height);
    }
    data.slots.push_back(std::move(slot));
  }
}

bool KnownMaterial(const SkeletonData& data, const std::string& name) {
  for (const MaterialData& m : data.materials) {
    if (m.name == name) return true;
  }
  return false;
}

// `out` arrives filled with the defaults from the skin and slot, and fields present in `a` replace
// them. `path` must end with a dot, because the error for a non-object removes its last character.
void ReadAttachment(Reader& r, const Json& a, const std::string& path, const SkeletonData& data, Attachment& out) {
  if (!a.is_object()) {
    r.Fail(path.substr(0, path.size() - 1), "expected an object");
    return;
  }
  r.Text(a, path, "art", out.art);
  r.Text(a, path, "material", out.material);
  // An explicit empty material passes and overrides the skin's material, leaving the attachment
  // with no material name.
  if (r.ok() && !out.material.empty() && !KnownMaterial(data, out.material)) {
    r.Fail(path + "material", "no material '" + out.material + "'");
  }
  r.Colour(a, path, "color", out.color);
  r.Colour(a, path, "accent", out.accent);
  r.Number(a, path, "x", out.x);
  r.Number(a, path, "y", out.y);
  r.Number(a, path, "rotation", out.rotation);
  r.Positive(a, path, "width", out.width);
  r.Positive(a, path, "height", out.height);
  r.Flag(a, path, "flip", out.flipX);
}

void ReadSkin(Reader& r, const Json& s, const std::string& path, SkeletonData& data) {
  Skin skin(r.Name(s, path));
  if (r.ok() && data.FindSkin(skin.name())) r.Fail(path + "name", "used twice: " + skin.name());
  // Included skins are copied in before the skin's own attachments are set, so its own entries win
  // on the same slot and name. Among the included ones, the later wins.
  if (const Json* include = r.Array(s, path, "include")) {
    for (std::size_t k = 0; k < include->size() && r.ok(); ++k) {
      const Json& name = (*include)[k];
      // The skin being read is not in the data yet, so it cannot include itself, and inclusion
      // cannot form a loop.
      const Skin* other = name.is_string() ? data.FindSkin(name.get<std::string>()) : nullptr;
      if (!other) {
        r.Fail(path + "include[" + std::to_string(k) + "]", "expected the name of a skin listed before this one");
        return;
      }
      skin.AddSkin(*other);
    }
  }
  // The material is chosen in three steps: the attachment's own, else the skin's, else the first
  // one in the file. With no materials listed the default is empty, which skips the check below.
  std::string material = data.materials.empty() ? "" : data.materials.front().name;
  r.Text(s, path, "material", material);
  if (r.ok() && !material.empty() && !KnownMaterial(data, material)) r.Fail(path + "material", "no material '" + material + "'");
  if (const Json* slots = r.Object(s, path, "attachments")) {
    for (const auto& [slotName, named] : slots->items()) {
      int slot = data.FindSlot(slotName);
      std::string slotPath = path + "attachments." + slotName;
      if (slot < 0) {
        r.Fail(slotPath, "no slot '" + slotName + "'");
        return;
      }
      if (!named.is_object()) {
        r.Fail(slotPath, "expected an object of attachments by name");
        return;
      }
      // The reference stays valid through the loop because nothing adds slots while skins are
      // read.
      const Box& box = data.slots[static_cast<std::size_t>(slot)].box;
      for (const auto& [name, value] : named.items()) {
        // Sets the defaults that ReadAttachment may replace. Under slot "head", an entry "hat": {}
        // becomes an attachment named "hat" with art "hat", the skin's material and the box of
        // "head".
        Attachment a;
        a.name = name;
        a.art = name;
        a.material = material;
        a.x = box.x;
        a.y = box.y;
        a.rotation = box.rotation;
        a.width = box.width;
        a.height = box.height;
        ReadAttachment(r, value, slotPath + "." + name + ".", data, a);
        // Leaves before the skin is stored; the recorded fault also ends the loop in ReadSkins.
        if (!r.ok()) return;
        skin.SetAttachment(slot, name, std::move(a));
      }
    }
  }
  data.skins.push_back(std::move(skin));
}

void ReadSkins(Reader& r, const Json& root, SkeletonData& data) {
  const Json* list = r.Array(root, "", "skins");
  if (!list) return;
  for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
    std::string path = At("skins", i);
    if (!(*list)[i].is_object()) {
      r.Fail(path.substr(0, path.size() - 1), "expected an object");
      return;
    }
    // Appends the skin before the next one is read, which is what allows that one to include it.
    ReadSkin(r, (*list)[i], path, data);
  }
}

// Keys are [time, values...], in time order, each time within the animation.
template <class T, class Value>
void ReadKeys(Reader& r, const Json& keys, const std::string& field, float duration, std::size_t width,
              std::vector<Key<T>>& out, Value value) {
  // `width` is the number of entries after the time: 1 for an angle, a name or a colour, 2 for x
  // and y. `value` converts those entries, and must record the fault itself before it returns
  // false. An empty list is valid and adds no keys.
  if (!keys.is_array()) {
    r.Fail(field, "expected a list of keys");
    return;
  }
  // Starting at 0 makes the order check below refuse a negative first time as well.
  float last = 0.0f;
  for (std::size_t k = 0; k < keys.size() && r.ok(); ++k) {
    const Json& key = keys[k];
    std::string at = field + "[" + std::to_string(k) + "]";
    // The exact length is checked here so that the `value` callbacks can index key[1], and key[2]
    // when `width` is 2, without checks of their own.
    if (!key.is_array() || key.size() != width + 1 || !key[0].is_number()) {
      r.Fail(at, "expected [time" + std::string(width == 1 ? ", value]" : ", x, y]"));
      return;
    }
    float time = key[0].get<float>();
    // Equal times pass, and so does a key exactly at the end. With a duration of 1, the times 0,
    // 0.5, 0.5, 1 are accepted, while 0, 0.5, 0.4 fails at the third key.
    if (!std::isfinite(time) || time < last || time > duration) {
      r.Fail(at, "times must rise and stay within the animation's duration");
      return;
    }
    last = time;
    Key<T> parsed;
    parsed.time = time;
    if (!value(key, at, parsed.value)) return;
    out.push_back(std::move(parsed));
  }
}

bool Finite(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

void ReadBoneLine(Reader& r, const Json& line, const std::string& path, float duration, BoneTimeline& out) {
  // In these converters key[0] is the time, which ReadKeys has already read, so the values start
  // at key[1].
  auto scalar = [&](const Json& key, const std::string& at, float& v) {
    if (!Finite(key[1])) return r.Fail(at, "expected numbers");
    v = key[1].get<float>();
    return true;
  };
  auto pair = [&](const Json& key, const std::string& at, Vec2Value& v) {
    if (!Finite(key[1]) || !Finite(key[2])) return r.Fail(at, "expected numbers");
    v = {key[1].get<float>(), key[2].get<float>()};
    return true;
  };
  // Uses Field instead of Array because ReadKeys reports a value that is not a list. An absent
  // field leaves that part of the timeline without keys.
  if (const Json* k = r.Field(line, "rotate")) ReadKeys(r, *k, path + "rotate", duration, 1, out.rotate, scalar);
  if (const Json* k = r.Field(line, "translate")) ReadKeys(r, *k, path + "translate", duration, 2, out.translate, pair);
  if (const Json* k = r.Field(line, "scale")) ReadKeys(r, *k, path + "scale", duration, 2, out.scale, pair);
}

void ReadSlotLine(Reader& r, const Json& line, const std::string& path, float duration, SlotTimeline& out) {
  auto name = [&](const Json& key, const std::string& at, std::string& v) {
    // Null leaves the value as the empty string it was built with, so [0.5, null] and [0.5, ""]
    // both make the slot show nothing from 0.5 seconds on.
    if (key[1].is_null()) return true;
    if (!key[1].is_string()) return r.Fail(at, "expected an attachment name or null");
    v = key[1].get<std::string>();
    return true;
  };
  // A colour takes one entry in either form, so [0.5, "#ff0000"] and [0.5, [1, 0, 0]] both fit a
  // width of 1.
  auto colour = [&](const Json& key, const std::string& at, engine::Color& v) { return r.Colour(key[1], at, v); };
  if (const Json* k = r.Field(line, "attachment")) ReadKeys(r, *k, path + "attachment", duration, 1, out.attachment, name);
  if (const Json* k = r.Field(line, "color")) ReadKeys(r, *k, path + "color", duration, 1, out.color, colour);
}

void ReadAnimation(Reader& r, const Json& a, const std::string& path, SkeletonData& data) {
  Animation animation;
  animation.name = r.Name(a, path);
  if (r.ok() && data.FindAnimation(animation.name)) r.Fail(path + "name", "used twice: " + animation.name);
  // Must come before the bone and slot keys, whose times are checked against it. Without the field
  // the keys are held to the default of 1 second.
  r.Positive(a, path, "duration", animation.duration);
  if (const Json* bones = r.Object(a, path, "bones")) {
    for (const auto& [boneName, line] : bones->items()) {
      BoneTimeline timeline;
      timeline.bone = data.FindBone(boneName);
      std::string linePath = path + "bones." + boneName;
      // An unknown bone and a line of the wrong type both lead to the single return below. No
      // timeline with an index of -1 gets past it.
      if (timeline.bone < 0) r.Fail(linePath, "no bone '" + boneName + "'");
      if (r.ok() && !line.is_object()) r.Fail(linePath, "expected an object");
      if (!r.ok()) return;
      ReadBoneLine(r, line, linePath + ".", animation.duration, timeline);
      animation.bones.push_back(std::move(timeline));
    }
  }
  // After a fault in the bone keys, Object returns nullptr, so the slots are skipped.
  if (const Json* slots = r.Object(a, path, "slots")) {
    for (const auto& [slotName, line] : slots->items()) {
      SlotTimeline timeline;
      timeline.slot = data.FindSlot(slotName);
      std::string linePath = path + "slots." + slotName;
      if (timeline.slot < 0) r.Fail(linePath, "no slot '" + slotName + "'");
      if (r.ok() && !line.is_object()) r.Fail(linePath, "expected an object");
      if (!r.ok()) return;
      ReadSlotLine(r, line, linePath + ".", animation.duration, timeline);
      animation.slots.push_back(std::move(timeline));
    }
  }
  data.animations.push_back(std::move(animation));
}

void ReadAnimations(Reader& r, const Json& root, SkeletonData& data) {
  const Json* list = r.Array(root, "", "animations");
  if (!list) return;
  for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
    std::string path = At("animations", i);
    if (!(*list)[i].is_object()) {
      r.Fail(path.substr(0, path.size() - 1), "expected an object");
      return;
    }
    // Stores the animation before the next is read, so the duplicate check in ReadAnimation
    // compares against the earlier ones.
    ReadAnimation(r, (*list)[i], path, data);
  }
}

}  // namespace

SkeletonDataResult ParseSkeletonData(std::string_view text, const std::string& source) {
  Reader r(source);
  SkeletonDataResult result;
  // The last argument turns exceptions off: malformed text yields a discarded value, which is
  // tested next.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    r.Fail("", "not valid JSON");
  } else if (!root.is_object()) {
    r.Fail("", "expected an object");
  } else {
    // Filled through a mutable pointer, then moved into the result as a pointer to const, so
    // holders of the result share it read-only.
    auto data = std::make_shared<SkeletonData>();
    r.Text(root, "", "name", data->name);
    r.Positive(root, "", "width", data->width);
    r.Positive(root, "", "height", data->height);
    ReadMaterials(r, root, *data);
    ReadBones(r, root, *data);
    // A file with no "bones" field ends up here too, since ReadBones treats an absent list as
    // nothing to read.
    if (r.ok() && data->bones.empty()) r.Fail("bones", "expected at least one bone");
    ReadSlots(r, root, *data);
    ReadSkins(r, root, *data);
    ReadAnimations(r, root, *data);
    // After a fault the partly filled data is dropped and result.data stays null, which makes the
    // result test false. On success the error copied below is empty.
    if (r.ok()) result.data = std::move(data);
  }
  result.error = r.error();
  return result;
}

SkeletonDataResult LoadSkeletonData(const std::filesystem::path& file) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SkeletonDataResult result;
    result.error = file.string() + ": cannot open the file";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives an empty text, which the parser rejects as not valid JSON. The path serves
  // as the source name at the start of errors.
  return ParseSkeletonData(text.str(), file.string());
}

}  // namespace skeleton
