#include "game/core/format/DateStamp.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/PrefStore.h"
#include "engine/core/Services.h"
#include "engine/culture/LocalTime.h"

namespace kestrune {
namespace {

// The cultures of the game's languages, built once (a culture's date forms are costly to make).
const std::array<std::unique_ptr<engine::Culture>, 6>& GameCultures() {
  static const std::array<std::unique_ptr<engine::Culture>, 6> cultures{
      engine::CreateCulture("ru-RU"), engine::CreateCulture("en-US"), engine::CreateCulture("uk-UA"),
      engine::CreateCulture("es-ES"), engine::CreateCulture("pt-BR"), engine::CreateCulture("pt-PT")};
  return cultures;
}

}  // namespace

void WriteDateStamp() {
  engine::LocalDateTime now = engine::LocalNow();
  if (auto stamp = ReadDateStamp(); stamp && *stamp > now) now = *stamp;
  engine::services().prefs().SetString(kDateStampKey, engine::FormatIsoLocal(now));
}

std::optional<engine::LocalDateTime> ParseDateStamp(std::string_view text) {
  if (auto iso = engine::ParseIsoLocal(text)) return iso;
  // The device's own culture first: where two cultures read a text differently (1/5 or 5/1), the
  // stamp most likely came from the device as it is.
  if (auto general = engine::culture().ParseGeneralDateTime(text)) return general;
  for (const auto& culture : GameCultures()) {
    if (auto general = culture->ParseGeneralDateTime(text)) return general;
  }
  return std::nullopt;
}

std::optional<engine::LocalDateTime> ReadDateStamp() {
  auto entry = engine::services().prefs().Get(kDateStampKey);
  if (!entry) return std::nullopt;
  const auto* text = std::get_if<std::string>(&*entry);
  if (text == nullptr) return std::nullopt;
  return ParseDateStamp(*text);
}

std::optional<long long> SecondsSinceDateStamp() {
  auto stamp = ReadDateStamp();
  if (!stamp) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::seconds>(engine::LocalNow() - *stamp).count();
}

}  // namespace kestrune
