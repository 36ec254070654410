/*
 * Turns the repeated calls of one ended game into a single row of the score list, by remembering
 * the row's name, place and score and handing them back with each change.
 */
#include "Classes/core/ScoreEntry.h"

#include "Classes/core/Services.h"

namespace kelvora {

void ScoreEntry::enter(int score, GAME_MODE mode, const std::string& name) {
    const SavedTogether together;
    if (!entered) {
        entered = {name, application().saveScore(score, mode, name), score};
        return;
    }
    // Raised first under the old name, because the old row is found by it; the rename then works
    // with the new place and score.
    raise(score, mode);
    if (entered->name != name) {
        application().renameScore(entered->score, mode, entered->place, name);
        entered->name = name;
    }
}

void ScoreEntry::enterUnderOfferedName(int score, GAME_MODE mode) {
    const std::string lastName = application().getLastSubmitName(mode);
    enter(score, mode, lastName.empty() ? std::string(PLACEHOLDER_NAME) : lastName);
}

void ScoreEntry::raise(int score, GAME_MODE mode) {
    if (!entered || score <= entered->score)
        return;
    entered->place =
        application().raiseScore(entered->score, score, mode, entered->place, entered->name);
    entered->score = score;
}

} // namespace kelvora
