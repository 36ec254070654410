/*
 * Edits a score list by reading the whole text into entries, changing those and writing the text
 * anew. Nothing here sorts: the order from high to low holds because each new entry goes in before
 * the first lower score. An entry is found again by its place, and its score guards against a list
 * that has changed since.
 */
#include "Classes/core/ScoreList.h"

#include "Classes/core/Text.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr std::size_t LIST_LENGTH = 10;

std::string writeScoreList(const std::vector<ScoreInfoItem>& entries) {
    std::string list;
    for (const ScoreInfoItem& entry : entries)
        list += (list.empty() ? "" : "#") + std::to_string(entry.score) + ',' + entry.name;
    return list;
}

// The separators may not occur inside a name, so "A,B#1" is stored as "A_B_1".
std::string entryName(std::string_view name) {
    return m_replace(m_replace(name, ",", "_"), "#", "_");
}

// For 500 in a list of 700, 500 and 300 this is index 2, behind the equal score. Without a lower
// score it is the end, where insert appends.
auto firstLowerThan(std::vector<ScoreInfoItem>& entries, int score) {
    return std::ranges::find_if(
        entries, [score](const ScoreInfoItem& entry) { return entry.score < score; });
}

} // namespace

std::vector<ScoreInfoItem> readScoreList(std::string_view list) {
    std::vector<std::string> pieces;
    split(list, pieces, "#");
    std::vector<ScoreInfoItem> entries;
    for (const std::string& piece : pieces) {
        std::vector<std::string> fields;
        split(piece, fields, ",");
        // Empty fields are dropped by split, so "500," has one field and is skipped.
        if (fields.size() >= 2)
            entries.push_back({leadingInt(fields[0]), fields[1]});
    }
    return entries;
}

std::string addToScoreList(std::string_view list, int score, std::string_view name) {
    std::vector<ScoreInfoItem> entries = readScoreList(list);
    entries.insert(firstLowerThan(entries, score), {score, entryName(name)});
    // Without the minimum, a short list would be padded with blank entries.
    entries.resize(std::min(entries.size(), LIST_LENGTH));
    return writeScoreList(entries);
}

// Needs the list from before the insertion; counted in the new list, the entry would pass itself
// and come out one too high.
std::size_t placeInScoreList(std::string_view list, int score) {
    std::vector<ScoreInfoItem> entries = readScoreList(list);
    return static_cast<std::size_t>(firstLowerThan(entries, score) - entries.begin());
}

std::string removeFromScoreList(std::string_view list, std::size_t place, int score,
                                std::string_view name) {
    std::vector<ScoreInfoItem> entries = readScoreList(list);
    // The range is tested first, as the other tests index with it. The stored name went through
    // entryName, so the given one must too.
    if (place >= entries.size() || entries[place].score != score ||
        entries[place].name != entryName(name))
        return std::string(list);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(place));
    return writeScoreList(entries);
}

std::string renameInScoreList(std::string_view list, std::size_t place, int score,
                              std::string_view name) {
    std::vector<ScoreInfoItem> entries = readScoreList(list);
    if (place >= entries.size() || entries[place].score != score)
        return std::string(list);
    entries[place].name = entryName(name);
    return writeScoreList(entries);
}

} // namespace kelvora
