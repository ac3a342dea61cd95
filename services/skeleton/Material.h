#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skeleton {

// What a part of a skeleton is drawn with: a name and the named float parameters of its shader.
// The renderer reads the parameters each frame; `version` changes with every change of a value.
class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}

  // The handle of a parameter name; the same name always gives the same handle in one process.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  const std::string& name() const { return name_; }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view property, float value) { SetFloat(PropertyToID(property), value); }
  // 0 for a parameter never set.
  float GetFloat(int id) const;
  float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }
  bool HasFloat(int id) const;

  const std::vector<std::pair<int, float>>& floats() const { return floats_; }
  std::uint64_t version() const { return version_; }

 private:
  std::string name_;
  std::vector<std::pair<int, float>> floats_;
  std::uint64_t version_ = 0;
};

}  // namespace skeleton
