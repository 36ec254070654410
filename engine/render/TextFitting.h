#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

/// The width of one line of text, in any unit.
using TextWidth = std::function<float(std::string_view)>;

/// Breaks a text between words into as few lines within `maxWidth` as it can have, and of those
/// into the most even ones, so that centred lines make a tidy block and no word is left alone when
/// others could keep it company. A line feed always breaks. A word wider than `maxWidth` has lines
/// of its own: it breaks after punctuation, such as the "/" of a path, where it can, and between
/// characters where it cannot.
std::vector<std::string> breakLines(std::string_view text, float maxWidth, const TextWidth& width);

/// The text when it fits within `maxWidth`, or else as much of its start as fits with "…" after it.
std::string cutToWidth(std::string_view text, float maxWidth, const TextWidth& width);

/// The text when it fits within `maxWidth`, or else as much of its end as fits, from a whole
/// character on: what a field being typed into shows, where the next character goes. The last
/// character at least.
std::string endToWidth(std::string_view text, float maxWidth, const TextWidth& width);

} // namespace kelvora
