/*
 * Cuts up, edits and compares short texts such as score lists and version numbers. Unreadable
 * numbers count as 0 instead of raising an error, and the version functions build on that.
 */
#include "Classes/core/Text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kelvora {

int leadingInt(std::string_view text) {
    // The copy supplies the closing null that strtoll needs and a view may lack.
    const long long number = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

std::string m_replace(std::string_view text, std::string_view search, std::string_view replacement,
                      int count) {
    std::string result;
    // Counting up from 0 does not meet -1, so then only a failed search ends the loop. An empty
    // search would match forever and is kept out.
    for (int made = 0; made != count && !search.empty(); ++made) {
        const std::size_t found = text.find(search);
        if (found == text.npos)
            break;
        result.append(text.substr(0, found)).append(replacement);
        // Replaced text is not searched again: "aaa" with "aa" turned into "a" gives "aa".
        text.remove_prefix(found + search.size());
    }
    return result.append(text);
}

void split(std::string_view text, std::vector<std::string>& list, std::string_view delimiter) {
    // A text that is empty or all delimiters gives npos here, and the loop does not start.
    std::size_t start = text.find_first_not_of(delimiter);
    while (start < text.size()) {
        const std::size_t found = delimiter.empty() ? text.npos : text.find(delimiter, start);
        const std::size_t end = std::min(found, text.size());
        if (end > start)
            list.emplace_back(text.substr(start, end - start));
        start = end + delimiter.size();
    }
}

std::vector<int> versionNumbers(std::string_view version, char separator) {
    std::vector<int> numbers;
    // The "<=" lets a trailing separator count: "1.2." gives 1, 2 and 0.
    for (std::size_t start = 0; start <= version.size();) {
        const std::size_t end = std::min(version.find(separator, start), version.size());
        numbers.push_back(leadingInt(version.substr(start, end - start)));
        start = end + 1;
    }
    return numbers;
}

int compareVersion(std::string_view a, std::string_view b, char separator) {
    const std::vector<int> first = versionNumbers(a, separator);
    const std::vector<int> second = versionNumbers(b, separator);
    // Parts compare as numbers, so "1.10" is higher than "1.9".
    const auto [ofFirst, ofSecond] = std::ranges::mismatch(first, second);
    if (ofFirst == first.end() || ofSecond == second.end())
        return 0;
    return *ofFirst < *ofSecond ? -1 : 1;
}

} // namespace kelvora
