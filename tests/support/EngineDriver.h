#pragma once

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <functional>

namespace kelvora {

class Window;

/// A new, empty directory that goes away with its contents.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::filesystem::path& path() const { return directory; }
    /// Writes a file into the directory and answers its path.
    std::filesystem::path write(const std::string& name, std::string_view content) const;

private:
    std::filesystem::path directory;
};

/// What the code under test asked of the audio engine. Files are named as in the package.
struct AudioRecord {
    std::vector<std::string> preloaded;
    /// An effect's id is its place in this list, counted from 1.
    std::vector<std::string> effects;
    std::vector<Audio::EffectId> stoppedEffects;
    /// Every track that was started.
    std::vector<std::string> tracks;
    bool musicPlaying = false;
};

struct ShownMessage {
    std::string text;
    std::string title;
};

/// Every node of a type in a tree, in drawing order.
template <class T>
std::vector<T*> findAll(Node* root) {
    std::vector<T*> found;
    if (!root)
        return found;
    if (auto* typed = dynamic_cast<T*>(root))
        found.push_back(typed);
    for (Node* child : root->getChildren()) {
        const std::vector<T*> below = findAll<T>(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

/// The first node of a type in the running scene, or null.
template <class T>
T* findOnStage() {
    const std::vector<T*> found = findAll<T>(Director::shared().getRunningScene());
    return found.empty() ? nullptr : found.front();
}

/// The real engine on the real package, driven tick by tick, with a writable directory of its own.
/// It needs no test framework, so the benchmark and the fuzzers use it too. Its presses are those
/// of a player who has looked for as long as needed: none is held back for having followed a change
/// of the screen too closely, unless a test sets the input's settling time again.
class EngineDriver {
public:
    EngineDriver();
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;
    ~EngineDriver();

    /// Hands a view to the director, as an application's launch does.
    void openView(Size frame = {640, 960}, Size design = {640, 960});
    /// Makes the node the running scene, which takes one tick.
    void show(Node* scene);

    void tick(int count = 1);
    void tickSeconds(double seconds);
    /// Ticks until the condition holds, and answers whether it did within the time.
    bool tickUntil(const std::function<bool()>& condition, double withinSeconds = 10);

    // Input, in design points. None of it advances time. `clicks` counts the presses of a double
    // or triple click, as a desktop's platform does.
    void touchDown(Point location, int clicks = 1);
    void touchMove(Point location);
    void touchUp(Point location);
    void tap(Point location, int clicks = 1);
    /// Taps the middle of the node's content.
    void tap(const Node* node, int clicks = 1);
    void drag(Point from, Point to);
    void pressBack();

    /// Draws a frame with the real renderer, offscreen, at the view's frame size.
    void draw();
    /// Ticks and draws, and leaves the picture decoder the time between frames that a real
    /// frame rate would. Time runs on the game's clock, the decoder's on the wall's.
    void playDrawnFrames(int count);
    /// Draws frames, with no tick between them, until no picture asked for ahead of need is still
    /// on its way to the GL; false when one still is after a minute. A busy machine can keep the
    /// decoder from its pictures for longer than any number of frames would allow.
    bool drawUntilPrefetched();
    /// Draws a frame and reads it back.
    Image capture();
    /// Draws a frame into a PNG file, for a person to look at.
    void screenshot(const std::filesystem::path& path);

    /// The errors logged since the last call.
    std::vector<std::string> takeErrors();
    /// Every line logged so far.
    std::vector<std::string> getLog() const;

    TemporaryDirectory writableDirectory;
    AudioRecord audio;
    std::vector<ShownMessage> messages;

private:
    struct LogRecord;
    std::shared_ptr<LogRecord> log;
    std::unique_ptr<Window> window;
};

} // namespace kelvora
