#pragma once

namespace kelvora {

/// An interval timer that its owner polls once a frame.
class TimeContrl {
public:
    explicit TimeContrl(float seconds) : interval(seconds) {}

    /// Adds a frame's time and answers whether the interval is over. The next interval then starts
    /// from nothing: what lay beyond this one is dropped.
    bool run(float dt) {
        if (!enabled)
            return false;
        elapsed += dt;
        if (elapsed < interval)
            return false;
        elapsed = 0;
        return true;
    }

    /// A timer that is not enabled stands still.
    void setEnabled(bool value) { enabled = value; }

private:
    float interval;
    float elapsed = 0;
    bool enabled = true;
};

} // namespace kelvora
