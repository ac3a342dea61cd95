/*
 * Checks that an opener accepts http and https addresses in either letter case, and refuses other
 * schemes, blanks, line breaks and a missing host with an error in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"

namespace {

TEST(UrlOpenerTest, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.com/channel", true},
      {"HTTP://example.com", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an earlier refusal cannot satisfy the log check.
    engine::CapturingLogSink logs;
    engine::RecordingUrlOpener opener;
    EXPECT_EQ(opener.Open(c.url), c.opened) << c.url;
    EXPECT_EQ(opener.opened().size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(logs.Contains(engine::LogLevel::Error, "Refused"), !c.opened) << c.url;
  }
}

}  // namespace
