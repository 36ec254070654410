#pragma once

#include "tests/support/EngineTest.h"
#include "tests/support/GameDriver.h"

namespace kelvora {

/// A test of the game, which the test or its fixture starts with `launch()`. Fails if an error was
/// logged that the test did not take, up to the end of the shut-down.
class GameTest : public testing::Test, public GameDriver {
protected:
    void TearDown() override {
        quit();
        EXPECT_THAT(takeErrors(), testing::IsEmpty());
    }
};

} // namespace kelvora
