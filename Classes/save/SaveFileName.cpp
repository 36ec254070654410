#include "Classes/save/SaveFileName.h"

#include "Classes/core/Config.h"
#include "Classes/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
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

/// A part as a version text gives it: it begins with a decimal number that fits in an int, which
/// is what the ordering reads it as, and what follows the number ("0-beta", "0b") belongs to it. A
/// version text is split at every ".", so no part holds one.
bool isVersionPart(std::string_view part) {
    int number = 0;
    const char* end = part.data() + part.size();
    return !part.empty() && std::isdigit(static_cast<unsigned char>(part.front())) &&
           part.find('.') == part.npos &&
           std::from_chars(part.data(), end, number).ec == std::errc();
}

/// Every part, the empty ones too.
std::vector<std::string_view> partsOf(std::string_view tag) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= tag.size();) {
        const std::size_t end = std::min(tag.find('_', start), tag.size());
        parts.push_back(tag.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

std::string SaveFileName::toString() const {
    return fmt::format("{}_{}_{}.xml", STEM, tag, index);
}

// A name is one of ours when its index reads back as itself and each part of its tag begins with
// the number that the ordering compares: this rules out copies, backups and notes that merely
// mention the stem, and numbers written otherwise than the game writes them, which would order
// where no save of the game can stand. What a version text adds after a number is the maker's, and
// the saves of the version before an update have to be found. The game's own tag always counts,
// since its version text need not begin with numbers.
bool isSaveFileName(std::string_view name, std::string_view ownTag) {
    const SaveFileName parsed = splitStringWithStr(name);
    if (parsed.index < 0 || parsed.toString() != name)
        return false;
    const std::vector<std::string_view> parts = partsOf(parsed.tag);
    return parsed.tag == ownTag ||
           (parts.size() == TAG_PARTS && std::ranges::all_of(parts, isVersionPart));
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
