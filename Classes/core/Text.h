#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

/// The decimal number at the start of a text, after any blanks and a sign; 0 without one. A number
/// out of range gives the nearest int.
int leadingInt(std::string_view text);

/// The text with its first `count` occurrences of `search` replaced; -1 replaces them all.
std::string m_replace(std::string_view text, std::string_view search, std::string_view replacement,
                      int count = -1);

/// Appends the pieces between the delimiters to the list, leaving out the empty ones.
void split(std::string_view text, std::vector<std::string>& list, std::string_view delimiter);

/// The numbers of a version text; at least one, since an empty part reads as 0.
std::vector<int> versionNumbers(std::string_view version, char separator);

/// -1 when `a` is the lower version, 1 when it is the higher. Only the parts that both have count,
/// so "1.0" equals "1.0.1".
int compareVersion(std::string_view a, std::string_view b, char separator = '.');

} // namespace kelvora
