#pragma once

#include "Classes/core/GameStates.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

/// The name that the game-over layer offers when none was ever given.
inline constexpr std::string_view PLACEHOLDER_NAME = "Player1";

/// The entry that a game which has ended makes in its mode's score list, with the best score. The
/// first call enters it; later ones only raise and rename it, so that however many ways out a
/// player takes, and whenever the program is ended, the game counts once. Each call reaches the
/// disk in one save.
class ScoreEntry {
public:
    void enter(int score, GAME_MODE mode, const std::string& name);
    /// Under the name that the game-over layer would show in its field.
    void enterUnderOfferedName(int score, GAME_MODE mode);
    /// Once entered, follows the score up, the best scores with it.
    void raise(int score, GAME_MODE mode);

private:
    struct Entered {
        std::string name;
        std::size_t place;
        int score;
    };
    std::optional<Entered> entered;
};

} // namespace kelvora
