#pragma once
#include <string>

namespace engine {

// The desktop's clipboard for text. The window installs the real one; headless runs and tests keep
// the text in memory.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empty when the clipboard holds no text.
  virtual std::string Text() const = 0;
  // False when the desktop refused the text.
  virtual bool SetText(const std::string& text) = 0;
};

class MemoryClipboard final : public Clipboard {
 public:
  std::string Text() const override { return text_; }
  bool SetText(const std::string& text) override {
    text_ = text;
    return true;
  }

 private:
  std::string text_;
};

}  // namespace engine
