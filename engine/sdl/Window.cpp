/*
 * Opens SDL's video system, a window and an OpenGL ES context, and turns SDL's events into the
 * engine's own. Window::Parts holds the three and does the translating; nextEvent feeds it SDL's
 * queue and skips whatever it has no translation for. Mouse and fingers both become touches in
 * frame buffer pixels, so that the engine needs no separate handling for them. A failure to open
 * any of the three is thrown with SDL's own explanation.
 */
#include "engine/sdl/Window.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sdl/Surface.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kelvora {
namespace {

using Kind = WindowEvent::Kind;

// The left mouse button acts as one finger with this id.
constexpr int MOUSE_TOUCH_ID = -1;
// Leaves room for the title bar.
constexpr float SHARE_OF_SCREEN = 0.92f;

// The message is built before the stack unwinds, since closing the window or the video system on
// the way out could replace SDL's error text.
[[noreturn]] void fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

/// SDL's video system, for as long as the object lives.
class Video {
public:
    // The hints come before SDL_InitSubSystem, which picks the driver by them. An environment
    // variable of the same name wins over a plain SDL_SetHint but not over the override used for
    // drawing offscreen.
    explicit Video(bool offscreen) {
        // Left to itself SDL falls back on drawing offscreen, where a player would see nothing.
        if (offscreen)
            SDL_SetHintWithPriority("SDL_VIDEODRIVER", "offscreen", SDL_HINT_OVERRIDE);
        else
            SDL_SetHint("SDL_VIDEODRIVER", std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
        // With its handlers in place SDL turns SIGINT and SIGTERM into SDL_QUIT. Offscreen the
        // signals keep their usual effect.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        // Otherwise a finger would arrive twice, as itself and as a mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            fail("cannot open a display");
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

Size fittedToScreen(Size size) {
    SDL_Rect screen{};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0)
        return size;
    // The 1 keeps a small window from growing. For 800 by 1200 on a usable area of 1920 by 1080
    // the height decides: 0.92 * 1080 / 1200 = 0.828, which gives about 662 by 994.
    return size * std::min({1.0f, SHARE_OF_SCREEN * static_cast<float>(screen.w) / size.width,
                            SHARE_OF_SCREEN * static_cast<float>(screen.h) / size.height});
}

SDL_Window* openWindow(const Window::Settings& settings) {
    // The attributes must be set before the window is created, because they decide its pixel
    // format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Size size = settings.fitScreen ? fittedToScreen(settings.size) : settings.size;
    // Rounding the width up keeps a fitted window from becoming narrower than it was asked to be.
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(std::ceil(size.width)), static_cast<int>(size.height),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        fail("cannot open a window");
    return window;
}

SDL_GLContext openContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        fail("cannot use OpenGL ES 2.0");
    // Makes present wait for the screen's refresh. A driver that refuses is no reason to stop, so
    // the result is not looked at.
    SDL_GL_SetSwapInterval(1);
    return context;
}

// The query decides the unit: SDL_GetWindowSize answers in window units, SDL_GL_GetDrawableSize in
// pixels.
Size measure(void (*query)(SDL_Window*, int*, int*), SDL_Window* window) {
    int width = 0;
    int height = 0;
    query(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

std::optional<WindowEvent> fromWindowChange(const SDL_WindowEvent& change) {
    switch (change.event) {
    // SDL sends this after each change of size, whether by the user or the program.
    // SDL_WINDOWEVENT_RESIZED only comes in addition to it, and taking both would report one
    // change twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return WindowEvent{Kind::resized};
    case SDL_WINDOWEVENT_EXPOSED:
        return WindowEvent{Kind::exposed};
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimising can also take the focus away, so this may be reported twice in a row.
        return WindowEvent{Kind::left};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return WindowEvent{Kind::returned};
    default:
        return std::nullopt;
    }
}

std::optional<WindowEvent> fromKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // Holding the key down must not go back several steps. Backspace does repeat, so that
        // holding it deletes on.
        return key.repeat ? std::nullopt : std::optional(WindowEvent{Kind::back});
    case SDLK_BACKSPACE:
        return WindowEvent{Kind::deleteBackward};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // SDL sends no text input for Enter, so its line feed is made here.
        return WindowEvent{.kind = Kind::text, .text = "\n"};
    default:
        return std::nullopt;
    }
}

} // namespace

struct Window::Parts {
    explicit Parts(const Settings& settings)
        : video(settings.offscreen), window(openWindow(settings)),
          context(openContext(window.get())) {}

    Size pixelSize() const { return measure(SDL_GL_GetDrawableSize, window.get()); }

    WindowEvent mouse(Kind kind, int x, int y) const {
        // SDL gives the mouse in window units. In a window 800 wide with a frame buffer of 1600
        // the density is 2, and x = 100 becomes pixel 200.
        const float density = pixelSize().width / measure(SDL_GetWindowSize, window.get()).width;
        return {kind, MOUSE_TOUCH_ID,
                Point{static_cast<float>(x), static_cast<float>(y)} * density};
    }

    std::optional<WindowEvent> button(Kind kind, const SDL_MouseButtonEvent& event) const {
        if (event.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        WindowEvent press = mouse(kind, event.x, event.y);
        press.clicks = std::max<int>(event.clicks, 1);
        return press;
    }

    WindowEvent finger(Kind kind, const SDL_TouchFingerEvent& event) const {
        // SDL gives fingers as shares of the window from 0 to 1, so 0.5 across a frame buffer of
        // 1080 is pixel 540.
        const Size size = pixelSize();
        return {
            kind, static_cast<int>(event.fingerId), {event.x * size.width, event.y * size.height}};
    }

    std::optional<WindowEvent> translate(const SDL_Event& event) const {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            return button(Kind::touchBegan, event.button);
        case SDL_MOUSEBUTTONUP:
            return button(Kind::touchEnded, event.button);
        case SDL_MOUSEMOTION:
            // Movement without the left button held is no touch.
            if (!(event.motion.state & SDL_BUTTON_LMASK))
                return std::nullopt;
            return mouse(Kind::touchMoved, event.motion.x, event.motion.y);
        case SDL_FINGERDOWN:
            return finger(Kind::touchBegan, event.tfinger);
        case SDL_FINGERMOTION:
            return finger(Kind::touchMoved, event.tfinger);
        case SDL_FINGERUP:
            return finger(Kind::touchEnded, event.tfinger);
        case SDL_KEYDOWN:
            return fromKey(event.key);
        case SDL_TEXTINPUT:
            return WindowEvent{.kind = Kind::text, .text = event.text.text};
        case SDL_WINDOWEVENT:
            return fromWindowChange(event.window);
        case SDL_QUIT:
            return WindowEvent{Kind::quit};
        case SDL_USEREVENT:
            return WindowEvent{Kind::woken};
        default:
            return std::nullopt;
        }
    }

    // The order of these members matters. Each needs the one before it, and they are released in
    // reverse; if a later one throws, those already open are closed again.
    Video video;
    Handle<SDL_Window, SDL_DestroyWindow> window;
    Handle<void, SDL_GL_DeleteContext> context;
};

Window::Window(const Settings& settings) : parts(std::make_unique<Parts>(settings)) {
    // SDL switches text input on by itself where there is no on-screen keyboard.
    setTextInput(false);
}

Window::~Window() {
    // Textures and shaders are freed here because the context goes with parts, after this body.
    Texture::unloadAll();
    ShaderCache::shared().unloadAll();
}

void Window::setIcon(const Image& icon) {
    // SDL converts the icon into a surface of its own, so the temporary one may go at once.
    SDL_SetWindowIcon(parts->window.get(), surfaceOver(icon).get());
}

Size Window::getPixelSize() const {
    return parts->pixelSize();
}

void Window::present() {
    SDL_GL_SwapWindow(parts->window.get());
}

std::optional<WindowEvent> Window::nextEvent(double waitSeconds) {
    // Rounded up, since a wait of 0.2 milliseconds cut to 0 would make a waiting loop spin.
    // Negative times count as 0.
    const auto milliseconds = static_cast<int>(std::ceil(std::max(waitSeconds, 0.0) * 1000));
    SDL_Event event;
    // Only the first round waits. After an event without a translation the rest of the queue is
    // taken without waiting, so the answer may be nothing before the time is up.
    for (int wait = milliseconds; SDL_WaitEventTimeout(&event, wait) != 0; wait = 0) {
        if (auto translated = parts->translate(event))
            return translated;
    }
    return std::nullopt;
}

void Window::wake() {
    // The event stays queued if nobody is waiting, and then the next call of nextEvent finds it.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void Window::setTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace kelvora
