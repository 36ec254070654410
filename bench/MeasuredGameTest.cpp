#include "bench/MeasuredGame.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace kelvora::bench {
namespace {

// The goal of the figure that the two readings of the hour make.
constexpr double HEAP_GROWTH_GOAL_MEGABYTES = 0.25;

// A picture of megabytes that the decoder's thread is still busy with when the menu is measured
// must not count in one reading and not in another.
TEST(HeapAtTheMenuTest, WaitsForThePicturesOnTheirWay) {
    MeasuredGame run;
    const double settled = heapMegabytesAtTheMenu(run);
    for (const char* picture : {"splash.png", "splash.png", "icon.png"}) {
        SCOPED_TRACE(picture);
        TextureCache::shared().refer(picture)->prefetch();
        EXPECT_NEAR(heapMegabytesAtTheMenu(run), settled, HEAP_GROWTH_GOAL_MEGABYTES);
        EXPECT_FALSE(Texture::isPrefetching());
    }
}

} // namespace
} // namespace kelvora::bench
