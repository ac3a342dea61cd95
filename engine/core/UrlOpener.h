#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address in the player's browser. Only http and https addresses are opened; anything
// else is refused and logged.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed to the browser.
  bool Open(std::string_view url);
  static bool IsAllowed(std::string_view url);

 protected:
  virtual bool Launch(const std::string& url) = 0;
};

// Remembers the addresses instead of opening them (headless runs and tests).
class RecordingUrlOpener final : public UrlOpener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
