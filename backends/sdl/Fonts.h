#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "backends/sdl/PngFile.h"

typedef struct _TTF_Font TTF_Font;

namespace backends::sdl {

enum class Face { Sans, SansBold, Mono };

// What a Text's font id asks for. Ids with "Outline" in them (the outlined variant the localization
// hands out) are drawn with an outline; "Regular"/"Book" ids use the lighter face, "Mono" the fixed one.
struct FontStyle {
  Face face = Face::SansBold;
  bool outlined = false;
};
FontStyle StyleForFont(std::string_view fontId);

// A stretch of one line drawn with one font: text glyphs, or colour emoji.
struct TextRun {
  std::string text;
  bool emoji = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The DejaVu faces and Noto Color Emoji, opened on first use and kept for the program's life.
// Main thread only.
class FontLibrary {
 public:
  // The emoji font is a bitmap font with one size; its glyphs are this many pixels per em.
  static constexpr int kEmojiPixelsPerEm = 109;
  // Fonts kept open at once; a font pointer stays valid until this many other sizes were asked for.
  static constexpr std::size_t kOpenFonts = 48;

  static FontLibrary& Shared();
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A face at a pixel size with an outline of `outline` pixels; nullptr when the face is missing.
  // Unhinted fonts measure proportionally at every size (layout); hinted ones draw crisper.
  TTF_Font* Font(Face face, int pixelSize, int outline = 0, bool hinted = true);
  TTF_Font* EmojiFont();
  bool hasText();
  bool hasEmoji() { return EmojiFont() != nullptr; }

  // Splits a line into text and emoji runs: emoji go to the colour font with their modifiers and joiners.
  std::vector<TextRun> SplitRuns(std::string_view line, Face face);
  // The run drawn in colour at the emoji font's size (about 128 px high), cached; nullptr if not drawable.
  const RgbaImage* EmojiImage(const std::string& run);

 private:
  using Key = std::tuple<Face, int, int, bool>;
  struct Open {
    TTF_Font* font = nullptr;
    std::list<Key>::iterator use;
  };
  bool IsEmojiStart(char32_t cp, char32_t next, TTF_Font* textFont);
  bool Ready();

  std::map<Face, std::string> files_;
  std::map<Key, Open> fonts_;
  std::list<Key> recent_;  // most recently used first
  TTF_Font* emoji_ = nullptr;
  bool emojiTried_ = false;
  bool ttfReady_ = false;
  bool ttfTried_ = false;
  std::map<std::string, std::unique_ptr<RgbaImage>> emojiImages_;
};

// The file of a face, or empty when none of the usual folders holds it. TORBEK_FONT_DIR is looked at first.
std::string FontFile(Face face);
std::string EmojiFontFile();

}  // namespace backends::sdl
