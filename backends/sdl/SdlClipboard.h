#pragma once
#include "engine/core/Clipboard.h"

namespace backends::sdl {

// The desktop clipboard through SDL; it works while the window is open.
class SdlClipboard final : public engine::Clipboard {
 public:
  std::string Text() const override;
  bool SetText(const std::string& text) override;
};

}  // namespace backends::sdl
