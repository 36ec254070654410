#pragma once

// Each measurement runs in a process of its own, so that its start-up and memory are its own, and
// prints its figures as lines of a name and a number.

#include "tests/support/Heap.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace kelvora::bench {

constexpr double FRAME_MILLISECONDS = 1000.0 / 60;
/// How much longer than the floor's slowest frame the slowest tick may be.
constexpr double SLOWEST_TICK_FACTOR = 3;

/// The slowest tick is to hold no frame up, unless the machine held the floor's frames up for as
/// long over as much time: its own pauses lengthen the slowest of both, while a slow path of the
/// game's lengthens only the tick.
inline double slowestTickLimit(double floorsSlowestFrame) {
    return std::max(FRAME_MILLISECONDS, SLOWEST_TICK_FACTOR * floorsSlowestFrame);
}

/// On a clock that all processes share.
inline double nowInMilliseconds() {
    const auto time = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(time).count();
}

inline void report(const char* name, double value) {
    std::printf("%s %f\n", name, value);
}

inline double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// The bytes in use on the heap, in megabytes, pictures' blocks included.
inline double heapMegabytes() {
    return static_cast<double>(heapBytesInUse()) / (1 << 20);
}

/// How long a piece of work took, in milliseconds.
template <class Work>
double timed(Work work) {
    const double start = nowInMilliseconds();
    work();
    return nowInMilliseconds() - start;
}

/// The mean and the longest of a series of durations, in milliseconds.
class Timings {
public:
    template <class Work>
    double time(Work work) {
        const double taken = timed(work);
        total += taken;
        slowest = std::max(slowest, taken);
        ++runs;
        return taken;
    }

    int count() const { return runs; }
    double mean() const { return total / runs; }
    double longest() const { return slowest; }

private:
    double total = 0;
    double slowest = 0;
    int runs = 0;
};

/// Every duration of a long series, kept so that the slowest few can be told from the rest. Room
/// for all of them is taken at the start, so that keeping them makes the heap grow no further.
class Series {
public:
    explicit Series(std::size_t expected) { durations.reserve(expected); }

    void add(double duration) {
        durations.push_back(duration);
        total += duration;
    }

    std::size_t count() const { return durations.size(); }
    /// All the time that the series was exposed to whatever else the machine did.
    double sum() const { return total; }
    double longest() const {
        return durations.empty() ? 0 : *std::max_element(durations.begin(), durations.end());
    }
    /// The 99.9th percentile: the longest once the slowest thousandth is set aside. A series of
    /// fewer than a thousand has nothing set aside.
    double percentile999() const {
        if (durations.empty())
            return 0;
        std::vector<double> order = durations;
        const auto kept = order.end() - 1 - static_cast<std::ptrdiff_t>(order.size() / 1000);
        std::nth_element(order.begin(), kept, order.end());
        return *kept;
    }

private:
    std::vector<double> durations;
    double total = 0;
};

} // namespace kelvora::bench
