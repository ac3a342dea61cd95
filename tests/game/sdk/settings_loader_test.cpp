/*
 * Exercises loading of the settings JSON from disk: the shipped file, files that must be rejected,
 * and a readable file with a malformed service key. Each inline JSON text is written to a
 * temporary file and read back through LoadSettingsFile, and the result is judged by its error,
 * its list of malformed fields and its settings. A rejected file still yields usable default
 * settings, while a malformed key leaves the load successful and shows up only in the report.
 */
#include "game/sdk/SettingsLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/common/WorldFixture.h"

namespace {

using plumix_sdk::LoadSettingsFile;

class SettingsLoaderTest : public testing_support::WorldFixture {
 protected:
  plumix_sdk::SettingsLoadResult Load(const std::string& json) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it. Opening also truncates, so a later call in the same test
    // starts from an empty file.
    std::ofstream(file_) << json;
    return LoadSettingsFile(file_);
  }
  void TearDown() override {
    // Removing a file that does not exist is no error, which matters for a test that never calls
    // Load.
    std::filesystem::remove(file_);
    WorldFixture::TearDown();
  }
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's file.
  std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("torbek_plumix_settings_" + std::to_string(::getpid()) + ".json");
};

TEST_F(SettingsLoaderTest, TheShippedSettingsAreWholeAndWellFormed) {
  auto read = LoadSettingsFile(plumix_sdk::DefaultSettingsFile());
  ASSERT_TRUE(read.ok()) << read.error;
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(read.malformed.empty()) << read.malformed.front();
  auto& privacy = read.settings->PrivacyPolicySettings();
  for (const char* language : {"en", "ru", "ua", "es", "pt"}) {
    ASSERT_TRUE(privacy.localizedTexts.count(language)) << language;
    EXPECT_FALSE(privacy.localizedTexts.at(language).AcceptButton.empty());
  }
  EXPECT_TRUE(read.settings->AnalyticsSettings().IsAppMetricaEnabled());
  EXPECT_EQ(read.settings->LoggingSettings().ReleaseBuildLogLevel, plumix_sdk::LogLevel::Info);
}

TEST_F(SettingsLoaderTest, AnyFaultRejectsTheFileAndNamesTheField) {
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"cores": {}})", "cores"},
      {R"({"core": {"isAttEnabled": "yes"}})", "core.isAttEnabled"},
      {R"({"core": {"isAttEnabled": true, "extra": 1}})", "core.extra"},
      {R"({"core": {"serviceTimeoutSeconds": 0}})", "core.serviceTimeoutSeconds"},
      {R"({"logging": {"releaseBuildLogLevel": "Verbose"}})", "logging.releaseBuildLogLevel"},
      {R"({"privacyPolicy": {"texts": {"de": {}}}})", "privacyPolicy.texts.de"},
      {R"({"privacyPolicy": {"texts": {"en": {"header": ""}}}})", "privacyPolicy.texts.en.header"},
      {R"({"appMetrica": {"apiKey": 5}})", "appMetrica.apiKey"},
      {R"([1, 2])", ""},
  };
  for (const Case& c : cases) {
    auto read = Load(c.json);
    EXPECT_FALSE(read.ok()) << c.json;
    EXPECT_NE(read.error.find(c.field), std::string::npos) << read.error;
    // This has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(read.settings, nullptr);
    EXPECT_TRUE(read.settings->CoreSettings().IsPrivacyPolicyEnabled()) << "the defaults stand in";
  }
}

TEST_F(SettingsLoaderTest, MalformedKeysOfEnabledServicesAreReportedByNameNeverByValue) {
  auto read = Load(R"({"core": {"isPrivacyPolicyEnabled": false},
    "analytics": {"isAppMetricaEnabled": true, "isFacebookEnabled": false},
    "appMetrica": {"apiKey": "hunter2-secret"}, "facebook": {"appId": "also-secret"}})");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.malformed, (std::vector<std::string>{"appMetrica.apiKey"})) << "a disabled service's key is not checked";
  EXPECT_FALSE(plumix_sdk::ReportSettingsFaults(read));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "\"appMetrica.apiKey\" is malformed (expected a lower-case UUID)"));
  // Searching for a fragment of the key catches it even inside a longer message.
  for (const auto& entry : logs_.entries()) EXPECT_EQ(entry.text.find("hunter2"), std::string::npos) << entry.text;
}

}  // namespace
