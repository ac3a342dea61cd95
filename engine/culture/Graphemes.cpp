#include "engine/culture/Graphemes.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

namespace engine {

std::vector<std::size_t> GraphemeEnds(std::string_view utf8) {
  std::vector<std::size_t> ends;
  if (utf8.empty()) return ends;
  UErrorCode status = U_ZERO_ERROR;
  // Indices of a UText over UTF-8 are byte offsets, so no conversion back is needed.
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_SUCCESS(status) && characters) {
    characters->setText(text, status);
    if (U_SUCCESS(status)) {
      for (int32_t end = characters->next(); end != icu::BreakIterator::DONE; end = characters->next()) {
        ends.push_back(static_cast<std::size_t>(end));
      }
    }
  }
  utext_close(text);
  // Without ICU's rules the text still types out whole, in one step.
  if (ends.empty() || ends.back() != utf8.size()) ends = {utf8.size()};
  return ends;
}

}  // namespace engine
