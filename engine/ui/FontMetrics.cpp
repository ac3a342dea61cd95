/*
 * Measures text and wraps it greedily into lines. WrapText cuts the text at newlines and feeds
 * each piece to a LineBreaker, which adds words to the current line until the measurer says it is
 * too wide. One measurer is shared by the whole program and can be replaced.
 */
#include "engine/ui/FontMetrics.h"

namespace engine::ui {

namespace {

std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    // Continuation bytes look like 10xxxxxx; counting the others counts characters, so a two-byte
    // letter adds one.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Byte length of the UTF-8 sequence that starts at `i`.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
  return j - i;
}

std::shared_ptr<const FontMetrics>& Installed() {
  static std::shared_ptr<const FontMetrics> metrics = std::make_shared<ApproximateFontMetrics>();
  return metrics;
}

// Keeps references to the font name and the measurer, so both must outlive it.
class LineBreaker {
 public:
  LineBreaker(const std::string& font, float size, float width, const FontMetrics& m)
      : font_(font), size_(size), width_(width), m_(m) {}

  void Paragraph(std::string_view text) {
    line_.clear();
    std::size_t start = 0;
    // The bound includes text.size() so that a trailing space still yields a last, empty word.
    while (start <= text.size()) {
      std::size_t space = text.find(' ', start);
      std::string_view word = text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
      AddWord(word);
      if (space == std::string_view::npos) break;
      start = space + 1;
    }
    // Pushed even when empty, so a blank line survives: "a\n\nb" gives three lines.
    lines_.push_back(line_);
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  bool Fits(std::string_view s) const { return width_ <= 0.0f || m_.TextWidth(font_, size_, s) <= width_; }

  void AddWord(std::string_view word) {
    // An empty line takes no joining space, so leading spaces vanish, while doubled spaces inside
    // a line are kept.
    std::string candidate = line_.empty() ? std::string(word) : line_ + " " + std::string(word);
    if (Fits(candidate)) {
      line_ = std::move(candidate);
      return;
    }
    if (!line_.empty()) {
      lines_.push_back(line_);
      line_.clear();
    }
    if (Fits(word)) {
      line_ = std::string(word);
      return;
    }
    // A word wider than the line: as many characters per line as fit, at least one.
    for (std::size_t i = 0; i < word.size();) {
      std::size_t len = SequenceLength(word, i);
      std::string next = line_ + std::string(word.substr(i, len));
      // An empty line accepts its character even when too wide; otherwise the loop would never
      // advance. At 11 units per character and width 50, "abcdefghij" becomes "abcd", "efgh",
      // "ij".
      if (!line_.empty() && !Fits(next)) {
        lines_.push_back(line_);
        line_.clear();
        // The index has not moved, so the same character is tried again on the fresh line.
        continue;
      }
      line_ = std::move(next);
      i += len;
    }
  }

  const std::string& font_;
  float size_;
  float width_;
  const FontMetrics& m_;
  std::string line_;
  std::vector<std::string> lines_;
};

}  // namespace

float ApproximateFontMetrics::LineHeight(const std::string&, float size) const { return 1.2f * size; }

float ApproximateFontMetrics::TextWidth(const std::string&, float size, std::string_view text) const {
  return 0.55f * size * static_cast<float>(CodePoints(text));
}

const FontMetrics& fontMetrics() { return *Installed(); }

void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
  // The holder is never left null, because fontMetrics() dereferences it unchecked. A reference
  // obtained from there should not be kept across this call.
  Installed() = metrics ? std::move(metrics) : std::make_shared<ApproximateFontMetrics>();
}

std::vector<std::string> WrapText(std::string_view text, const std::string& font, float size, float width,
                                  const FontMetrics& metrics) {
  if (text.empty()) return {};
  LineBreaker breaker(font, size, width, metrics);
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    breaker.Paragraph(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return breaker.Take();
}

}  // namespace engine::ui
