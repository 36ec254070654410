#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

/// Takes the first character off a UTF-8 text that is not empty. Where the text does not begin with
/// a well-formed character, takes one byte and answers nothing.
std::optional<char32_t> takeCharacter(std::string_view& text);

// Whatever is malformed becomes the replacement character, U+FFFD.
std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);

} // namespace kelvora
