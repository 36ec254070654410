/*
 * Holds the per-level tables of action mode, along with helpers for random numbers, splitting text
 * and writing times. The constructor seeds, from the clock, the generator that getRandomNumber
 * draws from. Levels count from 1 and tables from 0, and entryForLevel bridges the two.
 */
#include "Classes/core/Config.h"

#include "Classes/core/WallClock.h"

#include <fmt/core.h>

#include <cstdint>
#include <cstdlib>

namespace kelvora {

Config::Config(Size window)
    : backWidth(static_cast<int>(window.width)), backHeight(static_cast<int>(window.height)) {
    srand48(currentTime());
    // clang-format off
    levelUpScoreAction = NumberArray::create(
         300,  400,  500,  650,  780,  960, 1000, 1100, 1150, 1200,
        1250, 1300, 1350, 1400, 1500, 1600, 1700, 1800, 1900, 2100);
    levelReduseAction = NumberArray::create(
         3,  5,  7, 10, 13, 16, 18, 20, 22, 24,
        25, 26, 28, 30, 33, 35, 38, 40, 45, 70);
    passLevelReceviedScore = NumberArray::create(
            0,  2000,  4000,  6000,  8000, 10000, 12000, 14000, 16000, 18000,
        20000, 22000, 24000, 26000, 28000, 30000, 32000, 34000, 36000, 38000);
    // clang-format on
}

int Config::getRandomNumber(int bound, int otherBound) {
    const std::int64_t low = std::min(bound, otherBound);
    const std::int64_t span = std::max(bound, otherBound) - low;
    const long drawn = lrand48();
    // The bounds may come in either order and the higher one is left out: 5 and 2 give 2, 3 or 4.
    // Equal bounds give that number, which avoids a remainder by zero, and 64 bits keep the span
    // from overflowing.
    return static_cast<int>(span == 0 ? low : low + drawn % span);
}

std::vector<std::string> Config::componentByChar(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        pieces.emplace_back(text.substr(0, text.find(separator)));
        // The cap covers the last piece, which has no separator after it. Thus "a##b" gives "a",
        // "" and "b", while "a#" gives just "a".
        text.remove_prefix(std::min(pieces.back().size() + 1, text.size()));
    }
    return pieces;
}

std::string Config::convertTimeToString(int milliseconds, bool withHours) {
    const int seconds = milliseconds / 1000;
    const int hours = seconds / 3600;
    const std::string withinHour = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
    // 65000 ms becomes "01:05", and 3725000 ms becomes "01:02:05" even without withHours.
    return withHours || hours != 0 ? fmt::format("{:02}:{}", hours, withinHour) : withinHour;
}

int Config::entryForLevel(const NumberArray& table, int level) {
    // In a table of 20, level 25 reads the last entry and level 0 the first.
    return table.intWithIndex(std::min(std::max(level, 1), table.count()) - 1);
}

} // namespace kelvora
