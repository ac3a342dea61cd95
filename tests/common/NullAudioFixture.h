#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/common/WorldFixture.h"

namespace testing_support {

// A world whose sound goes to a fresh null back end, so every test can read what would be heard.
class NullAudioFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto backend = std::make_unique<engine::NullAudioBackend>();
    backend_ = backend.get();
    engine::SetAudioBackend(std::move(backend));
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::SetAudioBackend(nullptr);
  }

  engine::NullAudioBackend* backend_ = nullptr;
};

}  // namespace testing_support
