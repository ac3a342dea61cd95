// Opens the store in the folder given and writes a numbered stream of entries until it is killed:
// write number i goes to key "k<i % kKeys>", as an int, a float or a string by key, and a commit
// follows every write that ends a frame. Starts after the highest number already stored, so a test
// can check that every key holds the last number written to it before the store's highest one, and
// that the highest one ends a frame.
#include <chrono>
#include <cstdio>
#include <string>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/services/prefs_sqlite/CrashStream.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_crash_writer DATA_DIR\n");
    return 2;
  }
  auto opened = prefs_sqlite::SqlitePrefStore::Open(argv[1]);
  if (!opened.store) {
    std::fprintf(stderr, "%s\n", opened.message.c_str());
    return 3;
  }
  prefs_sqlite::SqlitePrefStore& store = *opened.store;
  long next = crash_stream::HighestNumber(store) + 1;
  // A writer left behind by a failed test stops by itself.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    store.Set(crash_stream::Key(next), crash_stream::Entry(next));
    if (crash_stream::EndsFrame(next)) store.Commit();
    ++next;
  }
  return 0;
}
