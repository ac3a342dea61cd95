/*
 * Follows the SDK's start-up from the creation of its facade to the point where it counts as
 * initialized. The steps run one after another: consent, ATT, analytics, then advertising, and
 * each logs how long it took, which the tests read back from the log. Services, consent and
 * settings have to be in place before the facade is created, and the frames run afterwards carry
 * the steps forward. Fake analytics services write their names into one shared list, which shows
 * who was started and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "game/sdk/AnalyticsSettings.h"
#include "game/sdk/Plumix.h"
#include "game/sdk/PrivacyServices.h"
#include "tests/game/sdk/SdkFixture.h"

namespace {

using plumix_sdk::InitializationStatus;
using plumix_sdk::Plumix;
using sdk_testing::FakeService;

// "[d.]hh:mm:ss[.fffffff]" back to seconds.
double SpanSeconds(const std::string& text) {
  // Group 1 is the days, 2 to 4 are hours, minutes and seconds, and 5 is the fraction. The pattern
  // is tied to the end of the text, so a label in front does no harm: "1.01:01:01.2500000" gives
  // 86400 + 3600 + 60 + 1 + 0.25 = 90061.25. Text without a time gives -1, which no expected time
  // comes near.
  std::smatch m;
  std::regex form(R"((?:(\d+)\.)?(\d\d):(\d\d):(\d\d)(?:\.(\d{7}))?$)");
  if (!std::regex_search(text, m, form)) return -1.0;
  double days = m[1].matched ? std::stod(m[1]) : 0.0;
  double fraction = m[5].matched ? std::stod(m[5]) / 1e7 : 0.0;
  return days * 86400 + std::stod(m[2]) * 3600 + std::stod(m[3]) * 60 + std::stod(m[4]) + fraction;
}

class InitRoutineTest : public sdk_testing::SdkFixture {
 protected:
  std::shared_ptr<FakeService> AddService(const std::string& name, int priority, FakeService::Answer answer) {
    // Each service keeps a reference to the fixture's list, so their starts land there in one
    // common order.
    auto service = std::make_shared<FakeService>(name, priority, answer, started_);
    plumix_sdk::AnalyticsSettings::ActiveAnalyticsService().push_back(service);
    return service;
  }
  // A popup template that only marks that it is there.
  void UseConsent() {
    // The popup is an empty object found by its name; the player's answer is played by the test,
    // which writes the preference.
    world().resources().RegisterTemplate(settings_->_privacyPolicySettings.popupTemplate,
                                         [this](engine::GameObject*) { return scene().CreateObject("Popup"); });
    Plumix::SetPrivacyPolicyService(
        std::make_shared<plumix_sdk::PrivacyPolicyService>(settings_->_privacyPolicySettings));
  }
  std::string Line(const std::string& start) const {
    // Returns the first message that begins with the given text. If there is none, the result
    // names what was looked for, which makes a failed comparison readable and lets a test check
    // that a line is absent.
    for (const std::string& message : SdkMessages()) {
      if (message.rfind(start, 0) == 0) return message;
    }
    return "missing: " + start;
  }

  std::vector<std::string> started_;
};

TEST_F(InitRoutineTest, StepsRunInOrderAndEachLogsItsTime) {
  UseConsent();
  Plumix::SetAttService(std::make_shared<plumix_sdk::AttService>());
  // Registered out of order on purpose: priority -3 has to start before both services with 5, and
  // those two keep the order in which they were added.
  AddService("late", 5, FakeService::Answer::Success);
  AddService("first", -3, FakeService::Answer::Success);
  AddService("later", 5, FakeService::Answer::Success);
  int raised = 0;
  engine::ScopedConnection counting = Plumix::OnInitialized.Connect([&] { ++raised; });
  CreateFacade();

  // Two seconds without an answer, during which nothing after the consent step may start.
  Run(2.0);
  EXPECT_NE(world().FindAnywhere("Popup"), nullptr) << "the popup waits for the player";
  EXPECT_TRUE(started_.empty()) << "no analytics before consent";
  // Plays the player accepting; the next two frames notice it, remove the popup and finish the
  // remaining steps.
  engine::services().prefs().SetInt(plumix_sdk::PrivacyPolicyConstants::GdprKey, 1);
  Frames(2);

  EXPECT_EQ(world().FindAnywhere("Popup"), nullptr);
  EXPECT_EQ(started_, (std::vector<std::string>{"first tracking", "late tracking", "later tracking"}))
      << "by priority, registration order among equals, with the tracking flag";
  std::vector<std::string> order;
  // Cuts the changing time off: "GDPR initialization time 00:00:02" becomes "GDPR initialization".
  // A message without " time " is kept whole, because substr then gets npos as its length.
  for (const std::string& message : SdkMessages()) order.push_back(message.substr(0, message.find(" time ")));
  EXPECT_EQ(order, (std::vector<std::string>{"Request GDPR", "GDPR initialization", "ATT initialization",
                                             "Analytics Initialization", "Use Legacy Event System: False",
                                             "Analytics initialization", "Advertising Initialization",
                                             "Advertising initialization", "Plumix SDK initialization"}));
  EXPECT_NEAR(SpanSeconds(Line("GDPR initialization time ")), 2.0, 0.05) << "the time the player took";
  EXPECT_EQ(Line("ATT initialization time "), "ATT initialization time 00:00:00");
  // The whole start-up takes as long as the consent did, since the other steps do not wait for
  // anything.
  EXPECT_NEAR(SpanSeconds(Line("Plumix SDK initialization time ")), 2.0, 0.05);
  EXPECT_TRUE(Plumix::IsInitialized());
  EXPECT_EQ(raised, 1);
}

TEST_F(InitRoutineTest, WithoutServicesEveryStepEndsInTheFirstFrame) {
  CreateFacade();
  // One frame has to be enough, because a step with nothing to wait for passes on to the next
  // within the same frame.
  Frames(1);
  EXPECT_TRUE(Plumix::IsInitialized());
  EXPECT_EQ(Line("GDPR initialization time "), "GDPR initialization time 00:00:00");
  EXPECT_EQ(Line("ATT initialization time "), "ATT initialization time 00:00:00");
  EXPECT_EQ(Line("Analytics initialization time "), "Analytics initialization time 00:00:00");
}

TEST_F(InitRoutineTest, AnAcceptedConsentIsNotAskedAgain) {
  // Stored before the facade exists, as it would be after an earlier run.
  engine::services().prefs().SetInt(plumix_sdk::PrivacyPolicyConstants::GdprKey, 1);
  UseConsent();
  CreateFacade();
  Frames(1);
  EXPECT_EQ(world().FindAnywhere("Popup"), nullptr);
  EXPECT_EQ(Line("Request GDPR"), "missing: Request GDPR");
  EXPECT_EQ(Line("GDPR initialization time "), "GDPR initialization time 00:00:00");
}

TEST_F(InitRoutineTest, AServiceThatNeverReportsFailsAfterItsTimeoutAndTheOthersGoOn) {
  // The checks below are placed around this limit: 1 + 8 = 9 s is still inside it, and another 1.5
  // s makes 10.5 s.
  settings_->_coreSettings.serviceTimeoutSeconds = 10.0;
  auto silent = AddService("silent", 0, FakeService::Answer::Never);
  auto fine = AddService("fine", 1, FakeService::Answer::Success);
  auto late = AddService("late", 2, FakeService::Answer::Later);
  InitializationStatus result = InitializationStatus::None;
  engine::ScopedConnection watching =
      Plumix::GetAnalyticsManager().OnInitialized.Connect([&](InitializationStatus s) { result = s; });
  CreateFacade();
  Run(1.0);
  // A report that comes after 1 s, well within the limit, still counts as a success.
  late->Report(InitializationStatus::Success);
  Run(8.0);
  EXPECT_FALSE(Plumix::IsInitialized()) << "still within the timeout";

  Run(1.5);
  EXPECT_TRUE(Plumix::IsInitialized());
  // One service that timed out makes the whole result Failed, although the other two succeeded.
  EXPECT_EQ(result, InitializationStatus::Failed);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Service FakeService initialized with status Failed"));
  const auto& available = Plumix::GetAnalyticsManager().AvailableServices();
  // An assertion that stops the test, since the lines below index into the list.
  ASSERT_EQ(available.size(), 2u);
  EXPECT_EQ(available[0], fine);
  EXPECT_EQ(available[1], late);

  silent->Report(InitializationStatus::Success);
  EXPECT_EQ(Plumix::GetAnalyticsManager().AvailableServices().size(), 2u) << "a report after the timeout is too late";
}

TEST_F(InitRoutineTest, AFailedServiceMakesTheResultFailedWithoutStoppingTheOthers) {
  AddService("broken", 0, FakeService::Answer::Failed);
  AddService("fine", 1, FakeService::Answer::Success);
  InitializationStatus result = InitializationStatus::None;
  engine::ScopedConnection watching =
      Plumix::GetAnalyticsManager().OnInitialized.Connect([&](InitializationStatus s) { result = s; });
  CreateFacade();
  Frames(1);
  EXPECT_EQ(result, InitializationStatus::Failed);
  EXPECT_EQ(started_, (std::vector<std::string>{"broken", "fine"}));
  // The failed service is left out of the available ones, yet the facade still ends up
  // initialized.
  EXPECT_EQ(Plumix::GetAnalyticsManager().AvailableServices().size(), 1u);
  EXPECT_TRUE(Plumix::IsInitialized());
}

}  // namespace
