/*
 * Keeps textures by key and discards the longest unused ones when their pixel bytes exceed the
 * budget. Find and Put stamp an item with the current frame number; EndFrame advances that number
 * and evicts by it. Every path that removes or replaces an item also destroys its texture and
 * corrects bytes_.
 */
#include "backends/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "backends/sdl/SdlImage.h"

namespace backends::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes) : renderer_(renderer), budget_(budgetBytes) {}

// Has to run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself.
TextureCache::~TextureCache() { Clear(); }

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
  auto it = items_.find(key);
  if (it == items_.end()) return nullptr;
  it->second.lastUse = frame_;
  return &it->second.entry;
}

const TextureCache::Entry* TextureCache::Put(const std::string& key, const RgbaImage& image, bool opaque) {
  Item item;
  item.lastUse = frame_;
  item.entry.width = image.width;
  item.entry.height = image.height;
  item.entry.texture = TextureFromImage(renderer_, image);
  item.entry.opaque = opaque;
  item.bytes = image.pixels.size();
  ++baked_;
  // Replacing a key releases the old texture and its bytes first; otherwise the texture would leak
  // and the total would count both.
  if (auto old = items_.find(key); old != items_.end()) {
    if (old->second.entry.texture) SDL_DestroyTexture(old->second.entry.texture);
    bytes_ -= old->second.bytes;
  }
  Item& stored = items_[key] = item;
  bytes_ += item.bytes;
  return &stored.entry;
}

void TextureCache::EndFrame() {
  ++frame_;
  baked_ = 0;
  if (bytes_ <= budget_) return;
  std::vector<std::pair<long, const std::string*>> order;
  order.reserve(items_.size());
  for (auto& [key, item] : items_) order.push_back({item.lastUse, &key});
  std::sort(order.begin(), order.end());
  std::vector<std::string> drop;
  std::size_t left = bytes_;
  for (auto& [use, key] : order) {
    // Evicts down to three quarters of the budget, so the next few textures do not trigger another
    // round: 96 MiB shrinks to 72. As frame_ has already advanced, frame_ - 1 is the frame just
    // finished, and its items stay even if the total remains over budget.
    if (left <= budget_ * 3 / 4 || use >= frame_ - 1) break;
    left -= items_[*key].bytes;
    drop.push_back(*key);
  }
  for (const std::string& key : drop) {
    auto it = items_.find(key);
    if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
    bytes_ -= it->second.bytes;
    items_.erase(it);
  }
}

void TextureCache::Clear() {
  for (auto& [key, item] : items_) {
    if (item.entry.texture) SDL_DestroyTexture(item.entry.texture);
  }
  items_.clear();
  bytes_ = 0;
}

}  // namespace backends::sdl
