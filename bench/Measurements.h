#pragma once

namespace kelvora::bench {

// Each prints its figures, and throws std::runtime_error when the game does not do as expected.

/// The desktop program, from its start to its first frame.
void measureLaunch();
/// The desktop program's processor use after its window was left.
void measureBackground();
/// Frames, updated and drawn, at rest and in the cascades of fever time.
void measureFrames();
/// Peak memory over start-up, menu, help and both modes, and the slowest frame of play.
void measureTour();
/// Two hours of game time: the update alone, the slowest ticks, and whether memory grows in the
/// second.
void measureHour();

} // namespace kelvora::bench
