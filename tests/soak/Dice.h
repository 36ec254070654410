#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace kelvora {

/// A tester's own random numbers, which leave the game's generator alone. The standard
/// distributions are avoided, so that a seed means the same with every library.
class Dice {
public:
    explicit Dice(long seed) : engine(static_cast<std::uint32_t>(seed)) {}

    int below(std::size_t limit) { return static_cast<int>(engine() % limit); }
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    bool chance(int percent) { return below(100) < percent; }
    auto pick(const auto& choices) { return std::data(choices)[below(std::size(choices))]; }

private:
    std::mt19937 engine;
};

} // namespace kelvora
