// What the application keeps for the player: score lists, miners, and the version that ran last.

#include "Classes/core/GameApplication.h"

#include "Classes/core/ScoreList.h"
#include "Classes/core/Text.h"
#include "engine/app/MessageBox.h"

#include <climits>

namespace kelvora {
namespace {

constexpr int UPGRADE_GIFT = 5;

std::string lastVersionOf(const UpgradeInfoText& upgradeInfo) {
    const std::size_t dash = upgradeInfo.find('-');
    return dash == upgradeInfo.npos ? upgradeInfo : upgradeInfo.substr(dash + 1);
}

} // namespace

void GameApplication::saveScore(int score, GAME_MODE mode, const std::string& name) {
    const bool isBest = score > getHeighScore(mode);
    if (mode == GAME_MODE_TIME_RUSH) {
        if (isBest)
            states->setBestScoreTimerush(score);
        states->setScoreListTR(addToScoreList(states->getScoreListTR(), score, name));
    } else {
        if (isBest)
            states->setBestScoreAction(score);
        states->setScoreListAC(addToScoreList(states->getScoreListAC(), score, name));
    }
    states->setLastSubmitName(name);
}

int GameApplication::getHeighScore(GAME_MODE mode) const {
    return mode == GAME_MODE_TIME_RUSH ? states->getBestScoreTimerush()
                                       : states->getBestScoreAction();
}

std::string GameApplication::getLastSubmitName(GAME_MODE /*mode*/) const {
    return states->getLastSubmitName();
}

void GameApplication::clearLocalScores(GAME_MODE mode) {
    if (mode == GAME_MODE_TIME_RUSH)
        states->setScoreListTR("");
    else
        states->setScoreListAC("");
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
