/*
 * Loads designer text from disk and cuts it into a table of rows and cells on demand. The cells
 * and the lookup keys are views into the asset's own text, so they are valid only while the asset
 * lives.
 */
#include "game/text/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/core/DataPath.h"

namespace {

// Gives at least one piece even for an empty text, and an empty last piece after a trailing
// separator; index() relies on this when it reads cell 0 of each row.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

TextAsset::TextAsset(std::string text, std::string name) : text_(std::move(text)), name_(std::move(name)) {}

TextAsset::~TextAsset() = default;

const TableIndex& TextAsset::index() const {
  if (!index_) {
    auto index = std::make_unique<TableIndex>();
    for (std::string_view row : Split(text_, '\n')) index->rows.push_back(Split(row, ','));
    // emplace leaves an existing key alone, so the first of several rows with the same key wins.
    for (std::size_t r = 0; r < index->rows.size(); ++r) index->firstRowByKey.emplace(index->rows[r][0], r);
    index_ = std::move(index);
  }
  return *index_;
}

std::shared_ptr<TextAsset> LoadTextAsset(const std::string& path) {
  // A device or a huge file would hang the game reading it.
  if (auto why = kestrune::hc_kestrune_core::CheckDataFile(path); !why.empty()) {
    engine::log::Error("Can't read text asset " + path + ": " + why);
    return nullptr;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::log::Error("Can't read text asset " + path);
    return nullptr;
  }
  std::ostringstream content;
  content << file.rdbuf();
  std::string text = content.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return std::make_shared<TextAsset>(std::move(text), path);
}
