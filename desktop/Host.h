#pragma once

#include "desktop/Activity.h"
#include "desktop/FrameClock.h"
#include "desktop/WindDown.h"
#include "engine/sdl/Window.h"

namespace kelvora {

/// Runs the game in a window: its frame loop, its input and its trips to the background.
class Host {
public:
    /// Opens the window and the sound device, and launches the game.
    explicit Host(const Window::Settings& settings);
    ~Host();

    /// Until the game ends or the window is closed.
    void run();
    /// Hands the game what happens in the window, waiting for at most this long for the first.
    void handleEvents(double waitSeconds);

private:
    void handle(const WindowEvent& event);
    void advance();
    void present();
    void enterBackground();
    void enterForeground();

    Window window;
    Activity activity;
    FrameClock clock;
    WindDown windDown;
    double undrawnSeconds = 0;
    bool inBackground = false;
    bool closing = false;
};

} // namespace kelvora
