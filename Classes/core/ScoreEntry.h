#pragma once

#include "Classes/core/GameStates.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

/// The name that the game-over layer offers when none was ever given.
inline constexpr std::string_view PLACEHOLDER_NAME = "Player1";

/// The entry that a game which has ended makes in its mode's score list, with the best score. The
/// first name given enters it; a later one only renames it, so that however many ways out a player
/// takes, and whenever the system ends the program, the game counts once.
class ScoreEntry {
public:
    void enter(int score, GAME_MODE mode, const std::string& name);
    /// Under the name that the game-over layer would show in its field.
    void enterUnderOfferedName(int score, GAME_MODE mode);

private:
    struct Entered {
        std::string name;
        std::size_t place;
    };
    std::optional<Entered> entered;
};

} // namespace kelvora
