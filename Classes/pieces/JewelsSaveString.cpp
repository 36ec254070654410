/*
 * Writes a piece's record as five numbers joined by dashes, and reads such a text back part by
 * part, giving up at the first number that does not fit.
 */
#include "Classes/pieces/JewelsSaveString.h"

#include "Classes/core/Config.h"

#include <fmt/core.h>

#include <charconv>

namespace kelvora {
namespace {

constexpr std::size_t PART_COUNT = 5;

/// 0 for a text that is no number, and nothing for a number that is too large.
std::optional<int> readNumber(std::string_view text) {
    int number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec == std::errc::result_out_of_range)
        return std::nullopt;
    // Without leading digits from_chars leaves the 0 untouched; digits before other characters
    // count, so "12x" reads as 12.
    return number;
}

} // namespace

std::optional<JewelsSaveString> JewelsSaveString::parse(std::string_view text) {
    const std::vector<std::string> parts = Config::componentByChar(text, '-');
    if (parts.size() < PART_COUNT)
        return std::nullopt;

    std::array<int, PART_COUNT> numbers{};
    for (std::size_t i = 0; i < PART_COUNT; ++i) {
        const std::optional<int> number = readNumber(parts[i]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }

    // The dash is the separator, so a minus sign cannot reach a number and the item needs only an
    // upper limit.
    const auto [row, col, type, fire, item] = numbers;
    if (!isPiece(jewels_type{type}) || item > PROPERTY_SWITCH)
        return std::nullopt;
    return JewelsSaveString{row, col, jewels_type{type}, fire == 1, PROPERTY_TYPE{item}};
}

std::string JewelsSaveString::toString() const {
    return fmt::format("{}-{}-{}-{}-{}", row, col, int{type}, int{fire}, int{item});
}

} // namespace kelvora
