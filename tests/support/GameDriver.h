#pragma once

#include "Classes/core/Services.h"
#include "engine/base/StringMap.h"
#include "engine/java/Java.h"
#include "tests/support/EngineDriver.h"

namespace kelvora {

/// Stands in for the Java activity, and has every method.
struct ActivityRecord {
    /// Each call as it would be written in Java: `openURL("https://a.example")`, `buyChips(1)`.
    std::vector<std::string> calls;
    /// By method. One that is not listed here answers nothing but counts as called.
    StringMap<java::Value> answers;

    /// The calls of one method.
    std::vector<std::string> callsOf(std::string_view method) const;
};

/// The whole game, launched through the library's own entry points.
class GameDriver : public EngineDriver {
public:
    GameDriver();
    ~GameDriver();

    /// Leaves the splash waiting for the first tick; `show` puts any other scene in its place. The
    /// clock, from which the game seeds its generator, stands still at `seed`, so a run repeats
    /// itself.
    void launch(Size frame = {640, 960}, long seed = 1);
    /// Shuts the game down in order. The writable directory stays as the game left it.
    void quit();
    /// Quits, and launches again with the frame and the seed of the last launch.
    void relaunch();

    void goToBackground();
    void comeToForeground();

    // The activity's reports. They are carried out at the next tick.
    void reportPurchase(int miners);
    void reportGoodsItems(int count);
    void clearLocalScores(int mode);

    ActivityRecord activity;

private:
    Size lastFrame{640, 960};
    long lastSeed = 1;
};

} // namespace kelvora
