#include "services/notifications/DesktopNotifier.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace local_notifications {
namespace {

// libnotify and the GLib calls it needs, opened at the first reminder: a run that shows none (every
// headless one) does not load GLib's libraries at all.
struct NotifyCalls {
  decltype(&::notify_init) init = nullptr;
  decltype(&::notify_uninit) uninit = nullptr;
  decltype(&::notify_notification_new) create = nullptr;
  decltype(&::notify_notification_show) show = nullptr;
  decltype(&::notify_notification_close) close = nullptr;
  decltype(&::g_object_unref) unref = nullptr;
  decltype(&::g_error_free) freeError = nullptr;

  bool Open() {
    void* lib = ::dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    // The library's handle also answers for GLib, which it links.
    Find(lib, init, "notify_init");
    Find(lib, uninit, "notify_uninit");
    Find(lib, create, "notify_notification_new");
    Find(lib, show, "notify_notification_show");
    Find(lib, close, "notify_notification_close");
    Find(lib, unref, "g_object_unref");
    Find(lib, freeError, "g_error_free");
    return init && uninit && create && show && close && unref && freeError;
  }

 private:
  template <typename F>
  static void Find(void* lib, F& call, const char* name) {
    call = reinterpret_cast<F>(::dlsym(lib, name));
  }
};

// libnotify's state; lives on the worker thread only.
class LibNotify {
 public:
  ~LibNotify() {
    for (NotifyNotification* n : shown_) calls_.unref(n);
    if (initialised_) calls_.uninit();
  }
  // False when the desktop's service cannot be reached; the caller logs the reminder then.
  bool Show(const std::string& title, const std::string& text) {
    if (!Ready()) return false;
    NotifyNotification* n = calls_.create(title.c_str(), text.c_str(), "dialog-information");
    GError* error = nullptr;
    bool ok = calls_.show(n, &error);
    if (error) calls_.freeError(error);
    if (ok) {
      shown_.push_back(n);
    } else {
      calls_.unref(n);
    }
    return ok;
  }
  void CloseAll() {
    for (NotifyNotification* n : shown_) {
      calls_.close(n, nullptr);
      calls_.unref(n);
    }
    shown_.clear();
  }

 private:
  bool Ready() {
    if (!initialised_ && !failed_) {
      if (!calls_.Open()) {
        std::fprintf(stderr, "[warning] Reminders go to the log: libnotify.so.4 could not be opened\n");
      } else {
        initialised_ = calls_.init("Torbek");
      }
      failed_ = !initialised_;
    }
    return initialised_;
  }

  NotifyCalls calls_;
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
