#include "services/notifications/DesktopNotifier.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

bool LibNotifyLoaded() {
  void* lib = ::dlopen("libnotify.so.4", RTLD_NOW | RTLD_NOLOAD);
  if (lib) ::dlclose(lib);
  return lib != nullptr;
}

// libnotify (and GLib with it) is opened by the first reminder, not by the game's start; every call the
// notifier makes is found in it. A bus that answers nobody leaves the reminder unshown, with a warning.
TEST(DesktopNotifierTest, TheFirstReminderOpensLibNotifyAndAnUnreachableServiceIsReported) {
  std::string savedBus;
  if (const char* bus = ::getenv("DBUS_SESSION_BUS_ADDRESS")) savedBus = bus;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/torbek-test-bus", 1);
  testing::internal::CaptureStderr();
  {
    local_notifications::DesktopNotifier notifier;
    EXPECT_FALSE(LibNotifyLoaded()) << "nothing shown yet, so nothing of the desktop's is loaded";
    notifier.Show("Coins are waiting", "Come back");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LibNotifyLoaded() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The worker has taken the reminder, so closing waits for it to be shown or refused.
    EXPECT_TRUE(LibNotifyLoaded());
  }
  std::string errors = testing::internal::GetCapturedStderr();
  if (savedBus.empty()) {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  } else {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
  }
  EXPECT_EQ(errors.find("libnotify.so.4 could not be opened"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Reminder not shown (no notification service): Coins are waiting - Come back"),
            std::string::npos)
      << errors;
}

}  // namespace
