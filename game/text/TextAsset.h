#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The rows and cells of a table text, cut once: rows at every line feed, cells at every comma.
struct TableIndex {
  std::vector<std::vector<std::string_view>> rows;
  // The first row whose cell 0 holds the key.
  std::unordered_map<std::string_view, std::size_t> firstRowByKey;
};

// A text asset: a table or any other designer text. The text never changes, so its table index is
// built on first use and kept for the asset's life. Held by shared_ptr; neither copied nor moved,
// since the index points into the text.
class TextAsset {
 public:
  explicit TextAsset(std::string text, std::string name = {});
  TextAsset(const TextAsset&) = delete;
  TextAsset& operator=(const TextAsset&) = delete;
  ~TextAsset();

  const std::string& text() const { return text_; }
  const std::string& name() const { return name_; }
  const TableIndex& index() const;

 private:
  std::string text_;
  std::string name_;
  mutable std::unique_ptr<TableIndex> index_;
};

// Reads a text file as an asset (a UTF-8 byte-order mark is dropped); nullptr, with a logged error,
// when the file cannot be read.
std::shared_ptr<TextAsset> LoadTextAsset(const std::string& path);
