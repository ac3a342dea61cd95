/*
 * Checks that opening an address starts a child process, that the child is reaped without changing
 * the process's SIGCHLD handling, and that failures are reported. Harmless or nonexistent program
 * names take the browser's place.
 */
#include "services/browser/DesktopUrlOpener.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"

namespace {

// A zombie still answers kill(pid, 0); only a reaped child is gone.
bool GoneWithin(pid_t pid, std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // Signal 0 sends nothing and only asks whether the pid exists. Checking for ESRCH keeps other
    // errors, such as a lack of permission, from passing as "gone".
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(DesktopUrlOpenerTest, TheChildIsReapedAndSigchldIsLeftAlone) {
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGCHLD, nullptr, &before), 0);
  services::DesktopUrlOpener opener("true");
  ASSERT_TRUE(opener.Open("https://example.com/channel"));
  ASSERT_GT(opener.lastChild(), 0);
  EXPECT_TRUE(GoneWithin(opener.lastChild(), std::chrono::seconds(10))) << "no zombie is left behind";

  struct sigaction after {};
  ASSERT_EQ(sigaction(SIGCHLD, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler) << "the process's SIGCHLD handling is unchanged";
  // Ignoring SIGCHLD would also make children vanish without a wait, so the check above alone
  // could not tell the two ways apart.
  EXPECT_NE(after.sa_handler, SIG_IGN);
}

TEST(DesktopUrlOpenerTest, AMissingProgramIsReportedAndARefusedAddressStartsNothing) {
  engine::CapturingLogSink logs;
  services::DesktopUrlOpener missing("torbek-no-such-browser");
  EXPECT_FALSE(missing.Open("https://example.com"));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "No browser could be started"));

  services::DesktopUrlOpener opener("true");
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_EQ(opener.lastChild(), 0);
}

}  // namespace
