#pragma once

// Each measurement runs in a process of its own, so that its start-up and memory are its own, and
// prints its figures as lines of a name and a number.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace kelvora::bench {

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

/// The mean and the longest of a series of durations, in milliseconds.
class Timings {
public:
    template <class Work>
    void time(Work work) {
        const double start = nowInMilliseconds();
        work();
        const double taken = nowInMilliseconds() - start;
        total += taken;
        slowest = std::max(slowest, taken);
        ++runs;
    }

    int count() const { return runs; }
    double mean() const { return total / runs; }
    double longest() const { return slowest; }

private:
    double total = 0;
    double slowest = 0;
    int runs = 0;
};

} // namespace kelvora::bench
