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

} // namespace kelvora
