#include "backends/sdl/PngFile.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace backends::sdl {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t GetU32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

int Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; `bpp` bytes per pixel.
bool Unfilter(std::vector<std::uint8_t>& raw, int height, std::size_t stride, int bpp) {
  std::vector<std::uint8_t> prev(stride, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = raw.data() + y * (stride + 1);
    std::uint8_t filter = row[0];
    std::uint8_t* px = row + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      int a = i >= static_cast<std::size_t>(bpp) ? px[i - bpp] : 0;
      int b = prev[i];
      int c = i >= static_cast<std::size_t>(bpp) ? prev[i - bpp] : 0;
      switch (filter) {
        case 0: break;
        case 1: px[i] = static_cast<std::uint8_t>(px[i] + a); break;
        case 2: px[i] = static_cast<std::uint8_t>(px[i] + b); break;
        case 3: px[i] = static_cast<std::uint8_t>(px[i] + (a + b) / 2); break;
        case 4: px[i] = static_cast<std::uint8_t>(px[i] + Paeth(a, b, c)); break;
        default: return false;
      }
    }
    std::memcpy(prev.data(), px, stride);
  }
  return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    SetError(error, "empty or inconsistent image");
    return false;
  }
  // The "up" filter on every row: cheap and compresses flat interface art well.
  std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw((stride + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = raw.data() + y * (stride + 1);
    const std::uint8_t* cur = image.at(0, y);
    row[0] = 2;
    for (std::size_t i = 0; i < stride; ++i) {
      row[1 + i] = static_cast<std::uint8_t>(cur[i] - (y > 0 ? cur[i - stride] : 0));
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    SetError(error, "compression failed");
    return false;
  }
  packed.resize(packedSize);

  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(image.width));
  PutU32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});

  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  if (!stream) {
    SetError(error, "cannot open " + file.string() + " for writing");
    return false;
  }
  stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!stream) {
    SetError(error, "cannot write " + file.string());
    return false;
  }
  return true;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string* error) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    SetError(error, "cannot open " + file.string());
    return false;
  }
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (data.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), data.begin())) {
    SetError(error, "not a PNG file");
    return false;
  }
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> packed;
  std::size_t pos = 8;
  while (pos + 12 <= data.size()) {
    std::uint32_t length = GetU32(&data[pos]);
    if (length > data.size() - pos - 12) break;
    const char* type = reinterpret_cast<const char*>(&data[pos + 4]);
    const std::uint8_t* body = &data[pos + 8];
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      width = static_cast<int>(GetU32(body));
      height = static_cast<int>(GetU32(body + 4));
      if (body[8] != 8 || (body[9] != 6 && body[9] != 2) || body[12] != 0) {
        SetError(error, "unsupported PNG layout (only 8-bit RGB/RGBA, not interlaced)");
        return false;
      }
      channels = body[9] == 6 ? 4 : 3;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      packed.insert(packed.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    pos += 12 + length;
  }
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || channels == 0) {
    SetError(error, "missing or bad PNG header");
    return false;
  }
  std::size_t stride = static_cast<std::size_t>(width) * channels;
  // Deflate packs at most about 1032:1; a header promising more than that is damaged or hostile, and
  // must not make us allocate for it.
  if ((stride + 1) * height > packed.size() * 1032 + 1024) {
    SetError(error, "damaged PNG data");
    return false;
  }
  std::vector<std::uint8_t> raw((stride + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size() || !Unfilter(raw, height, stride, channels)) {
    SetError(error, "damaged PNG data");
    return false;
  }
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = raw.data() + y * (stride + 1) + 1;
    for (int x = 0; x < width; ++x) {
      std::memcpy(image.at(x, y), src + x * channels, static_cast<std::size_t>(channels));
    }
  }
  return true;
}

}  // namespace backends::sdl
