#include "backends/sdl/Art.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "backends/sdl/ArtParts.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/Raster.h"
#include "backends/sdl/Utf8.h"
#include "engine/core/Log.h"

namespace backends::sdl {
namespace {

using engine::Color;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Icons and props as Noto Color Emoji pictures; keys are lower case.
const std::map<std::string, std::string, std::less<>>& EmojiTable() {
  static const std::map<std::string, std::string, std::less<>> table{
      // Equipment kinds, by their upgrade names and their own words.
      {"camera", "📷"}, {"light", "💡"}, {"stand", "🎙️"}, {"home", "🏠"}, {"tv", "📺"}, {"computer", "💻"},
      {"clotheshouse", "👕"}, {"watches", "⌚"}, {"glasses", "👓"}, {"charisma", "😎"}, {"humor", "😂"},
      {"intelligence", "🧠"}, {"weapon", "🪓"}, {"faceandhat", "🤠"}, {"beardandhat", "🤠"}, {"hut", "🛖"},
      {"chair", "🪑"}, {"fireplace", "🔥"}, {"clothesforest", "🧥"}, {"anabolics", "💊"}, {"equipment", "🏋️"},
      {"gymbg", "🪞"}, {"clothesgym", "💪"}, {"shoegym", "👟"}, {"stuffgym", "🎽"}, {"minecrafthelmet", "⛑️"},
      {"minecraftweapon", "⛏️"}, {"minecraftclothes", "🦺"}, {"minecrafthouse", "🏡"}, {"minecraftenvir", "🌳"},
      {"minecraftpig", "🐖"}, {"pig", "🐷"}, {"piggy", "🐷"}, {"piggybank", "🐷"}, {"microphone", "🎤"},
      {"mic", "🎤"}, {"headphones", "🎧"}, {"laptop", "💻"}, {"desktop", "🖥️"}, {"phone", "📱"},
      {"keyboard", "⌨️"}, {"plant", "🪴"}, {"sofa", "🛋️"}, {"bed", "🛏️"}, {"lamp", "💡"}, {"book", "📚"},
      {"guitar", "🎸"}, {"gamepad", "🎮"}, {"tree", "🌲"}, {"tent", "⛺"}, {"fire", "🔥"}, {"campfire", "🔥"},
      {"mushroom", "🍄"}, {"axe", "🪓"}, {"dumbbell", "🏋️"}, {"bike", "🚲"}, {"boxing", "🥊"}, {"ball", "⚽"},
      {"pickaxe", "⛏️"}, {"sword", "🗡️"}, {"block", "🧱"}, {"diamond", "💎"}, {"video", "📹"}, {"movie", "🎥"},
      // Interface icons.
      {"energy", "⚡"}, {"tap", "👆"}, {"hand", "👆"}, {"pointer", "👆"}, {"passive", "⏳"}, {"boost", "🚀"},
      {"disco", "🪩"}, {"gift", "🎁"}, {"lock", "🔒"}, {"unlock", "🔓"}, {"star", "⭐"}, {"clock", "⏰"},
      {"timer", "⏱️"}, {"shop", "🛒"}, {"cart", "🛒"}, {"settings", "⚙️"}, {"gear", "⚙️"}, {"sound", "🔊"},
      {"mute", "🔇"}, {"music", "🎵"}, {"vibration", "📳"}, {"haptics", "📳"}, {"ad", "🎬"}, {"play", "▶️"},
      {"rocket", "🚀"}, {"crown", "👑"}, {"chest", "🧰"}, {"money", "💰"}, {"moneybag", "💰"},
      {"coins", "🪙"}, {"heart", "❤️"}, {"bell", "🔔"}, {"map", "🗺️"}, {"forest", "🌲"}, {"house", "🏠"},
      {"gym", "🏋️"}, {"minecraft", "⛏️"}, {"quest", "📜"}, {"quests", "📜"}, {"tasks", "📋"}, {"check", "✅"},
      {"close", "❌"}, {"info", "ℹ️"}, {"like", "👍"}, {"subscriber", "👤"}, {"subscribers", "👥"},
      {"link", "🔗"}, {"channel", "📡"}, {"calendar", "📅"}, {"muscle", "💪"}, {"sparkles", "✨"},
      {"trophy", "🏆"}, {"medal", "🏅"}, {"privacy", "🛡️"}, {"shield", "🛡️"}, {"language", "🌐"},
      {"notification", "🔔"}, {"fist", "✊"}, {"smile", "😀"}, {"cool", "😎"},
  };
  return table;
}

bool StartsWithEmoji(std::string_view name) {
  if (name.empty() || static_cast<unsigned char>(name[0]) < 0xC0) return false;
  std::size_t i = 0;
  char32_t cp = NextCodePoint(name, i);
  return cp >= 0x2190;
}

bool SafeRelative(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// A quiet panel for names without art: visible, tintable, and plainly not finished art.
void Placeholder(Raster& r, const ArtRequest& q) {
  float w = static_cast<float>(q.width), h = static_cast<float>(q.height);
  float radius = std::min(w, h) * 0.15f;
  r.FillRoundedRect(0, 0, w, h, radius, Paint::Solid(Color::Gray(0.86f)));
  r.StrokeRoundedRect(1, 1, w - 2, h - 2, radius, std::max(1.0f, std::min(w, h) * 0.04f),
                      Paint::Solid(Color::Gray(0.6f)));
}

}  // namespace

ArtName ParseArtName(std::string_view name) {
  ArtName out;
  std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) {
    out.item = Lower(name);
    return out;
  }
  out.kind = Lower(name.substr(0, slash));
  std::string_view rest = name.substr(slash + 1);
  if (std::size_t last = rest.rfind('/'); last != std::string_view::npos) {
    std::string_view tail = rest.substr(last + 1);
    int stage = 0;
    auto [p, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), stage);
    if (ec == std::errc() && p == tail.data() + tail.size() && stage >= 0) {
      out.stage = stage;
      rest = rest.substr(0, last);
    }
  }
  out.item = out.kind == "emoji" ? std::string(rest) : Lower(rest);
  return out;
}

ArtBook::ArtBook(FontLibrary& fonts, std::filesystem::path overrideDir)
    : fonts_(fonts), overrideDir_(std::move(overrideDir)) {
  art::AddUiArt(drawn_);
  art::AddItemArt(drawn_);
  art::AddBackgroundArt(drawn_);
}

std::string ArtBook::EmojiFor(std::string_view name) const {
  if (StartsWithEmoji(name)) return std::string(name);
  ArtName n = ParseArtName(name);
  if (n.kind == "emoji") return n.item;
  if (n.kind != "icon" && n.kind != "prop" && !n.kind.empty()) return {};
  std::string item = n.item;
  // Icon fields of the designer data end in "Icon" (CameraIcon); the picture is the kind's.
  if (item.size() > 4 && item.ends_with("icon")) item.resize(item.size() - 4);
  if (auto it = EmojiTable().find(item); it != EmojiTable().end()) return it->second;
  return {};
}

bool ArtBook::Knows(std::string_view name) const {
  if (!EmojiFor(name).empty()) return true;
  ArtName n = ParseArtName(name);
  if (n.kind == "hero" || (n.kind.empty() && n.item == "hero")) return true;
  return drawn_.find(n.kind + "/" + n.item) != drawn_.end();
}

std::optional<float> ArtBook::Aspect(std::string_view name) const {
  if (!EmojiFor(name).empty()) return 1.0f;
  ArtName n = ParseArtName(name);
  if (n.kind == "currency" || n.kind == "fx" || n.kind == "map") return 1.0f;
  if (n.kind == "hero" || n.item == "hero") return 0.62f;
  return std::nullopt;
}

bool ArtBook::LoadOverride(std::string_view name, const ArtRequest& q, RgbaImage& out) {
  if (overrideDir_.empty() || !SafeRelative(name)) return false;
  auto it = overrides_.find(name);
  if (it == overrides_.end()) {
    RgbaImage image;
    std::error_code ec;
    std::filesystem::path file = overrideDir_ / (std::string(name) + ".png");
    if (std::filesystem::is_regular_file(file, ec)) {
      std::string error;
      if (!ReadPng(file, image, &error)) engine::log::Warning("sprite " + file.string() + ": " + error);
    }
    it = overrides_.emplace(std::string(name), std::move(image)).first;
  }
  if (it->second.width == 0) return false;
  out = Resample(it->second, q.width, q.height);
  return true;
}

void ArtBook::DrawEmoji(Raster& r, const std::string& glyph, const ArtRequest& q, bool prop) {
  float w = static_cast<float>(q.width), h = static_cast<float>(q.height);
  float side = std::min(w, h);
  if (prop) {
    // Props stand on a soft shadow; later stages glow in bronze, silver, gold and diamond.
    r.FillEllipse(w * 0.5f, h * 0.5f + side * 0.42f, side * 0.36f, side * 0.07f,
                  Paint::Radial(Color{0, 0, 0, 0.35f}, Color{0, 0, 0, 0}, w * 0.5f, h * 0.5f + side * 0.42f, side * 0.36f));
    if (q.stage > 1) {
      static const Color kGlow[] = {art::Rgb(214, 140, 70), art::Rgb(200, 210, 225), art::Rgb(255, 210, 60),
                                    art::Rgb(120, 230, 255)};
      Color g = kGlow[std::min(q.stage - 2, 3)];
      r.FillCircle(w * 0.5f, h * 0.5f, side * 0.5f, Paint::Radial(g.WithAlpha(0.75f), g.WithAlpha(0.0f), w * 0.5f, h * 0.5f, side * 0.5f));
    }
  }
  const RgbaImage* image = fonts_.EmojiImage(glyph);
  if (!image) {
    r.FillCircle(w * 0.5f, h * 0.5f, side * 0.4f, Paint::Solid(Color::Gray(0.8f)));
    return;
  }
  float box = side * (prop ? 0.82f : 0.96f);
  float scale = box / static_cast<float>(std::max(image->width, image->height));
  float dw = image->width * scale, dh = image->height * scale;
  r.Draw(*image, (w - dw) * 0.5f, (h - dh) * 0.5f - (prop ? side * 0.04f : 0.0f), dw, dh);
}

RgbaImage ArtBook::Bake(std::string_view name, const ArtRequest& request) {
  RgbaImage out;
  ArtRequest q = request;
  q.width = std::clamp(q.width, 1, 8192);
  q.height = std::clamp(q.height, 1, 8192);
  if (LoadOverride(name, q, out)) return out;
  out.width = q.width;
  out.height = q.height;
  out.pixels.assign(static_cast<std::size_t>(q.width) * q.height * 4, 0);
  Raster raster(out);
  ArtName n = ParseArtName(name);
  if (q.stage == 0) q.stage = n.stage;
  if (std::string glyph = EmojiFor(name); !glyph.empty() && (fonts_.hasEmoji() || n.kind != "emoji")) {
    DrawEmoji(raster, glyph, q, n.kind == "prop");
    return out;
  }
  if (n.kind == "hero" || (n.kind.empty() && n.item == "hero")) {
    if (n.kind == "hero" && q.stage == 0) std::from_chars(n.item.data(), n.item.data() + n.item.size(), q.stage);
    art::DrawHero(raster, q);
    return out;
  }
  if (auto it = drawn_.find(n.kind + "/" + n.item); it != drawn_.end()) {
    it->second(raster, q);
    return out;
  }
  if (missing_.insert(std::string(name)).second) {
    engine::log::Warning("no art for sprite '" + std::string(name) + "'; drawn as a plain panel");
  }
  Placeholder(raster, q);
  return out;
}

}  // namespace backends::sdl
