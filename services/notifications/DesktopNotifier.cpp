#include "services/notifications/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace local_notifications {
namespace {

// libnotify's state; lives on the worker thread only.
class LibNotify {
 public:
  ~LibNotify() {
    for (NotifyNotification* n : shown_) g_object_unref(G_OBJECT(n));
    if (initialised_) notify_uninit();
  }
  // False when the desktop's service cannot be reached; the caller logs the reminder then.
  bool Show(const std::string& title, const std::string& text) {
    if (!Ready()) return false;
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), "dialog-information");
    GError* error = nullptr;
    bool ok = notify_notification_show(n, &error);
    if (error) g_error_free(error);
    if (ok) {
      shown_.push_back(n);
    } else {
      g_object_unref(G_OBJECT(n));
    }
    return ok;
  }
  void CloseAll() {
    for (NotifyNotification* n : shown_) {
      notify_notification_close(n, nullptr);
      g_object_unref(G_OBJECT(n));
    }
    shown_.clear();
  }

 private:
  bool Ready() {
    if (!initialised_ && !failed_) {
      initialised_ = notify_init("Torbek");
      failed_ = !initialised_;
    }
    return initialised_;
  }

  bool initialised_ = false;
  bool failed_ = false;
  std::vector<NotifyNotification*> shown_;
};

}  // namespace

bool DesktopNotifier::HasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return address && *address;
}

DesktopNotifier::DesktopNotifier() : worker_([this] { Work(); }) {}

DesktopNotifier::~DesktopNotifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void DesktopNotifier::Post(Task task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void DesktopNotifier::Show(const std::string& title, const std::string& text) {
  if (!HasSessionBus()) {
    engine::log::Info("Reminder (no session bus): " + title + " - " + text);
    return;
  }
  Post(Task{false, title, text});
}

void DesktopNotifier::CloseAll() {
  if (HasSessionBus()) Post(Task{true, {}, {}});
}

void DesktopNotifier::Work() {
  LibNotify notify;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // What is still queued at the end is dropped: the game is closing.
    if (stopping_) return;
    Task task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    if (task.close) {
      notify.CloseAll();
    } else if (!notify.Show(task.title, task.text)) {
      // The engine log belongs to the main thread, so the worker writes straight to stderr.
      std::fprintf(stderr, "[warning] Reminder not shown (no notification service): %s - %s\n", task.title.c_str(),
                   task.text.c_str());
    }
    lock.lock();
  }
}

}  // namespace local_notifications
