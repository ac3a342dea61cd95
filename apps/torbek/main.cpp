#include <cstdio>
#include <string>
#include <vector>

#include "apps/torbek/AppOptions.h"
#include "apps/torbek/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "torbek: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options->version) {
    std::fputs(app::VersionLine().c_str(), stdout);
    return 0;
  }
  return app::RunGame(*parsed.options);
}
