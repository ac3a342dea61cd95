/*
 * Passes text between the engine's clipboard interface and SDL; an unreadable clipboard gives an
 * empty string.
 */
#include "backends/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace backends::sdl {

std::string SdlClipboard::Text() const {
  if (SDL_HasClipboardText() != SDL_TRUE) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocated the text, so SDL must free it, after the copy.
  SDL_free(text);
  return out;
}

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  engine::log::Warning(std::string("Could not put the text on the clipboard: ") + SDL_GetError());
  return false;
}

}  // namespace backends::sdl
