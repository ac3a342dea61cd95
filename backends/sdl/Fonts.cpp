/*
 * Finds, opens and caches the fonts used for text and emoji, and splits lines into runs for one or
 * the other. FontLibrary starts SDL_ttf on first need and then opens a face for each combination
 * of size, outline and hinting, closing the least recently used one when too many are open.
 * SplitRuns asks the text font which symbols it has, so its result depends on the installed fonts.
 * EmojiImage turns an emoji run into a picture and keeps it by the run's text.
 */
#include "backends/sdl/Fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/SdlImage.h"
#include "backends/sdl/Utf8.h"
#include "engine/core/Log.h"

namespace backends::sdl {
namespace {

// Folders are the outer loop, so an earlier folder wins over an earlier name. The error_code
// overload makes an unreadable folder count as a miss instead of throwing.
std::string FindFile(const std::vector<std::string>& names, const std::vector<std::string>& folders) {
  std::vector<std::string> all;
  if (const char* dir = std::getenv("TORBEK_FONT_DIR"); dir && *dir) all.emplace_back(dir);
  all.insert(all.end(), folders.begin(), folders.end());
  for (const std::string& folder : all) {
    for (const std::string& name : names) {
      std::error_code ec;
      std::filesystem::path p = std::filesystem::path(folder) / name;
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  }
  return {};
}

const std::vector<std::string>& DejaVuFolders() {
  static const std::vector<std::string> folders{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                                "/usr/share/fonts/TTF", "/usr/local/share/fonts",
                                                "/usr/share/fonts/dejavu-sans-fonts"};
  return folders;
}

// Pictographs that have no text form worth using, so they always go to the colour font.
bool AlwaysEmoji(char32_t cp) {
  return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x1F1E6 && cp <= 0x1F1FF);
}

// Symbols that exist as text too; they become emoji when asked for (U+FE0F) or when the text font lacks them.
bool MaybeEmoji(char32_t cp) {
  return (cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x2300 && cp <= 0x23FF) || (cp >= 0x2460 && cp <= 0x27BF) ||
         (cp >= 0x2900 && cp <= 0x297F) || (cp >= 0x2B00 && cp <= 0x2BFF) || cp == 0x3030 || cp == 0x303D ||
         cp == 0x3297 || cp == 0x3299 || cp == 0x00A9 || cp == 0x00AE || cp == 0x203C || cp == 0x2049 ||
         cp == 0x2122 || cp == 0x2139;
}

// Code points that stay with the emoji before them: joiners, selectors, skin tones, tags, keycaps.
bool Continues(char32_t cp) {
  return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

}  // namespace

// Matches parts of the id, and the outline is independent of the face. Mono is tested first, so an
// id with both "Mono" and "Regular" gets the fixed face; an id with none of the words keeps the
// bold default.
FontStyle StyleForFont(std::string_view id) {
  FontStyle style;
  auto has = [&](std::string_view s) { return id.find(s) != std::string_view::npos; };
  style.outlined = has("Outline") || has("outline");
  if (has("Mono") || has("mono")) {
    style.face = Face::Mono;
  } else if (has("Regular") || has("Book") || has("regular") || has("Light")) {
    style.face = Face::Sans;
  }
  return style;
}

std::string FontFile(Face face) {
  switch (face) {
    case Face::Sans: return FindFile({"DejaVuSans.ttf"}, DejaVuFolders());
    case Face::SansBold: return FindFile({"DejaVuSans-Bold.ttf"}, DejaVuFolders());
    case Face::Mono: return FindFile({"DejaVuSansMono.ttf"}, DejaVuFolders());
  }
  return {};
}

std::string EmojiFontFile() {
  return FindFile({"NotoColorEmoji.ttf"}, {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto",
                                           "/usr/share/fonts/google-noto-emoji", "/usr/share/fonts/TTF",
                                           "/usr/local/share/fonts"});
}

FontLibrary& FontLibrary::Shared() {
  // Never destroyed: fonts may be asked for from static destructors of caches during exit.
  static FontLibrary* library = new FontLibrary();
  return *library;
}

FontLibrary::FontLibrary() = default;

// Fonts must be closed before TTF_Quit, which is called only if the start succeeded.
FontLibrary::~FontLibrary() {
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  if (emoji_) TTF_CloseFont(emoji_);
  if (ttfReady_) TTF_Quit();
}

// The start is tried once and its outcome kept, so a failure is logged a single time.
bool FontLibrary::Ready() {
  if (!ttfTried_) {
    ttfTried_ = true;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) engine::log::Warning(std::string("text cannot be drawn: ") + TTF_GetError());
  }
  return ttfReady_;
}

// Outline and hinting are settings of the opened font itself, so they belong to the key: sharing
// one font between two settings would change it for both users.
TTF_Font* FontLibrary::Font(Face face, int pixelSize, int outline, bool hinted) {
  if (!Ready() || pixelSize <= 0) return nullptr;
  Key key{face, pixelSize, outline, hinted};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    // splice moves the node to the front without invalidating the iterator stored in the cache
    // entry.
    recent_.splice(recent_.begin(), recent_, it->second.use);
    return it->second.font;
  }
  // An empty path is stored as well, so a missing face is searched for and reported only once.
  if (!files_.count(face)) {
    files_[face] = FontFile(face);
    if (files_[face].empty()) engine::log::Warning("the DejaVu fonts are missing; texts are not drawn");
  }
  if (files_[face].empty()) return nullptr;
  TTF_Font* font = TTF_OpenFont(files_[face].c_str(), pixelSize);
  if (!font) return nullptr;
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (!hinted) TTF_SetFontHinting(font, TTF_HINTING_NONE);
  // Room is made before the new font is entered, so the new one cannot be the one closed. The key
  // is copied first because pop_back destroys the list's own. Pointers handed out earlier for the
  // closed font are dead from here on.
  if (fonts_.size() >= kOpenFonts) {
    Key old = recent_.back();
    recent_.pop_back();
    TTF_CloseFont(fonts_[old].font);
    fonts_.erase(old);
  }
  recent_.push_front(key);
  fonts_[key] = Open{font, recent_.begin()};
  return font;
}

TTF_Font* FontLibrary::EmojiFont() {
  // The attempt is marked only once SDL_ttf is ready, so without it the emoji warning is not
  // logged.
  if (!emojiTried_ && Ready()) {
    emojiTried_ = true;
    std::string file = EmojiFontFile();
    if (!file.empty()) emoji_ = TTF_OpenFont(file.c_str(), kEmojiPixelsPerEm);
    if (!emoji_) engine::log::Warning("Noto Color Emoji is missing; icons are drawn as plain shapes");
  }
  return emoji_;
}

bool FontLibrary::hasText() { return Font(Face::SansBold, 16) != nullptr; }

// A selector after the symbol overrides the font check: U+2764 followed by U+FE0F is emoji,
// followed by U+FE0E it is text, and alone it is emoji only if the text font lacks it.
bool FontLibrary::IsEmojiStart(char32_t cp, char32_t next, TTF_Font* textFont) {
  if (AlwaysEmoji(cp)) return true;
  if (!MaybeEmoji(cp)) return false;
  if (next == 0xFE0F) return true;
  if (next == 0xFE0E) return false;
  return textFont && !TTF_GlyphIsProvided32(textFont, cp);
}

// Neighbouring text shares a run, but every emoji cluster gets its own, because EmojiImage draws
// and caches one run as one picture: a letter, two emoji and a letter give four runs. Without an
// emoji font everything stays text.
std::vector<TextRun> FontLibrary::SplitRuns(std::string_view line, Face face) {
  std::vector<char32_t> cps;
  // NextCodePoint moves i forward, which is why the loop has no step of its own.
  for (std::size_t i = 0; i < line.size();) cps.push_back(NextCodePoint(line, i));
  TTF_Font* textFont = Font(face, 32, 0, false);
  bool emojiFont = EmojiFont() != nullptr;
  std::vector<TextRun> runs;
  auto append = [&](char32_t cp, bool emoji) {
    if (runs.empty() || runs.back().emoji != emoji) runs.push_back({{}, emoji});
    AppendUtf8(runs.back().text, cp);
  };
  for (std::size_t k = 0; k < cps.size(); ++k) {
    char32_t next = k + 1 < cps.size() ? cps[k + 1] : 0;
    if (!emojiFont || !IsEmojiStart(cps[k], next, textFont)) {
      // Variation selectors have done their work by now and are dropped from text.
      if (cps[k] != 0xFE0E && cps[k] != 0xFE0F) append(cps[k], false);
      continue;
    }
    // One emoji cluster: the start, what continues it, and anything joined on with U+200D.
    if (!runs.empty() && runs.back().emoji) runs.push_back({{}, true});
    append(cps[k], true);
    // A flag is a pair of regional letters. The mark is cleared after the first follower, so four
    // letters in a row become two flags and not one cluster.
    bool regional = cps[k] >= 0x1F1E6 && cps[k] <= 0x1F1FF;
    while (k + 1 < cps.size()) {
      char32_t c = cps[k + 1];
      // Looks at the code point added last, so whatever follows a joiner is taken in, even if it
      // could not continue an emoji by itself.
      bool joined = cps[k] == 0x200D;
      bool flagPair = regional && c >= 0x1F1E6 && c <= 0x1F1FF;
      if (!Continues(c) && !joined && !flagPair) break;
      regional = false;
      append(c, true);
      ++k;
    }
  }
  return runs;
}

const RgbaImage* FontLibrary::EmojiImage(const std::string& run) {
  if (auto it = emojiImages_.find(run); it != emojiImages_.end()) return it->second.get();
  auto image = std::make_unique<RgbaImage>();
  if (TTF_Font* font = EmojiFont()) {
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), white)) {
      *image = ImageFromSurface(s);
      SDL_FreeSurface(s);
    }
  }
  RgbaImage* out = image->width > 0 ? image.get() : nullptr;
  emojiImages_[run] = std::move(image);
  return out;
}

}  // namespace backends::sdl
