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

// PNG files through SDL_image. Writes a PNG; false with the reason in `error` when it cannot be written.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error = nullptr);
// Reads any PNG SDL_image reads (palette, grey, 16-bit and interlaced ones too) as RGBA.
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string* error = nullptr);

}  // namespace backends::sdl
