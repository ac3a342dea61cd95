#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace local_notifications {

// Shows reminders through the desktop's notification service (freedesktop notifications over the
// session bus, by libnotify). The bus calls run on a worker thread so a slow or missing notification
// daemon never holds up a frame. Without a session bus every reminder is written to the log instead.
class DesktopNotifier {
 public:
  DesktopNotifier();
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  static bool HasSessionBus();
  void Show(const std::string& title, const std::string& text);
  // Closes every notification this run has shown.
  void CloseAll();

 private:
  struct Task {
    bool close = false;
    std::string title;
    std::string text;
  };
  void Post(Task task);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace local_notifications
