/*
 * Checks how the culture is chosen at startup: from a command-line flag if one names it, otherwise
 * from the locale variables of the environment. The fixture clears those variables first, so the
 * results do not depend on the machine that runs the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/culture/Culture.h"
#include "engine/culture/CultureSetup.h"

namespace {

// The encoding and modifier after a dot or at sign are dropped and the underscore becomes a
// hyphen; C and POSIX name no culture.
TEST(CultureSetup, PosixLocaleNamesBecomeCultureNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"uk_UA.UTF-8", "uk-UA"}, {"ru_RU@euro", "ru-RU"}, {"pt_BR.ISO-8859-1", "pt-BR"}, {"es", "es"},
      {"de_DE.UTF-8@euro", "de-DE"}, {"C", ""}, {"POSIX", ""}, {"C.UTF-8", ""}, {"", ""},
  };
  for (const auto& [posix, name] : cases) EXPECT_EQ(engine::CultureNameFromPosixLocale(posix), name) << posix;
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* old = std::getenv(v);
      // Copies the text, because the pointer from getenv may not outlive a later setenv. Entries
      // follow the order of kVariables, and TearDown pairs them by index.
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
    // The culture is shared by the whole process, so it is reset for the tests that follow.
    engine::ResetCulture();
  }
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheFirstSetVariableNamesTheDeviceCulture) {
  EXPECT_EQ(engine::DeviceCultureName(), "en-US");
  setenv("LANG", "es_ES.UTF-8", 1);
  EXPECT_EQ(engine::DeviceCultureName(), "es-ES");
  setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  EXPECT_EQ(engine::DeviceCultureName(), "ru-RU");
  setenv("LC_ALL", "uk_UA.UTF-8", 1);
  EXPECT_EQ(engine::DeviceCultureName(), "uk-UA");
  // C counts as set: it ends the search and gives the default, although the two other variables
  // name cultures. An empty value, below, counts as unset, and the search moves on to LC_MESSAGES.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(engine::DeviceCultureName(), "en-US");
  setenv("LC_ALL", "", 1);
  EXPECT_EQ(engine::DeviceCultureName(), "ru-RU");
}

TEST_F(LocaleEnvironment, TheFlagOverridesTheDevice) {
  setenv("LANG", "es_ES.UTF-8", 1);
  EXPECT_EQ(engine::SetupCulture(std::nullopt), "es-ES");
  EXPECT_EQ(engine::culture().LanguageCode(), "es");

  EXPECT_EQ(engine::SetupCulture("uk-UA"), "uk-UA");
  EXPECT_EQ(engine::culture().DecimalSeparator(), ",");

  EXPECT_EQ(engine::SetupCulture("en_US"), "en-US");
  EXPECT_EQ(engine::culture().DecimalSeparator(), ".");

  // An empty flag value is no flag.
  EXPECT_EQ(engine::SetupCulture(""), "es-ES");
  // An unknown flag value still beats the device: the result is the en-US fallback, not the es-ES
  // of LANG.
  EXPECT_EQ(engine::SetupCulture("xx-YY"), "en-US");
}

TEST(CultureSetup, FlagValues) {
  const char* spaced[] = {"torbek", "--culture", "pt-BR"};
  EXPECT_EQ(engine::CultureFlagValue(3, spaced), "pt-BR");
  const char* joined[] = {"torbek", "--dt", "0.1", "--culture=ru-RU"};
  EXPECT_EQ(engine::CultureFlagValue(4, joined), "ru-RU");
  const char* dangling[] = {"torbek", "--culture"};
  EXPECT_EQ(engine::CultureFlagValue(2, dangling), std::nullopt);
  // A longer flag that merely begins with the same letters is not a match.
  const char* other[] = {"torbek", "--cultures", "x"};
  EXPECT_EQ(engine::CultureFlagValue(3, other), std::nullopt);
}

}  // namespace
