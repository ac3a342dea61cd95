#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>

#include "backends/sdl/PngFile.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace backends::sdl {

// Baked art and text as textures of one renderer, by key. Least recently used textures go once the
// total passes the budget; what the current frame used stays. Entries are valid until EndFrame.
class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (remembered so it is not baked again)
    int width = 0;
    int height = 0;
    bool opaque = false;
  };

  explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = 96u << 20);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Entry* Find(const std::string& key);
  // `opaque` pictures are copied without blending, which is much cheaper in software.
  const Entry* Put(const std::string& key, const RgbaImage& image, bool opaque = false);
  void EndFrame();
  void Clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return items_.size(); }
  int bakedThisFrame() const { return baked_; }

 private:
  struct Item {
    Entry entry;
    std::size_t bytes = 0;
    long lastUse = 0;
  };
  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  long frame_ = 0;
  int baked_ = 0;
  std::unordered_map<std::string, Item> items_;
};

}  // namespace backends::sdl
