#pragma once

namespace kelvora {

/// The game's background handler pauses the director at once, and opens the pause dialog over a
/// game in progress. Left so, the window would go on showing the board as it stood. The host lets
/// what the handler set moving play to its end first, so that the last frame on show is the
/// dialog, and sleeps only then.
class WindDown {
public:
    /// Against whatever moves for longer than a dialog takes to slide in.
    static constexpr double MOST_SECONDS = 1;

    /// Right after the background handler; does nothing when nothing is moving.
    void start();
    bool isRunning() const { return ticksLeft > 0; }
    /// One tick of the director. After the last one the director is as the handler left it.
    void tick();
    /// Ends it at once, leaving the director as the handler left it.
    void finish();

private:
    int ticksLeft = 0;
    bool wasPaused = false;
    bool wasDrawing = false;
};

} // namespace kelvora
