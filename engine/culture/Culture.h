#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local wall-clock date and time, with no zone attached: what the device's clock face shows.
using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The device's number and date conventions and its language.
class Culture {
 public:
  virtual ~Culture() = default;

  // BCP 47 name, as "uk-UA".
  virtual const std::string& Name() const = 0;
  // ISO 639 code of the language, as "uk".
  virtual const std::string& LanguageCode() const = 0;
  // Numbers are written with this separator and never with group separators.
  virtual const std::string& DecimalSeparator() const = 0;
  // The general date-and-time form: short date followed by the time with seconds.
  virtual std::string FormatGeneralDateTime(LocalDateTime when) const = 0;
  // Reads the general form of this culture; nothing when the whole text does not read.
  virtual std::optional<LocalDateTime> ParseGeneralDateTime(std::string_view text) const = 0;
};

// The culture in force. Until one is installed it is en-US.
Culture& culture();
void SetCulture(std::unique_ptr<Culture> culture);
// Back to en-US.
void ResetCulture();

// A culture from ICU's data for a BCP 47 name ("pt-BR") or a POSIX one ("pt_BR"); en-US when ICU does
// not know the name at all.
std::unique_ptr<Culture> CreateCulture(std::string_view name);

// Installs a culture for the life of the scope and restores the previous one (tests, tools).
class ScopedCulture {
 public:
  explicit ScopedCulture(std::string_view name);
  explicit ScopedCulture(std::unique_ptr<Culture> culture);
  ~ScopedCulture();
  ScopedCulture(const ScopedCulture&) = delete;
  ScopedCulture& operator=(const ScopedCulture&) = delete;

 private:
  std::unique_ptr<Culture> previous_;
};

}  // namespace engine
