/*
 * Runs the engine's shared singletons for one test or tool at a time: the constructor puts
 * recorders in place of the log, message box and audio, and the destructor takes them out again.
 * Between the two, the caller opens a view, shows a scene and sends input, and game time passes
 * only in the calls that tick. Drawing is separate from ticking and creates its offscreen window
 * at the first frame. Logged lines, sounds and messages collect in the driver's records for the
 * caller to check.
 */
#include "tests/support/EngineDriver.h"

#include "engine/app/MessageBox.h"
#include "engine/app/View.h"
#include "engine/files/Files.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/sdl/Window.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
// Keeps the GL driver loaded. What its globals hold would otherwise be counted as leaked.
extern "C" int dlclose(void*) noexcept {
    // Zero is dlclose's success, so the caller carries on as if the library had been released.
    return 0;
}
#endif

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// Writes into the driver's AudioRecord by reference, so it has to be uninstalled before that
// record is destroyed; ~EngineDriver does so in its body, ahead of its members.
class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(AudioRecord& record) : record(record) {}

    void preloadEffect(const std::string& file) override {
        record.preloaded.push_back(found(file));
    }
    void preloadMusic(const std::string& file) override { preloadEffect(file); }
    EffectId playEffect(const std::string& file) override {
        record.effects.push_back(file);
        return static_cast<EffectId>(record.effects.size());
    }
    void stopEffect(EffectId id) override { record.stoppedEffects.push_back(id); }
    void playMusic(const std::string& file) override {
        record.tracks.push_back(file);
        hasTrack = record.musicPlaying = true;
    }
    void pauseMusic() override { record.musicPlaying = false; }
    // A pause leaves hasTrack set and a stop clears it, so resuming after a stop, or before any
    // track, stays silent.
    void resumeMusic() override { record.musicPlaying = hasTrack; }
    void stopMusic() override { hasTrack = record.musicPlaying = false; }

private:
    // Reports a missing file as an error but still answers the name as it was passed, so the
    // record keeps package names rather than resolved paths.
    static const std::string& found(const std::string& file) {
        if (!fs::is_regular_file(files::resolve(file)))
            logErrorOnce("The package has no sound \"{}\"", file);
        return file;
    }

    AudioRecord& record;
    bool hasTrack = false;
};

} // namespace

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp replaces the six X's in place, which is why the string is mutable and holds the real
    // path afterwards.
    std::string pattern = fs::temp_directory_path() / "kelvora-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    directory = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // The overload with an error code keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(directory, ignored);
}

fs::path TemporaryDirectory::write(const std::string& name, std::string_view content) const {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before its path is handed out.
    std::ofstream(directory / name, std::ios::binary) << content;
    return directory / name;
}

// Owned jointly by the driver and the log sink, so it lives as long as either. The mutex guards
// both lists against lines logged from other threads. An error goes into both: takeErrors()
// empties one, while the other keeps the whole history.
struct EngineDriver::LogRecord {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

EngineDriver::EngineDriver() : log(std::make_shared<LogRecord>()) {
    setLogSink([record = log](LogLevel level, const std::string& line) {
        const std::lock_guard lock(record->mutex);
        record->lines.push_back(line);
        if (level == LogLevel::error)
            record->errors.push_back(line);
    });
    setMessageBoxHandler([this](const std::string& text, const std::string& title) {
        messages.push_back({text, title});
    });
    files::setWritableDirectory(writableDirectory.path());
    Audio::install(std::make_unique<RecordingAudio>(audio));
    InputDispatcher::shared().setSettlingTicks(0);
}

// The director shuts down while the recorders are still in place, and the log sink goes last, so
// that whatever the earlier steps log is still recorded. The writable directory is a member and is
// deleted only after all of this.
EngineDriver::~EngineDriver() {
    InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    Director::shared().shutDown();
    Audio::install(nullptr);
    files::setPackageDirectory({});
    setMessageBoxHandler(nullptr);
    setLogSink(nullptr);
}

void EngineDriver::openView(Size frame, Size design) {
    View::shared().setFrameSize(frame);
    View::shared().setDesignSize(design);
    Director::shared().setView(&View::shared());
}

void EngineDriver::show(Node* scene) {
    Director::shared().replaceScene(scene);
    tick();
}

void EngineDriver::tick(int count) {
    for (int i = 0; i < count; ++i)
        Director::shared().tick();
}

void EngineDriver::tickSeconds(double seconds) {
    // Rounds to the nearest tick, so a span shorter than half a tick does not advance the game at
    // all.
    tick(static_cast<int>(std::lround(seconds * TICKS_PER_SECOND)));
}

bool EngineDriver::tickUntil(const std::function<bool()>& condition, double withinSeconds) {
    // The condition is tested before the first tick and again after the last. A budget of 3 ticks
    // gives up to 4 tests, and a budget of 0 gives one test and no tick.
    for (long left = std::lround(withinSeconds * TICKS_PER_SECOND); !condition(); --left) {
        if (left == 0)
            return false;
        tick();
    }
    return true;
}

void EngineDriver::touchDown(Point location, int clicks) {
    InputDispatcher::shared().touchBegan(0, location, clicks);
}

void EngineDriver::touchMove(Point location) {
    InputDispatcher::shared().touchMoved(0, location);
}

void EngineDriver::touchUp(Point location) {
    InputDispatcher::shared().touchEnded(0, location);
}

void EngineDriver::tap(Point location, int clicks) {
    touchDown(location, clicks);
    touchUp(location);
}

void EngineDriver::tap(const Node* node, int clicks) {
    // The find functions answer null for what is not on stage; throwing here turns that into a
    // readable failure.
    if (!node)
        throw std::invalid_argument("there is no such node to tap");
    tap(node->toWorld(node->getContentSize().centre()), clicks);
}

void EngineDriver::drag(Point from, Point to) {
    // One move covers the whole way and nothing ticks in between, so the scene gets no
    // intermediate positions.
    touchDown(from);
    touchMove(to);
    touchUp(to);
}

void EngineDriver::pressBack() {
    InputDispatcher::shared().backPressed();
}

void EngineDriver::draw() {
    const Size frame = View::shared().getFrameSize();
    if (!window || window->getPixelSize() != frame) {
        // Destroys the old window before building its successor; assigning directly would have
        // both alive at once.
        window = nullptr;
        window = std::make_unique<Window>(
            Window::Settings{.title = "Kelvora", .size = frame, .offscreen = true});
    }
    Director::shared().draw();
}

void EngineDriver::playDrawnFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        tick();
        draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
}

bool EngineDriver::drawUntilPrefetched() {
    // A steady clock, so that an adjustment of the system time can neither cut the wait short nor
    // stretch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Texture::isPrefetching()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return true;
}

Image EngineDriver::capture() {
    draw();
    return Renderer::shared().readPixels();
}

void EngineDriver::screenshot(const fs::path& path) {
    if (!capture().writePng(path))
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> EngineDriver::takeErrors() {
    const std::lock_guard lock(log->mutex);
    // Reads and empties the list under one lock, so an error logged meanwhile stays for the next
    // call.
    return std::exchange(log->errors, {});
}

std::vector<std::string> EngineDriver::getLog() const {
    const std::lock_guard lock(log->mutex);
    // The copy is made before the lock is released.
    return log->lines;
}

} // namespace kelvora
