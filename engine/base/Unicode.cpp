/*
 * Walks a text character by character to turn UTF-8 into UTF-16 and back. takeCharacter() gets the
 * length from the lead byte and leaves the rest to decodeSequence(), while toUtf8() joins
 * surrogate pairs and passes the result to appendUtf8(). Each step uses up at least one byte or
 * unit, so malformed text cannot stall a loop.
 */
#include "engine/base/Unicode.h"

#include <array>
#include <bit>

namespace kelvora {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t HIGH_SURROGATES = 0xD800;
constexpr char32_t LOW_SURROGATES = 0xDC00;
constexpr char32_t FIRST_PAIRED = 0x10000;
// The first character that needs one, two, three and four bytes, and the first that does not exist.
constexpr std::array<char32_t, 5> FIRST_OF_LENGTH{0, 0x80, 0x800, FIRST_PAIRED, 0x110000};

bool isIn(char32_t surrogates, char32_t unit) {
    return unit >= surrogates && unit < surrogates + 0x400;
}

bool isSurrogate(char32_t unit) {
    return isIn(HIGH_SURROGATES, unit) || isIn(LOW_SURROGATES, unit);
}

std::optional<char32_t> decodeSequence(std::string_view bytes) {
    // The mask keeps the lead byte's own bits: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29, which is
    // 0xE9.
    char32_t character = bytes.front() & (0x7F >> bytes.size());
    for (const char byte : bytes.substr(1)) {
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    // Refuses what a shorter sequence could hold, such as 0xC0 0x80 for zero.
    if (character < FIRST_OF_LENGTH[bytes.size() - 1] || character >= FIRST_OF_LENGTH.back() ||
        isSurrogate(character))
        return std::nullopt;
    return character;
}

void appendUtf8(std::string& text, char32_t character) {
    int following = 0;
    while (character >= FIRST_OF_LENGTH[following + 1])
        ++following;
    // The cast keeps the low byte: for one following byte 0xFF80 >> 1 is 0x7FC0, which leaves the
    // mark 0xC0.
    const unsigned lengthMark = following == 0 ? 0 : 0xFF80 >> following;
    text += static_cast<char>(lengthMark | character >> 6 * following);
    while (following-- > 0)
        text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

} // namespace

std::optional<char32_t> takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // No leading one means ASCII; a single one marks a following byte, which cannot begin a
    // character.
    const std::size_t length = std::countl_one(lead);
    std::optional<char32_t> character;
    if (length == 0)
        character = lead;
    else if (length >= 2 && length <= 4 && length <= text.size())
        character = decodeSequence(text.substr(0, length));
    // Only one byte goes after a fault, so a good character right behind it is still found.
    text.remove_prefix(character && length > 0 ? length : 1);
    return character;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t character = takeCharacter(text).value_or(REPLACEMENT);
        if (character < FIRST_PAIRED) {
            units += static_cast<char16_t>(character);
        } else {
            // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
            units += static_cast<char16_t>(HIGH_SURROGATES + ((character - FIRST_PAIRED) >> 10));
            units += static_cast<char16_t>(LOW_SURROGATES + (character & 0x3FF));
        }
    }
    return units;
}

std::string toUtf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if (isIn(HIGH_SURROGATES, character) && i + 1 < text.size() &&
            isIn(LOW_SURROGATES, text[i + 1]))
            character = FIRST_PAIRED + ((character & 0x3FF) << 10 | (text[++i] & 0x3FF));
        appendUtf8(bytes, isSurrogate(character) ? REPLACEMENT : character);
    }
    return bytes;
}

} // namespace kelvora
