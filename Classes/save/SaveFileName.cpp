#include "Classes/save/SaveFileName.h"

#include "Classes/core/Config.h"
#include "Classes/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace kelvora {
namespace {

constexpr std::string_view STEM = "GameData";
constexpr std::size_t TAG_PARTS = 3;

/// The tag's three numbers and the index. Every name has a rank, so any set of names has an order.
std::vector<int> rankOf(std::string_view name) {
    const SaveFileName parsed = splitStringWithStr(name);
    std::vector<int> rank = versionNumbers(parsed.tag, '_');
    rank.resize(TAG_PARTS);
    rank.push_back(parsed.index);
    return rank;
}

/// A decimal number as it is written: digits alone, no leading zero, and within an int, which is
/// what the ordering reads each part as.
bool isPlainNumber(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && number >= 0 && fmt::to_string(number) == text;
}

} // namespace

std::string SaveFileName::toString() const {
    return fmt::format("{}_{}_{}.xml", STEM, tag, index);
}

// A name is one of ours when every part of it reads back as itself: this rules out copies, backups
// and notes that merely mention the stem, and numbers written otherwise than the game writes them,
// which would order where no save of the game can stand. The game's own tag always counts, since
// its version text need not be made of numbers, and its saves have to be found again.
bool isSaveFileName(std::string_view name, std::string_view ownTag) {
    const SaveFileName parsed = splitStringWithStr(name);
    if (parsed.index < 0 || parsed.toString() != name)
        return false;
    // An empty last part is dropped here, and so leaves too few.
    const std::vector<std::string> parts = Config::componentByChar(parsed.tag, '_');
    return parsed.tag == ownTag ||
           (parts.size() == TAG_PARTS && std::ranges::all_of(parts, isPlainNumber));
}

// The text comes from the activity. A further part or a "_" would be read back as the index, and a
// "/" would lead out of the directory.
std::string versionTagOf(std::string_view versionText) {
    const std::string harmless = m_replace(m_replace(versionText, "_", "-"), "/", "-");
    std::vector<std::string> parts = Config::componentByChar(harmless, '.');
    parts.resize(TAG_PARTS, "0");
    return fmt::to_string(fmt::join(parts, "_"));
}

SaveFileName splitStringWithStr(std::string_view name) {
    const std::size_t first = name.find('_');
    const std::string_view rest = first == name.npos ? name : name.substr(first + 1);
    std::size_t indexStart = 0;
    for (std::size_t part = 0; part < TAG_PARTS; ++part) {
        const std::size_t separator = rest.find('_', indexStart);
        if (separator == rest.npos)
            return {std::string(rest), 0};
        indexStart = separator + 1;
    }
    return {std::string(rest.substr(0, indexStart - 1)), leadingInt(rest.substr(indexStart))};
}

int compareFileVersion(std::string_view tagA, std::string_view tagB) {
    return compareVersion(tagA, tagB, '_');
}

int compareFileName(std::string_view nameA, std::string_view nameB) {
    const std::vector<int> a = rankOf(nameA);
    const std::vector<int> b = rankOf(nameB);
    return a == b ? 0 : a < b ? -1 : 1;
}

} // namespace kelvora
