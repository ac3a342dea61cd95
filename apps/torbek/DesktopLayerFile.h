#pragma once
#include <string>

namespace backends {
class DesktopLayer;
}

namespace app {

// The desktop layer from its file, loaded on the first call (later calls answer the same). nullptr, with
// the reason in `error`, when there is no such file or it does not load.
backends::DesktopLayer* LoadDesktopLayer(std::string& error);

}  // namespace app
