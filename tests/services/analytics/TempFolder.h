/*
 * Gives a test its own directory on disk for as long as the object lives, with files named
 * relative to it for preparing input and reading back output.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace analytics_testing {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X's in place, so path_ can be taken from the pattern only after the
    // call.
    std::string pattern = (std::filesystem::temp_directory_path() / "torbek-analytics-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::vector<std::string> lines;
    // A last line without its newline is returned too, and a final newline adds no empty line
    // after it.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace analytics_testing
