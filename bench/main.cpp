// Measures the game beside a floor, and prints each figure with its goal. A miss is reported, and
// is no failure: the figures depend on the machine and on what else it is doing.

#include "bench/Figures.h"
#include "bench/Measurements.h"
#include "desktop/Allocator.h"
#include "engine/base/StringMap.h"
#include "tests/support/Shell.h"

#include <fmt/core.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace kelvora::bench {
namespace {

namespace fs = std::filesystem;
using Figures = StringMap<double>;

constexpr int ROUNDS = 5;

// The keys are the arguments that main accepts, and those that measure() passes to a new process
// of this same program.
const StringMap<void (*)()> MEASUREMENTS{{"launch", measureLaunch},
                                         {"background", measureBackground},
                                         {"frames", measureFrames},
                                         {"tour", measureTour},
                                         {"hour", measureHour}};

// Runs a command in the directory of this executable, wherever it was called from, and gathers the
// figures that it prints. Throws with the command's output if it fails.
Figures run(const std::string& command) {
    // Read before the process exists, so that the launch figure includes starting it.
    const double start = nowInMilliseconds();
    const ShellResult result = runShell(fs::canonical("/proc/self/exe").parent_path(), command);
    if (!result.succeeded)
        throw std::runtime_error(command + " failed: " + result.output);

    Figures figures;
    std::istringstream lines(result.output);
    // A line counts if it begins with a word and a number: "rest 2.5" sets rest to 2.5. Others are
    // skipped, and a repeated name keeps its last value.
    for (std::string line; std::getline(lines, line);) {
        std::string name;
        if (double value = 0; std::istringstream(line) >> name >> value)
            figures[name] = value;
    }
    // Both processes must read the same clock. A start at 5000 and a first frame at 5320 make a
    // launch of 320 ms.
    if (figures.contains("firstFrameAt"))
        figures["launch"] = figures["firstFrameAt"] - start;
    return figures;
}

// A process of its own gives each measurement a fresh start, so that peak memory and launch time
// owe nothing to the one before.
Figures measure(const std::string& name) {
    return run("./kelvora-bench " + name);
}

/// Other work on the machine only ever adds time, so the best round is the truest.
void keepBest(Figures& best, const Figures& round) {
    // Works name by name, so the best figures may come from different rounds: 2.1, 1.9 and 2.4
    // leave 1.9. A name not seen before is taken as it is.
    for (const auto& [name, value] : round)
        best[name] = best.contains(name) ? std::min(best[name], value) : value;
}

// The verdict comes from limit, which itself still meets the goal; goal is merely the text shown.
// Change the two together.
void printRow(std::string_view what, double value, std::string_view unit, double limit,
              const std::string& goal) {
    fmt::print("{:<36}{:>9.3f} {:<4}{:<36}{}\n", what, value, unit, goal,
               value <= limit ? "met" : "MISSED");
}

// Turns a factor into a limit: with a floor of 2 ms and a factor of 1.5, a value of 2.5 ms prints
// as 1.25 x and meets the limit of 3 ms.
void printAgainstFloor(std::string_view what, double value, std::string_view unit, double floor,
                       double factor) {
    printRow(what, value, unit, floor * factor,
             fmt::format("{:.2f} x floor; at most {} x", value / floor, factor));
}

void printAll() {
    Figures floor;
    Figures game;
    // Floor and game take turns within a round, so that a busy spell on the machine is likely to
    // touch both.
    for (int round = 0; round < ROUNDS; ++round) {
        keepBest(floor, run("./bench/kelvora-floor"));
        keepBest(game, measure("frames"));
        keepBest(game, measure("launch"));
    }
    fmt::print("Floor: {:.3f} ms a frame, {:.0f} ms to the first frame, {:.0f} MB (best of {})\n\n",
               floor.at("frame"), floor.at("launch"), floor.at("memory"), ROUNDS);
    printAgainstFloor("play frame at rest", game.at("rest"), "ms", floor.at("frame"), 1.5);
    printAgainstFloor("play frame in a fever cascade", game.at("fever"), "ms", floor.at("frame"),
                      2);
    printRow("draw calls at rest", game.at("drawCalls"), "", 12, "at most 12");
    printAgainstFloor("launch to first frame", game.at("launch"), "ms", floor.at("launch"), 1.6);

    // The tour and the hour run once, so their figures are single readings and not the best of
    // several.
    const Figures tour = measure("tour");
    const Figures hour = measure("hour");
    // At once, so that the floor meets the machine as the ticks did.
    const Figures pauses = run(fmt::format("./bench/kelvora-floor {:.0f}", hour.at("timed")));
    printAgainstFloor("peak memory", tour.at("memory"), "MB", floor.at("memory"), 1.6);
    printRow("heap growth over a second hour", hour.at("growth"), "MB", 0.25,
             "none (within 0.25 MB)");
    printRow("update alone, mean", hour.at("update"), "ms", FRAME_MILLISECONDS / 100,
             "at most 1% of a frame");
    // The limit follows the slowest frame of a floor that ran for as long as the ticks were timed,
    // since a longer run has more chances to be held up.
    printRow("slowest tick", hour.at("slowestTick"), "ms",
             slowestTickLimit(pauses.at("slowestFrame")),
             fmt::format("{:.2f} x floor; under 1/60 s or {} x",
                         hour.at("slowestTick") / pauses.at("slowestFrame"), SLOWEST_TICK_FACTOR));
    printRow("  99.9th percentile", hour.at("tick999"), "ms", FRAME_MILLISECONDS, "under 1/60 s");
    // Shown for comparison, with no goal of its own.
    fmt::print("{:<36}{:>9.3f} ms, 99.9th percentile {:.3f} ms, of {:.0f} frames\n",
               "  floor's slowest frame", pauses.at("slowestFrame"), pauses.at("frame999"),
               pauses.at("frames"));
    printRow("slowest frame drawn on the tour", tour.at("slowestFrame"), "ms", FRAME_MILLISECONDS,
             "under 1/60 s, pictures included");
    // measureTour times these frames for both rows, so a slow one in play shows in the row above
    // too.
    printRow("  of those, in play", tour.at("slowestFrameInPlay"), "ms", FRAME_MILLISECONDS,
             "under 1/60 s, pictures included");
    // This measurement opens a real window rather than an offscreen one, so it needs an X11 or
    // Wayland display.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        printRow("processor use in the background", measure("background").at("percent"), "%", 1,
                 "under 1% of a core");
    else
        fmt::print("processor use in the background: not measured without a display\n");
}

} // namespace
} // namespace kelvora::bench

// With no argument it starts the other processes and prints the table; with a name it is such a
// process, and takes that one measurement itself. The handler belongs to the whole function, so a
// failed command or an unmet expectation ends in a message and a failing exit status.
int main(int argc, char** argv) try {
    using namespace kelvora::bench;
    // Sounds are decoded and mixed as in play, but not heard.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Holds for this process alone, but each measurement started from here passes through this
    // main and sets it again.
    kelvora::returnLargeBlocksAtOnce(); // as the desktop program does
    if (argc == 1)
        printAll();
    else if (MEASUREMENTS.contains(argv[1]))
        MEASUREMENTS.at(argv[1])();
    else
        throw std::invalid_argument("measurements are launch, background, frames, tour and hour");
} catch (const std::exception& fault) {
    std::fprintf(stderr, "kelvora-bench: %s\n", fault.what());
    return EXIT_FAILURE;
}
