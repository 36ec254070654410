#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace kelvora {

/// Something that happened to the window or in it.
struct WindowEvent {
    enum class Kind {
        touchBegan,
        touchMoved,
        touchEnded,
        back,
        text,
        deleteBackward,
        resized,
        exposed,
        /// Minimised, or another window took the keyboard.
        left,
        returned,
        /// The window was closed, or the process got SIGINT or SIGTERM.
        quit,
        /// Window::wake was called.
        woken,
    };

    Kind kind;
    int touchId = 0;
    /// Of a touch: the frame buffer's pixel, from its upper left corner.
    Point pixel{};
    /// Of a press: which click of a double or triple click it is, as the desktop counts clicks at
    /// about one place, by the player's own setting where it has one. A finger's touch is 1.
    int clicks = 1;
    /// UTF-8; the Enter key is a line feed.
    std::string text{};
};

/// A window with a current OpenGL ES 2.0 context. There is one at a time.
class Window {
public:
    struct Settings {
        std::string title;
        Size size;
        /// Draws without a display, for tests and measurements.
        bool offscreen = false;
        /// Shrinks the window, in proportion, until it fits the screen.
        bool fitScreen = false;
    };

    /// Throws std::runtime_error, with a line for the user, when there is no display or no GL.
    explicit Window(const Settings& settings);
    ~Window();

    void setIcon(const Image& icon);
    /// The frame buffer's size, which on a HiDPI screen is larger than the window's.
    Size getPixelSize() const;
    void present();

    /// The next event, waiting for at most this long.
    std::optional<WindowEvent> nextEvent(double waitSeconds);
    /// Ends a wait in nextEvent. May be called from any thread.
    void wake();
    /// Text events come only while this is on.
    void setTextInput(bool on);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace kelvora
