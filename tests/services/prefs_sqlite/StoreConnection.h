#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace prefs_test {

// Reaches the store's own SQLite connection from a test, to set what only a connection can (a page
// limit that plays a full disk, query-only that plays a read-only file). Every connection the process
// opens runs the hook; it keeps the first one opened on the watched file while it lives.
class StoreConnection {
 public:
  explicit StoreConnection(const std::filesystem::path& file) {
    Watched() = file.string();
    Caught() = nullptr;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Catch));
  }
  ~StoreConnection() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Catch));
    Watched().clear();
  }
  StoreConnection(const StoreConnection&) = delete;
  StoreConnection& operator=(const StoreConnection&) = delete;

  sqlite3* db() const { return Caught(); }
  int Exec(const std::string& sql) const { return sqlite3_exec(Caught(), sql.c_str(), nullptr, nullptr, nullptr); }
  int Pages() const {
    int pages = 0;
    sqlite3_exec(
        Caught(), "PRAGMA page_count",
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = std::stoi(values[0]);
          return 0;
        },
        &pages, nullptr);
    return pages;
  }
  // The disk holds no more than the file has now.
  void Fill() const { Exec("PRAGMA max_page_count = " + std::to_string(Pages())); }
  void Free() const { Exec("PRAGMA max_page_count = 1073741823"); }

 private:
  static std::string& Watched() {
    static std::string file;
    return file;
  }
  static sqlite3*& Caught() {
    static sqlite3* db = nullptr;
    return db;
  }
  static int Catch(sqlite3* db, const char**, const void*) {
    const char* name = sqlite3_db_filename(db, "main");
    if (!Caught() && name && !Watched().empty() && std::filesystem::path(name) == std::filesystem::path(Watched())) {
      Caught() = db;
    }
    return SQLITE_OK;
  }
};

}  // namespace prefs_test
