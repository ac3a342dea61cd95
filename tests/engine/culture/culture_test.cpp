/*
 * Checks number, language and date behaviour per culture, and the conversions of local time that
 * go with it. Dates are tested in two forms: a general one that varies by culture and must also
 * read older spellings, and a fixed ISO one. Cultures made with CreateCulture are independent
 * objects, while ResetCulture and ScopedCulture act on the one that engine::culture() returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/culture/LocalTime.h"

namespace {

using engine::CreateCulture;
using engine::MakeLocalDateTime;

// The expected name is separate from the requested one because names are normalised: pt_PT comes
// back as pt-PT.
struct CultureFacts {
  const char* name;
  const char* expectedName;
  const char* language;
  const char* separator;
};

TEST(Culture, NumbersAndLanguageComeFromTheCulture) {
  const CultureFacts cases[] = {
      {"en-US", "en-US", "en", "."}, {"ru-RU", "ru-RU", "ru", ","}, {"uk-UA", "uk-UA", "uk", ","},
      {"es-ES", "es-ES", "es", ","}, {"pt-BR", "pt-BR", "pt", ","}, {"pt_PT", "pt-PT", "pt", ","},
      {"de-DE", "de-DE", "de", ","}, {"ja-JP", "ja-JP", "ja", "."}, {"uk", "uk", "uk", ","},
  };
  for (const auto& c : cases) {
    auto culture = CreateCulture(c.name);
    EXPECT_EQ(culture->Name(), c.expectedName) << c.name;
    EXPECT_EQ(culture->LanguageCode(), c.language) << c.name;
    EXPECT_EQ(culture->DecimalSeparator(), c.separator) << c.name;
  }
}

TEST(Culture, AnUnknownNameFallsBackToEnglishWithAWarning) {
  engine::CapturingLogSink logs;
  auto culture = CreateCulture("xx-YY");
  EXPECT_EQ(culture->Name(), "en-US");
  EXPECT_EQ(culture->LanguageCode(), "en");
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "xx-YY"));
}

TEST(Culture, TheDefaultIsEnglishAndAScopeRestoresThePreviousCulture) {
  engine::ResetCulture();
  EXPECT_EQ(engine::culture().Name(), "en-US");
  {
    // Scopes nest and undo in reverse order: leaving the inner one brings back uk-UA, and leaving
    // this one brings back the en-US set by the reset.
    engine::ScopedCulture ukrainian("uk-UA");
    EXPECT_EQ(engine::culture().DecimalSeparator(), ",");
    {
      engine::ScopedCulture spanish("es-ES");
      EXPECT_EQ(engine::culture().LanguageCode(), "es");
    }
    EXPECT_EQ(engine::culture().LanguageCode(), "uk");
  }
  EXPECT_EQ(engine::culture().Name(), "en-US");
}

TEST(Culture, TheGeneralFormOfEveryCultureReadsBackWhatItWrote) {
  const char* cultures[] = {"en-US", "ru-RU", "uk-UA", "es-ES", "pt-BR", "pt-PT", "de-DE", "fr-FR",
                            "ja-JP", "ko-KR", "bg-BG", "ar-EG", "th-TH", "hi-IN", "tr-TR", "pl-PL"};
  // Hours 22, 0 and 12 cover the afternoon, midnight and noon, where a twelve-hour clock is easily
  // misread. 1 May would expose a swapped day and month, since 5 January is a date too. None has
  // milliseconds, because the general form stops at seconds.
  const engine::LocalDateTime moments[] = {MakeLocalDateTime(2024, 5, 1, 22, 3, 4),
                                           MakeLocalDateTime(1999, 12, 31, 0, 0, 59),
                                           MakeLocalDateTime(2031, 1, 9, 12, 30, 0)};
  for (const char* name : cultures) {
    auto culture = CreateCulture(name);
    for (auto moment : moments) {
      std::string text = culture->FormatGeneralDateTime(moment);
      EXPECT_EQ(culture->ParseGeneralDateTime(text), moment) << name << ": " << text;
    }
  }
}

TEST(Culture, TheGeneralFormHasTheFullYearAndTheSeconds) {
  auto moment = MakeLocalDateTime(2024, 5, 1, 22, 3, 4);
  for (const char* name : {"en-US", "ru-RU", "uk-UA", "es-ES", "pt-BR", "pt-PT"}) {
    std::string text = CreateCulture(name)->FormatGeneralDateTime(moment);
    EXPECT_NE(text.find("2024"), std::string::npos) << name << ": " << text;
    // The hour is left out of the search because it is written as 10 or 22 depending on the
    // culture.
    EXPECT_NE(text.find(":03:04"), std::string::npos) << name << ": " << text;
  }
}

// An expected value of nullopt marks text that must be rejected rather than read in part.
struct StoredForm {
  const char* culture;
  const char* text;
  std::optional<engine::LocalDateTime> expected;
};

TEST(Culture, FormsStoredByEarlierVersionsStillRead) {
  // 22:00:05 is 10:00:05 PM in the en-US rows. Those put the month first, 5/1, while the other
  // cultures put the day first, which is why 13/1 fails for en-US: there is no month 13.
  const auto may1 = MakeLocalDateTime(2024, 5, 1, 22, 0, 5);
  const StoredForm cases[] = {
      // The earlier platform's forms: full year, no comma.
      {"en-US", "5/1/2024 10:00:05 PM", may1},
      {"ru-RU", "01.05.2024 22:00:05", may1},
      {"uk-UA", "01.05.2024 22:00:05", may1},
      {"es-ES", "01/05/2024 22:00:05", may1},
      {"es-ES", "1/5/2024 22:00:05", may1},
      {"pt-BR", "01/05/2024 22:00:05", may1},
      {"pt-PT", "01/05/2024 22:00:05", may1},
      // ICU's own forms, with the narrow space before the day period and with a plain one.
      {"en-US", "5/1/24, 10:00:05\u202fPM", may1},
      {"en-US", "5/1/24, 10:00:05 PM", may1},
      {"uk-UA", "01.05.24, 22:00:05", may1},
      {"es-ES", "1/5/24, 22:00:05", may1},
      // Surrounding blanks are not part of the stamp.
      {"ru-RU", "  01.05.2024 22:00:05\r", may1},
      // What does not read.
      {"ru-RU", "", std::nullopt},
      {"ru-RU", "yesterday", std::nullopt},
      {"ru-RU", "32.05.2024 22:00:05", std::nullopt},
      {"ru-RU", "01.05.2024 22:00:05 extra", std::nullopt},
      {"ru-RU", "01.05.2024", std::nullopt},
      {"en-US", "13/1/2024 10:00:05 PM", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreateCulture(c.culture)->ParseGeneralDateTime(c.text), c.expected) << c.culture << ": " << c.text;
  }
}

TEST(LocalTime, IsoTextIsWholeSecondsAndReadsBack) {
  // The 654 milliseconds are dropped on writing but accepted on reading. Digits past the third are
  // cut off, so .6543 also gives 654.
  auto moment = MakeLocalDateTime(2024, 5, 1, 9, 8, 7, 654);
  EXPECT_EQ(engine::FormatIsoLocal(moment), "2024-05-01T09:08:07");
  EXPECT_EQ(engine::ParseIsoLocal("2024-05-01T09:08:07"), MakeLocalDateTime(2024, 5, 1, 9, 8, 7));
  EXPECT_EQ(engine::ParseIsoLocal("2024-05-01T09:08:07.654"), moment);
  EXPECT_EQ(engine::ParseIsoLocal("2024-05-01T09:08:07.6543"), moment);
  EXPECT_EQ(engine::ParseIsoLocal("2024-02-29T23:59:59"), MakeLocalDateTime(2024, 2, 29, 23, 59, 59));
  // Each entry breaks one rule: a missing time, a blank for the T, a day the month lacks (2023 is
  // no leap year), an hour or minute out of range, a point without digits, a zone suffix, an
  // unpadded month, another date order.
  for (const char* bad : {"", "2024-05-01", "2024-05-01 09:08:07", "2024-02-30T10:00:00", "2023-02-29T10:00:00",
                          "2024-05-01T24:00:00", "2024-05-01T09:60:00", "2024-05-01T09:08:07.", "2024-05-01T09:08:07Z",
                          "2024-5-01T09:08:07", "01.05.2024 09:08:07"}) {
    EXPECT_FALSE(engine::ParseIsoLocal(bad).has_value()) << bad;
  }
}

TEST(LocalTime, LocalAndSystemTimeConvertBothWays) {
  using namespace std::chrono;
  for (long long seconds : {0LL, 1714557600LL, 1711846800LL, 1729990800LL}) {
    system_clock::time_point at{std::chrono::seconds(seconds)};
    // The expected value is the instant itself, so no local hour, which would depend on the
    // machine's time zone, is written into the test.
    EXPECT_EQ(engine::FromLocalDateTime(engine::ToLocalDateTime(at)), at) << seconds;
  }
}

}  // namespace
