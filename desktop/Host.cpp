/*
 * Drives the game from the loop in run(). While the director is drawing, each pass runs the ticks
 * that are due, draws if enough time has gathered, and handles window events until the next tick.
 * Otherwise it runs posted work and sleeps. Going to the background starts a wind-down that sets
 * the director drawing again, so the same loop plays it out before the sleep.
 */
#include "desktop/Host.h"

#include "desktop/Browser.h"
#include "desktop/LoadingCover.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/EngineThread.h"
#include "engine/app/View.h"
#include "engine/files/Files.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Keyboard.h"
#include "engine/sdl/MixerAudio.h"
#include "jni/Exports.h"

#include <chrono>

namespace kelvora {
namespace {

// A signal that another thread takes does not end the wait, so the sleep has to end by itself.
constexpr double BACKGROUND_SLEEP_SECONDS = 0.5;

double now() {
    const auto time = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(time).count();
}

/// Making the window and the GL takes longer than decoding the splash, which is started first.
const Window::Settings& withSplashOnItsWay(const Window::Settings& settings) {
    LoadingCover::prefetch();
    return settings;
}

} // namespace

// The window is the first member, so the splash starts decoding before the window is made. The
// launch comes last, when sound, keyboard and wake-up are in place.
Host::Host(const Window::Settings& settings)
    : window(withSplashOnItsWay(settings)), activity(openInBrowser) {
    if (const auto icon = Image::read(files::resolve("icon.png")))
        window.setIcon(*icon);
    Audio::install(openMixerAudio());
    Keyboard::shared().setRequestHandler([this](bool open) { window.setTextInput(open); });
    setPostedWorkAlarm([this] { window.wake(); });
    activity.launch(window.getPixelSize());
}

// The alarm and the keyboard handler hold this host, so both are cleared while the window still
// exists.
Host::~Host() {
    shutDownGame();
    setPostedWorkAlarm(nullptr);
    Keyboard::shared().setRequestHandler(nullptr);
    Audio::install(nullptr);
}

void Host::run() {
    const Director& director = Director::shared();
    clock.restart(now());
    while (!closing && !director.hasEnded()) {
        if (director.isDrawing()) {
            advance();
            handleEvents(clock.secondsToNextTick(now()));
        } else {
            runPostedWork();
            handleEvents(BACKGROUND_SLEEP_SECONDS);
        }
    }
    // This is what makes a game in progress save itself.
    enterBackground();
    // No more ticks will come, so a wind-down that has just started is ended here to give the
    // director back its state.
    windDown.finish();
}

void Host::advance() {
    Director& director = Director::shared();
    for (int due = clock.takeDueTicks(now()); due > 0; --due) {
        if (windDown.isRunning())
            windDown.tick();
        else
            director.tick();
        // Drawing waits for a whole frame interval, and the half tick of slack absorbs rounding:
        // with an interval of two ticks the threshold is one and a half, so the second tick draws.
        undrawnSeconds += TICK_SECONDS;
    }
    // The frame before a sleep stays on show.
    if (undrawnSeconds > director.getFrameInterval() - TICK_SECONDS / 2 || !director.isDrawing())
        present();
}

void Host::present() {
    Director::shared().draw();
    window.present();
    undrawnSeconds = 0;
}

// Only the first event is waited for; the rest of the queue is drained without waiting.
void Host::handleEvents(double waitSeconds) {
    for (auto event = window.nextEvent(waitSeconds); event; event = window.nextEvent(0))
        handle(*event);
}

void Host::handle(const WindowEvent& event) {
    using enum WindowEvent::Kind;
    InputDispatcher& input = InputDispatcher::shared();
    const Point location = View::shared().toDesign(event.pixel);
    switch (event.kind) {
    case touchBegan:
        enterForeground(); // not every desktop gives a window the keyboard when it is touched
        return input.touchBegan(event.touchId, location, event.clicks);
    case touchMoved:
        return input.touchMoved(event.touchId, location);
    case touchEnded:
        return input.touchEnded(event.touchId, location);
    case back:
        return activity.backPressed();
    case text:
        return Keyboard::shared().type(event.text);
    case deleteBackward:
        return Keyboard::shared().deleteBackward();
    case resized:
        View::shared().setFrameSize(window.getPixelSize());
        [[fallthrough]];
    case exposed:
        // In the foreground the loop draws soon anyway, but asleep nothing else would repaint the
        // window.
        if (inBackground)
            present();
        return;
    case left:
        return enterBackground();
    case returned:
        return enterForeground();
    case quit:
        closing = true;
        return;
    // Its arrival has already ended the wait, and a sleeping loop runs the posted work on its next
    // pass.
    case woken:
        return;
    }
}

// The wind-down starts after the handler, because it notes the director's state as the handler
// left it. A repeated call does nothing.
void Host::enterBackground() {
    if (std::exchange(inBackground, true))
        return;
    InputDispatcher::shared().cancelTouches();
    Application::shared()->onBackground();
    windDown.start();
}

void Host::enterForeground() {
    if (!std::exchange(inBackground, false))
        return;
    // The handler must find the director as the background handler left it, not as the wind-down
    // set it. The clock restarts last, so time spent away yields no ticks to catch up.
    windDown.finish();
    Application::shared()->onForeground();
    clock.restart(now());
}

} // namespace kelvora
