#pragma once

#include "tests/support/GameDriver.h"
#include "tests/support/Player.h"

namespace kelvora::bench {

constexpr int TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;

/// Throws std::runtime_error when the game does not do as expected.
void require(bool holds, const char* expectation);

/// The whole game with its sounds loaded, drawn offscreen, and a brisk player.
class MeasuredGame : public GameDriver {
public:
    MeasuredGame();

    void finishDrawing();
    void runFrames(int count);
    /// Draws, without a tick, until every picture asked for ahead has been decoded and uploaded,
    /// and ends the decoder's thread once it has finished any picture that nobody waits for.
    void finishPictures();
    /// The heap once the frames drawn have stopped changing it, in megabytes.
    double settledHeapMegabytes();

    /// What the player does before a tick. Games take turns between the modes, are paused now and
    /// then, and end after a few minutes at the latest.
    void act();

    Player player{*this};
    int games = 0;

private:
    int age = 0;
    int thinking = 0;
};

/// What the heap holds while the main menu shows, once the pictures that it asked for ahead have
/// arrived and the caches are purged, in megabytes.
double heapMegabytesAtTheMenu(MeasuredGame& run);

} // namespace kelvora::bench
