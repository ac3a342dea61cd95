#pragma once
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
};

// The DejaVu faces and Noto Color Emoji, opened on first use and kept for the program's life.
// Main thread only.
class FontLibrary {
 public:
  // The emoji font is a bitmap font with one size; its glyphs are this many pixels per em.
  static constexpr int kEmojiPixelsPerEm = 109;

  static FontLibrary& Shared();
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A face at a pixel size with an outline of `outline` pixels; nullptr when the face is missing.
  // Unhinted fonts measure proportionally at every size (layout); hinted ones draw crisper.
  TTF_Font* Font(Face face, int pixelSize, int outline = 0, bool hinted = true);
  TTF_Font* EmojiFont();
  bool hasText() const;

  // Splits a line into text and emoji runs: emoji go to the colour font with their modifiers and joiners.
  std::vector<TextRun> SplitRuns(std::string_view line, Face face);
  // The run drawn in colour at the emoji font's size (height 128 px), cached; nullptr if not drawable.
  const RgbaImage* EmojiImage(const std::string& run);

 private:
  bool IsEmojiStart(char32_t cp, char32_t next, TTF_Font* textFont);

  std::map<std::tuple<Face, int, int, bool>, TTF_Font*> fonts_;
  TTF_Font* emoji_ = nullptr;
  bool emojiTried_ = false;
  bool ready_ = false;
  std::map<std::string, std::unique_ptr<RgbaImage>> emojiImages_;
};

}  // namespace backends::sdl
