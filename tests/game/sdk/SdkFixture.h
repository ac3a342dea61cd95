#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/sdk/IAnalytics.h"
#include "game/sdk/Plumix.h"
#include "tests/common/WorldFixture.h"

namespace sdk_testing {

// An analytics service that reports as told and keeps what it was sent.
class FakeService final : public plumix_sdk::IAnalyticsService {
 public:
  enum class Answer { Success, Failed, Later, Never };
  FakeService(std::string name, int priority, Answer answer, std::vector<std::string>& started)
      : name_(std::move(name)), priority_(priority), answer_(answer), started_(started) {}

  int Priority() const override { return priority_; }
  void Initialize(bool isTrackingEnabled) override {
    started_.push_back(name_ + (isTrackingEnabled ? " tracking" : ""));
    if (answer_ == Answer::Success) Report(plumix_sdk::InitializationStatus::Success);
    if (answer_ == Answer::Failed) Report(plumix_sdk::InitializationStatus::Failed);
  }
  void Report(plumix_sdk::InitializationStatus status) { OnServiceInitialized.Raise(this, status); }
  void SendEvent(const std::string& eventName, const plumix_sdk::EventData* properties) override {
    sent.push_back(eventName);
    sentProperties.push_back(properties ? *properties : plumix_sdk::EventData{});
  }

  std::vector<std::string> sent;
  std::vector<plumix_sdk::EventData> sentProperties;

 private:
  std::string name_;
  int priority_;
  Answer answer_;
  std::vector<std::string>& started_;
};

// A world with the SDK's facade in its first scene; settings are the defaults unless a test sets them.
class SdkFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    settings_ = std::make_shared<plumix_sdk::Settings>();
    settings_->_loggingSettings.ReleaseBuildLogLevel = plumix_sdk::LogLevel::Info;
    world().resources().RegisterAsset(plumix_sdk::Plumix::SettingsPath(), settings_);
  }
  plumix_sdk::Plumix* CreateFacade() {
    return scene().CreateObject("Plumix")->AddComponent<plumix_sdk::Plumix>();
  }
  // The log lines whose text contains `part`, in order.
  std::vector<std::string> LinesWith(const std::string& part) const {
    std::vector<std::string> lines;
    for (const auto& entry : logs_.entries()) {
      if (entry.text.find(part) != std::string::npos) lines.push_back(entry.text);
    }
    return lines;
  }
  // What follows "Plumix:I: " in each SDK line.
  std::vector<std::string> SdkMessages() const {
    std::vector<std::string> messages;
    for (const auto& entry : logs_.entries()) {
      auto at = entry.text.find(" Plumix:");
      if (at != std::string::npos) messages.push_back(entry.text.substr(at + 11));
    }
    return messages;
  }

  std::shared_ptr<plumix_sdk::Settings> settings_;
};

}  // namespace sdk_testing
