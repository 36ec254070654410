#pragma once

#include "tests/support/EngineDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace kelvora {

inline void PrintTo(Point point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(Size size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}

/// Fails if an error was logged that the test did not take: a missing key, position or frame fails
/// whichever test meets it.
class EngineTest : public testing::Test, public EngineDriver {
protected:
    void TearDown() override { EXPECT_THAT(takeErrors(), testing::IsEmpty()); }
};

} // namespace kelvora
