#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace kelvora {

class View;

/// Runs the scenes. Any node can be a scene; every change of scene takes effect at the next tick.
class Director {
public:
    static Director& shared();

    /// The application hands the view over at launch; until then nothing is drawn.
    void setView(View* newView) { view = newView; }
    /// The design size, in points.
    Size getWinSize() const;

    /// How often the host should draw. Ticks keep their fixed length.
    void setFrameInterval(double seconds) { frameInterval = seconds; }
    double getFrameInterval() const { return frameInterval; }

    void runScene(Node* scene) { pushScene(scene); }
    void pushScene(Node* scene);
    /// Popping the last scene ends the director.
    void popScene();
    void replaceScene(Node* scene);
    Node* getRunningScene() const { return running; }

    /// The host's own node, on stage and drawn above whichever scene runs.
    void setOverlay(Node* node);
    Node* getOverlay() const { return overlay; }

    /// While paused, ticks only carry out posted work.
    void pause() { paused = true; }
    void resume() { paused = false; }
    bool isPaused() const { return paused; }

    /// Asks the host to stop, or go on, drawing frames of its own accord.
    void stopDrawing() { drawing = false; }
    void startDrawing() { drawing = true; }
    bool isDrawing() const { return drawing; }

    /// Asks the host to end the program.
    void end() { ended = true; }
    bool hasEnded() const { return ended; }

    /// Advances time by one tick: posted work, a change of scene, actions, schedules, and last the
    /// release of the frame's objects.
    void tick();
    /// Draws the running scene into the current GL context.
    void draw();

    /// Gives back the memory of textures that are not on show; they load again when next drawn.
    void purgeCachedData();
    /// Forgets every shader and texture after the loss of the GL context; each is made again when
    /// it is next drawn.
    void reloadGraphics();

    /// Lets go of every scene, cache and GL object, and is as new again.
    void shutDown();

private:
    void switchScene();

    View* view = nullptr;
    std::vector<Ref<Node>> stack;
    std::vector<Ref<Node>> retired; // off the stack since the last tick
    Ref<Node> running;
    Ref<Node> overlay;
    double frameInterval = TICK_SECONDS;
    bool paused = false;
    bool drawing = true;
    bool ended = false;
};

} // namespace kelvora
