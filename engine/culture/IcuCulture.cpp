#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Narrow and ordinary no-break spaces count as plain spaces, so texts written before ICU changed
// the space in front of "AM" still read, and a hand-written space reads too.
icu::UnicodeString PlainSpaces(icu::UnicodeString text) {
  text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x202F)), icu::UnicodeString(" "));
  text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x00A0)), icu::UnicodeString(" "));
  return text;
}

// A run of exactly two 'y' outside quotes becomes one, which writes the full year.
icu::UnicodeString WithFullYear(const icu::UnicodeString& pattern) {
  icu::UnicodeString out;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length();) {
    UChar c = pattern.charAt(i);
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u'y') {
      int32_t run = 0;
      while (i + run < pattern.length() && pattern.charAt(i + run) == u'y') ++run;
      out.append(run == 2 ? icu::UnicodeString(u"y") : icu::UnicodeString(run, u'y', run));
      i += run;
      continue;
    }
    out.append(c);
    ++i;
  }
  return out;
}

std::string DecimalSeparatorOf(const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(locale, status);
  std::string separator;
  if (U_SUCCESS(status)) separator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  if (separator.empty()) separator.push_back('.');
  return separator;
}

// The general form that the game's earlier platform wrote for the game's own cultures (short date,
// then long time), which differs from ICU's own form in year length and separators.
const std::map<std::string, std::string>& ClassicPatterns() {
  // Single letters read one or two digits alike.
  static const std::map<std::string, std::string> patterns{
      {"en-US", "M/d/y h:mm:ss a"}, {"ru-RU", "d.M.y H:mm:ss"}, {"uk-UA", "d.M.y H:mm:ss"},
      {"es-ES", "d/M/y H:mm:ss"},   {"pt-BR", "d/M/y H:mm:ss"}, {"pt-PT", "d/M/y H:mm:ss"},
  };
  return patterns;
}

class IcuCulture final : public Culture {
 public:
  explicit IcuCulture(const icu::Locale& locale) : locale_(locale) {
    UErrorCode status = U_ZERO_ERROR;
    name_ = locale_.toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || name_.empty()) name_ = "en-US";
    language_ = locale_.getLanguage();
    if (language_.empty()) language_ = "en";

    decimal_ = DecimalSeparatorOf(locale_);

    BuildDateForms();
  }

  const std::string& Name() const override { return name_; }
  const std::string& LanguageCode() const override { return language_; }
  const std::string& DecimalSeparator() const override { return decimal_; }

  std::string FormatGeneralDateTime(LocalDateTime when) const override {
    if (forms_.empty()) return {};
    icu::UnicodeString out;
    forms_.front()->format(static_cast<UDate>(when.time_since_epoch().count()), out);
    return ToUtf8(out);
  }

  std::optional<LocalDateTime> ParseGeneralDateTime(std::string_view text) const override {
    icu::UnicodeString input = PlainSpaces(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(),
                                                                                         static_cast<int32_t>(text.size()))));
    input.trim();
    if (input.isEmpty()) return std::nullopt;
    for (const auto& form : forms_) {
      icu::ParsePosition pos(0);
      UDate at = form->parse(input, pos);
      if (pos.getErrorIndex() < 0 && pos.getIndex() == input.length()) {
        return LocalDateTime(milliseconds(static_cast<long long>(at)));
      }
    }
    return std::nullopt;
  }

 private:
  // Forms are kept in GMT: a local wall time travels as if it were universal time, so no zone
  // rule (a summer-time gap) can move it.
  void AddForm(const icu::UnicodeString& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto form = std::make_unique<icu::SimpleDateFormat>(PlainSpaces(pattern), locale_, status);
    if (U_FAILURE(status)) return;
    form->setTimeZone(*icu::TimeZone::getGMT());
    form->setLenient(false);
    forms_.push_back(std::move(form));
  }

  void BuildDateForms() {
    std::unique_ptr<icu::DateFormat> native(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale_));
    icu::UnicodeString nativePattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(native.get())) simple->toPattern(nativePattern);
    if (!nativePattern.isEmpty()) {
      AddForm(WithFullYear(nativePattern));
      if (WithFullYear(nativePattern) != nativePattern) AddForm(nativePattern);
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale full = locale_;
    full.addLikelySubtags(status);
    std::string key = std::string(full.getLanguage()) + "-" + full.getCountry();
    if (auto it = ClassicPatterns().find(key); it != ClassicPatterns().end()) {
      AddForm(icu::UnicodeString::fromUTF8(it->second));
    }
  }

  icu::Locale locale_;
  std::string name_;
  std::string language_;
  std::string decimal_;
  std::vector<std::unique_ptr<icu::SimpleDateFormat>> forms_;
};

bool KnownLanguage(std::string_view language) {
  // The same list by name: the Locale array of it makes 800 locales, most of a start's culture set-up.
  for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i) {
    std::string_view id = uloc_getAvailable(i);
    if (language == id.substr(0, id.find('_'))) return true;
  }
  return false;
}

// Nothing when ICU has no data for the name's language.
std::optional<icu::Locale> LocaleFor(std::string_view name) {
  std::string tag(name);
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || locale.isBogus() || !KnownLanguage(locale.getLanguage())) return std::nullopt;
  return locale;
}

}  // namespace

std::unique_ptr<Culture> CreateCulture(std::string_view name) {
  std::optional<icu::Locale> locale = LocaleFor(name);
  if (!locale) {
    log::Warning("Unknown culture \"" + std::string(name) + "\", using en-US");
    locale = icu::Locale("en", "US");
  }
  return std::make_unique<IcuCulture>(*locale);
}

}  // namespace engine
