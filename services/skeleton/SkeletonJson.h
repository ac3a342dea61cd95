#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "services/skeleton/SkeletonData.h"

namespace skeleton {

struct SkeletonDataResult {
  std::shared_ptr<const SkeletonData> data;
  std::string error;  // "<file>: <field>: <what is wrong>" when data is absent
  explicit operator bool() const { return data != nullptr; }
};

// Reads a skeleton file (JSON): the figure's box, materials with their float parameters, bones (parents
// before children), slots in drawing order with the box their attachments take by default, skins
// (which may include skins listed before them; an attachment's art defaults to its name and its
// material to the skin's) and animations with bone and slot keys. Any fault fails the whole file
// with its place.
SkeletonDataResult LoadSkeletonData(const std::filesystem::path& file);
// The same from text; `source` names it in errors.
SkeletonDataResult ParseSkeletonData(std::string_view text, const std::string& source);

}  // namespace skeleton
