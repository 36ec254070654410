#include "engine/sdl/Alert.h"

#include <SDL.h>

#include <cstdlib>

namespace kelvora {

bool showAlertAndWait(const std::string& title, const std::string& text) {
    // With no display named, a message box could only fail, and one run to find that out might
    // write lines of its own to standard error.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

} // namespace kelvora
