/*
 * Checks the benchmark's helpers: the percentile, sum and longest of a Series, the heap figure
 * across threads, and the limit for the slowest tick. Tables of cases drive most of the tests,
 * with values chosen to lie on either side of a boundary.
 */
#include "bench/Figures.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <random>
#include <thread>

namespace kelvora::bench {
namespace {

/// A series of `count` durations of 1 ms, of which `spikes` are of 100 ms, in no order.
Series spiky(std::size_t count, std::size_t spikes) {
    // `spikes` must not exceed `count`, as the fill would run past the end. The fixed seed gives
    // the same order on each run.
    std::vector<double> durations(count, 1.0);
    std::fill_n(durations.begin(), spikes, 100.0);
    std::shuffle(durations.begin(), durations.end(), std::mt19937(7));
    Series series(count);
    for (const double duration : durations)
        series.add(duration);
    return series;
}

// The cases come in pairs around the cut. Of 1000 durations one is set aside, so a single spike
// vanishes and a second one shows. Of 2500, 2500 / 1000 = 2 are set aside, so it takes a third
// spike to show.
TEST(SeriesTest, SetsTheSlowestThousandthAside) {
    const struct {
        std::size_t count;
        std::size_t spikes;
        double percentile;
    } cases[] = {
        {1, 1, 100},       // too short to set anything aside
        {999, 1, 100},     //
        {1000, 1, 1},      // one in a thousand is set aside
        {1000, 2, 100},    //
        {2500, 2, 1},      // whole thousandths only
        {2500, 3, 100},    //
        {432000, 432, 1},  // the ticks of two hours
        {432000, 433, 100} //
    };
    for (const auto& [count, spikes, percentile] : cases) {
        const Series series = spiky(count, spikes);
        SCOPED_TRACE(testing::Message() << count << " durations, " << spikes << " spikes");
        EXPECT_EQ(series.percentile999(), percentile);
        EXPECT_EQ(series.longest(), 100);
        EXPECT_EQ(series.count(), count);
        // Exact comparison works because whole numbers of this size add up in a double without
        // rounding.
        EXPECT_EQ(series.sum(), static_cast<double>(count - spikes) + 100.0 * spikes);
    }
}

TEST(SeriesTest, FindsThePercentileInAnyOrder) {
    std::vector<double> durations(2000);
    std::iota(durations.begin(), durations.end(), 1.0);
    std::shuffle(durations.begin(), durations.end(), std::mt19937(3));
    Series series(durations.size());
    for (const double duration : durations)
        series.add(duration);
    // Of 2000 values two are set aside, 2000 and 1999, which leaves 1998 as the largest.
    EXPECT_EQ(series.percentile999(), 1998);
    EXPECT_EQ(series.longest(), 2000);
}

TEST(SeriesTest, AnEmptySeriesTookNoTime) {
    const Series series(0);
    // Without the checks for an empty series, both calls would read an element that does not
    // exist.
    EXPECT_EQ(series.longest(), 0);
    EXPECT_EQ(series.percentile999(), 0);
}

// The heap's figure is to count what every thread holds: what the decoder's thread and the GL's
// threads allocate goes to arenas of their own.
TEST(HeapTest, CountsTheBlocksOfEveryThread) {
    constexpr std::size_t MEGABYTES = 2;
    const struct {
        const char* what;
        bool onAnotherThread;
        std::size_t blockSize;
    } cases[] = {
        {"small blocks on this thread", false, 1000},
        {"small blocks on another thread", true, 1000},
        {"a block mapped on its own, on another thread", true, MEGABYTES << 20},
    };
    for (const auto& [what, onAnotherThread, blockSize] : cases) {
        std::vector<std::unique_ptr<char[]>> blocks;
        // The block size is copied under its own name because a lambda could not capture a
        // structured binding directly before C++20.
        const auto allocate = [&, blockSize = blockSize] {
            // Blocks of 1000 bytes do not divide two megabytes evenly, so the loop makes 2098 of
            // them and ends slightly above the mark.
            for (std::size_t held = 0; held < MEGABYTES << 20; held += blockSize)
                blocks.emplace_back(new char[blockSize]);
        };
        const double before = heapMegabytes();
        if (onAnotherThread)
            std::thread(allocate).join();
        else
            allocate();
        // The blocks belong to the vector outside the thread, so they are still held when the heap
        // is measured after the join. The tolerance leaves room for the vector's own storage and
        // the allocator's overhead.
        EXPECT_NEAR(heapMegabytes() - before, MEGABYTES, 0.25) << what;
    }
}

TEST(SlowestTickTest, ToleratesTheMachinesPausesButNotTheGames) {
    const struct {
        const char* what;
        double slowestTick;
        double floorsSlowestFrame;
        bool met;
    } cases[] = {
        {"a quiet machine, saves included", 7.8, 2.0, true},
        {"a quiet machine and a tick of more than a frame", 17.5, 2.0, false},
        {"a loaded machine, which held the floor up as long", 34.3, 32.6, true},
        {"a loaded machine, which held the floor up for a third as long", 48.4, 17.4, true},
        {"a loaded machine, which held the floor up for less than that", 75, 24, false},
        {"a machine that paused the floor for less than a third of a frame", 20, 5, false},
        {"a floor that paused for longer than the ticks", 20, 60, true},
    };
    // The limit is the larger of one frame, about 16.7 ms, and three times the floor's slowest
    // frame. A floor of 17.4 allows 52.2, so 48.4 passes; 24 allows 72, so 75 fails. A floor of 5
    // would give only 15, so the frame is the limit and 20 fails.
    for (const auto& [what, slowestTick, floorsSlowestFrame, met] : cases)
        EXPECT_EQ(slowestTick <= slowestTickLimit(floorsSlowestFrame), met) << what;
}

} // namespace
} // namespace kelvora::bench
