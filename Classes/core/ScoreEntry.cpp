#include "Classes/core/ScoreEntry.h"

#include "Classes/core/Services.h"

namespace kelvora {

void ScoreEntry::enter(int score, GAME_MODE mode, const std::string& name) {
    if (!entered) {
        entered = {name, application().saveScore(score, mode, name)};
    } else if (entered->name != name) {
        application().renameScore(score, mode, entered->place, name);
        entered->name = name;
    }
}

void ScoreEntry::enterUnderOfferedName(int score, GAME_MODE mode) {
    const std::string lastName = application().getLastSubmitName(mode);
    enter(score, mode, lastName.empty() ? std::string(PLACEHOLDER_NAME) : lastName);
}

} // namespace kelvora
