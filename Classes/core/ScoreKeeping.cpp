// What the application keeps for the player: score lists, miners, and the version that ran last.

#include "Classes/core/GameApplication.h"

#include "Classes/core/ScoreEntry.h"
#include "Classes/core/ScoreList.h"
#include "Classes/core/Text.h"
#include "engine/app/MessageBox.h"

#include <algorithm>
#include <climits>

namespace kelvora {
namespace {

constexpr int UPGRADE_GIFT = 5;

std::string lastVersionOf(const UpgradeInfoText& upgradeInfo) {
    const std::size_t dash = upgradeInfo.find('-');
    return dash == upgradeInfo.npos ? upgradeInfo : upgradeInfo.substr(dash + 1);
}

/// One mode's score list in the game state.
class ModeList {
public:
    ModeList(GameStates& states, GAME_MODE mode)
        : states(states), isTimeRush(mode == GAME_MODE_TIME_RUSH) {}

    ScoreListText get() const {
        return isTimeRush ? states.getScoreListTR() : states.getScoreListAC();
    }
    void set(const ScoreListText& list) const {
        if (isTimeRush)
            states.setScoreListTR(list);
        else
            states.setScoreListAC(list);
    }

private:
    GameStates& states;
    bool isTimeRush;
};

// A score entered under the placeholder had no name given: the next field starts with the
// placeholder again, rather than with its text to type after.
std::string asNameGiven(const std::string& name) {
    return name == PLACEHOLDER_NAME ? std::string() : name;
}

} // namespace

// Both bests: the list's, and the one that the game-over layer shows, which earlier versions wrote
// only as the layer came.
void GameApplication::keepBestScore(int score, GAME_MODE mode) {
    const int best = std::max(score, getHeighScore(mode));
    if (mode == GAME_MODE_TIME_RUSH) {
        states->setBestScoreTimerush(best);
        states->setTrBestScore(best);
    } else {
        states->setBestScoreAction(best);
        states->setAcBestScore(best);
    }
}

std::size_t GameApplication::saveScore(int score, GAME_MODE mode, const std::string& name) {
    const SavedTogether together;
    keepBestScore(score, mode);
    const ModeList list(*states, mode);
    const ScoreListText text = list.get();
    list.set(addToScoreList(text, score, name));
    states->setLastSubmitName(asNameGiven(name));
    return placeInScoreList(text, score);
}

// An entry that was cut off from the list has nothing to remove, and may come in now.
std::size_t GameApplication::raiseScore(int from, int to, GAME_MODE mode, std::size_t place,
                                        const std::string& name) {
    const SavedTogether together;
    keepBestScore(to, mode);
    const ModeList list(*states, mode);
    const ScoreListText text = removeFromScoreList(list.get(), place, from, name);
    list.set(addToScoreList(text, to, name));
    return placeInScoreList(text, to);
}

void GameApplication::renameScore(int score, GAME_MODE mode, std::size_t place,
                                  const std::string& name) {
    const SavedTogether together;
    const ModeList list(*states, mode);
    list.set(renameInScoreList(list.get(), place, score, name));
    states->setLastSubmitName(asNameGiven(name));
}

int GameApplication::getHeighScore(GAME_MODE mode) const {
    return mode == GAME_MODE_TIME_RUSH ? states->getBestScoreTimerush()
                                       : states->getBestScoreAction();
}

// Earlier versions kept the placeholder as a name given.
std::string GameApplication::getLastSubmitName(GAME_MODE /*mode*/) const {
    return asNameGiven(states->getLastSubmitName());
}

void GameApplication::clearLocalScores(GAME_MODE mode) {
    ModeList(*states, mode).set("");
}

void GameApplication::receivePurchase(int miners) {
    paySuccess = miners < 0 ? 0 : 1;
    addMiners(std::max(miners, 0));
}

void GameApplication::addMiners(int count) {
    states->setMoney(std::min(states->getMoney(), INT_MAX - count) + count);
}

void GameApplication::upgradeOldVersion() {
    const UpgradeInfoText upgradeInfo = states->getAppUpgradeInfo();
    const std::string current = getCurrentAppVersion();
    // An install that ran before versions were noted.
    if (upgradeInfo.empty() && states->getPlayCount() > 1) {
        states->setAppUpgradeInfo("1.0.0-" + current);
        addMiners(UPGRADE_GIFT);
        showMessageBox("Thanks for update, you got 5 free miners!");
        return;
    }
    // A fresh install is always noted: as a version, the empty text would equal any "0.x".
    const std::string last = lastVersionOf(upgradeInfo);
    if (upgradeInfo.empty() || compareVersion(current, last) != 0)
        states->setAppUpgradeInfo(last + '-' + current);
}

} // namespace kelvora
