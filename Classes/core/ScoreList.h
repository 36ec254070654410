#pragma once

// Reading and extending a ScoreListText, such as "700,Ann#500,Bo".

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

struct ScoreInfoItem {
    int score = 0;
    std::string name;
};

/// Leaves out the pieces that lack a score or a name.
std::vector<ScoreInfoItem> readScoreList(std::string_view list);

/// The list with a new entry in its place, after any equal scores, and cut to ten. The two
/// separators become "_" in the entry's name.
std::string addToScoreList(std::string_view list, int score, std::string_view name);
/// The index that addToScoreList gives a new entry; ten or more when the entry is cut off.
std::size_t placeInScoreList(std::string_view list, int score);
/// The list without the entry at that place, as long as it still holds that score and name.
std::string removeFromScoreList(std::string_view list, std::size_t place, int score,
                                std::string_view name);
/// The list with the entry at that place named anew, as long as it still holds that score.
std::string renameInScoreList(std::string_view list, std::size_t place, int score,
                              std::string_view name);

} // namespace kelvora
