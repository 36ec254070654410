/*
 * Looks a function up by name, checks how many arguments it got, and runs it. The count is checked
 * before the call, so the functions index their arguments without looking. A Call merely views the
 * arguments and the scope, and must not outlive them. Results are not tested for being finite
 * here; the evaluator does that.
 */
#include "tools/Functions.h"

#include "tools/Error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <sstream>
#include <vector>

namespace kelvora::packager {

namespace {

constexpr double DEGREE = std::numbers::pi / 180;
constexpr size_t ANY = SIZE_MAX;

struct Call {
    std::span<const Value> arguments;
    const Scope& scope;

    double operator[](size_t index) const { return arguments[index].number(); }

    std::vector<double> numbers(size_t first = 0) const {
        std::vector<double> result;
        for (const Value& argument : arguments.subspan(first))
            result.push_back(argument.number());
        return result;
    }
};

std::array<int, 3> channelsOf(const Value& colour) {
    const std::string text = colour.text();
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw Error("'{}' is not a #rrggbb colour", text);
    const int rgb = std::stoi(text.substr(1), nullptr, 16);
    return {rgb >> 16, rgb >> 8 & 255, rgb & 255};
}

Value mix(const Call& call) {
    if (call.arguments[0].asNumber())
        return std::lerp(call[0], call[1], call[2]);
    const auto from = channelsOf(call.arguments[0]), to = channelsOf(call.arguments[1]);
    std::string colour = "#";
    for (size_t i = 0; i < from.size(); ++i) {
        // The clamp keeps a channel to two digits when the third argument lies outside 0 to 1.
        // Halfway from #000000 to #ffffff is 127.5, rounded to 128, which gives #808080.
        const double channel = std::clamp(std::lerp(from[i], to[i], call[2]), 0.0, 255.0);
        colour += fmt::format("{:02x}", std::lround(channel));
    }
    return colour;
}

// The harmonic mean of the two steps never overshoots a key, so equal keys make a true hold.
// A path that ends where it starts is taken for a loop and is smooth across the join.
double slopeAt(const std::vector<double>& keys, size_t index) {
    // Needs two keys or more. At an end without a loop, the missing step is taken to equal the one
    // beside it.
    const size_t last = keys.size() - 1;
    const double firstStep = keys[1] - keys[0], lastStep = keys[last] - keys[last - 1];
    const bool loops = keys.front() == keys.back();
    const double before = index > 0 ? keys[index] - keys[index - 1] : loops ? lastStep : firstStep;
    const double after = index < last ? keys[index + 1] - keys[index]
                         : loops      ? firstStep
                                      : lastStep;
    // Steps of 1 and 3 give 6 / 4 = 1.5. Steps that oppose each other, or a flat one, give 0,
    // which also keeps the divisor from being 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

Value keys(const Call& call) {
    const std::vector<double> keys = call.numbers(1);
    if (keys.size() == 1)
        return keys[0];
    const double position = std::clamp(call[0], 0.0, 1.0) * static_cast<double>(keys.size() - 1);
    // Three keys at 0.75 give position 1.5: index 1 and u 0.5. At 1 the position is 2, and the
    // minimum keeps index 1 with u 1, so index + 1 stays in range.
    const size_t index = std::min(static_cast<size_t>(position), keys.size() - 2);
    const double u = position - static_cast<double>(index);
    // Makes a cubic with a given slope at each end. The bend is multiplied by u * (1 - u), so it
    // vanishes at the keys and the curve passes through them.
    const double bend = (1 - u) * slopeAt(keys, index) - u * slopeAt(keys, index + 1);
    return std::lerp(keys[index], keys[index + 1], u * u * (3 - 2 * u)) + u * (1 - u) * bend;
}

Value pick(const Call& call) {
    const auto choices = call.arguments.subspan(1);
    const double index = std::floor(call[0]);
    // Compared as doubles, before the cast, which is undefined for a value out of range. Counting
    // starts at 0, so 1.9 picks the second choice.
    if (index < 0 || index >= static_cast<double>(choices.size()))
        throw Error("pick has no value number {}", index);
    return choices[static_cast<size_t>(index)];
}

// Counts round and round, so that a polygon's last corner is followed by its first.
Value nth(const Call& call) {
    std::string list = call.arguments[0].text();
    std::ranges::replace(list, ',', ' ');
    std::istringstream words(list);
    const std::vector<std::string> items(std::istream_iterator<std::string>(words), {});
    if (items.empty())
        throw Error("nth needs a list that is not empty");
    const int count = static_cast<int>(items.size());
    // % keeps the sign of its left side, so count is added: with four items, -1 gives (-1 + 4) % 4
    // = 3, the last.
    return items[static_cast<size_t>((call.arguments[1].integer() % count + count) % count)];
}

// Hashes the arguments as they are spelt, which is the same on every machine.
Value noise(const Call& call) {
    uint64_t hash = 0x9e3779b97f4a7c15;
    for (const Value& argument : call.arguments) {
        // The comma parts the arguments, so that 1, 23 and 12, 3 do not feed in the same bytes.
        for (const unsigned char byte : argument.text() + ',') {
            hash = (hash ^ byte) * 0xbf58476d1ce4e5b9;
            hash ^= hash >> 29;
        }
    }
    // The shift leaves 53 bits, as many as a double holds exactly, and scaling by 2^-53 puts the
    // result from 0 up to but not including 1.
    return std::ldexp(static_cast<double>(hash * 0x94d049bb133111eb >> 11), -53);
}

Value pad(const Call& call) {
    // pad(3, 2) gives 03; a longer number is not cut.
    const int digits = std::max(call.arguments[1].integer(), 1);
    return fmt::format("{:0{}}", call.arguments[0].integer(), digits);
}

Value join(const Call& call) {
    std::string text;
    for (const Value& argument : call.arguments)
        text += argument.text();
    return text;
}

Value valueOrFallback(const Call& call) {
    // The fallback is worked out before the call, so it must be valid even when the name exists.
    const Value* value = call.scope.find(call.arguments[0].text());
    return value ? *value : call.arguments[1];
}

struct Function {
    std::string_view name;
    size_t fewest, most;
    Value (*answer)(const Call&);
};

// The sines and their kin take degrees, and atan2 gives them. When the bounds of clamp cross, the
// upper one wins.
constexpr Function FUNCTIONS[] = {
    {"sin", 1, 1, [](const Call& c) -> Value { return std::sin(c[0] * DEGREE); }},
    {"cos", 1, 1, [](const Call& c) -> Value { return std::cos(c[0] * DEGREE); }},
    {"tan", 1, 1, [](const Call& c) -> Value { return std::tan(c[0] * DEGREE); }},
    {"atan2", 2, 2, [](const Call& c) -> Value { return std::atan2(c[0], c[1]) / DEGREE; }},
    {"abs", 1, 1, [](const Call& c) -> Value { return std::abs(c[0]); }},
    {"floor", 1, 1, [](const Call& c) -> Value { return std::floor(c[0]); }},
    {"round", 1, 1, [](const Call& c) -> Value { return std::round(c[0]); }},
    {"sqrt", 1, 1, [](const Call& c) -> Value { return std::sqrt(c[0]); }},
    {"pow", 2, 2, [](const Call& c) -> Value { return std::pow(c[0], c[1]); }},
    {"min", 1, ANY, [](const Call& c) -> Value { return std::ranges::min(c.numbers()); }},
    {"max", 1, ANY, [](const Call& c) -> Value { return std::ranges::max(c.numbers()); }},
    {"clamp", 3, 3, [](const Call& c) -> Value { return std::min(std::max(c[0], c[1]), c[2]); }},
    {"mix", 3, 3, mix},
    {"keys", 2, ANY, keys},
    {"pick", 2, ANY, pick},
    {"nth", 2, 2, nth},
    {"noise", 1, ANY, noise},
    {"pad", 2, 2, pad},
    {"join", 1, ANY, join},
    {"value", 2, 2, valueOrFallback},
};

} // namespace

Value callFunction(std::string_view name, std::span<const Value> arguments, const Scope& scope) {
    const auto function = std::ranges::find(FUNCTIONS, name, &Function::name);
    if (function == std::end(FUNCTIONS))
        throw Error("there is no function '{}'", name);
    if (arguments.size() < function->fewest || arguments.size() > function->most)
        throw Error("'{}' cannot take {} arguments", name, arguments.size());
    return function->answer({arguments, scope});
}

} // namespace kelvora::packager
