#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace backends::sdl {

// An 8-bit RGBA picture, rows top to bottom, four bytes per pixel.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

// Writes a PNG; false with the reason in `error` when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error = nullptr);
// Reads an 8-bit RGB or RGBA, non-interlaced PNG (what WritePng and most tools produce).
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string* error = nullptr);

}  // namespace backends::sdl
