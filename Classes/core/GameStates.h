#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace kelvora {

enum GAME_MODE : int { GAME_MODE_ACTION = 0, GAME_MODE_TIME_RUSH = 1 };

/// The numbers are stored in saved games.
enum GAME_STATE : int {
    GAME_STATE_START = 0, // the board is being dealt
    GAME_STATE_PLAYING = 1,
    GAME_STATE_PAUSED = 2,
    GAME_STATE_ASK_FOR_HELP = 3,
    GAME_STATE_GAME_OVER = 4,
    GAME_STATE_GAME_OVER_SHOWN = 5, // known to the Action scene alone
};

/// A mode's top ten, as it is stored and as the online scoreboard takes it: "700,Ann#500,Bo".
using ScoreListText = std::string;
/// The previous version, a "-" and the current one.
using UpgradeInfoText = std::string;

/// One value of the save data. Reading is cheap; every write rewrites the save files.
template <class T>
struct SavedValue {
    std::string_view key;
    T whenMissing{};

    T get() const;
    void set(const T& value) const;
};

/// While one exists, the values set are kept in memory, and the last to go writes them in one save:
/// what belongs together reaches the disk together, however the program is ended in between.
class SavedTogether {
public:
    SavedTogether();
    SavedTogether(const SavedTogether&) = delete;
    SavedTogether& operator=(const SavedTogether&) = delete;
    ~SavedTogether();
};

/// Settings, progress, and the flags through which the screens talk to each other.
class GameStates {
public:
    // Kept in the save data.

    /// The number of launches.
    int getPlayCount() const { return playCount.get(); }
    void setPlayCount(int value) { playCount.set(value); }
    /// No game was started yet; the first one is preceded by the tutorial.
    bool getIsFirstPlay() const { return isFirstPlay.get(); }
    void setIsFirstPlay(bool value) { isFirstPlay.set(value); }
    /// The player has accepted the rate-us prompt.
    bool getIsRateus() const { return isRateus.get(); }
    void setIsRateus(bool value) { isRateus.set(value); }
    bool getIsSounds() const { return isSounds.get(); }
    void setIsSounds(bool value) { isSounds.set(value); }
    bool getIsMusics() const { return isMusics.get(); }
    void setIsMusics(bool value) { isMusics.set(value); }
    /// The miners owned. No play leaves fewer than none, though a damaged save may hold that.
    int getMoney() const { return std::max(money.get(), 0); }
    void setMoney(int value) { money.set(value); }
    /// The game in progress; empty when there is none.
    std::string getAcGameRestore() const { return acGameRestore.get(); }
    void setAcGameRestore(const std::string& value) { acGameRestore.set(value); }
    std::string getTrGameRestore() const { return trGameRestore.get(); }
    void setTrGameRestore(const std::string& value) { trGameRestore.set(value); }
    /// The best score as the game-over layer keeps it.
    int getAcBestScore() const { return acBestScore.get(); }
    void setAcBestScore(int value) { acBestScore.set(value); }
    int getTrBestScore() const { return trBestScore.get(); }
    void setTrBestScore(int value) { trBestScore.set(value); }
    /// The best score ever entered into the list; -1 before the first.
    int getBestScoreAction() const { return bestScoreAction.get(); }
    void setBestScoreAction(int value) { bestScoreAction.set(value); }
    int getBestScoreTimerush() const { return bestScoreTimerush.get(); }
    void setBestScoreTimerush(int value) { bestScoreTimerush.set(value); }
    ScoreListText getScoreListAC() const { return scoreListAC.get(); }
    void setScoreListAC(const ScoreListText& value) { scoreListAC.set(value); }
    ScoreListText getScoreListTR() const { return scoreListTR.get(); }
    void setScoreListTR(const ScoreListText& value) { scoreListTR.set(value); }
    std::string getLastSubmitName() const { return lastSubmitName.get(); }
    void setLastSubmitName(const std::string& value) { lastSubmitName.set(value); }
    UpgradeInfoText getAppUpgradeInfo() const { return appUpgradeInfo.get(); }
    void setAppUpgradeInfo(const UpgradeInfoText& value) { appUpgradeInfo.set(value); }

    // In memory only: both modes and the menus.

    GAME_MODE getGameMode() const { return gameMode; }
    void setGameMode(GAME_MODE value) { gameMode = value; }
    GAME_STATE getGamePlayState() const { return gamePlayState; }
    void setGamePlayState(GAME_STATE value) { gamePlayState = value; }
    /// The rate-us prompt was shown in this run.
    bool getisShowedRateUs() const { return isShowedRateUs; }
    void setisShowedRateUs(bool value) { isShowedRateUs = value; }
    /// The online scoreboard is open.
    bool getIsShowHighScoreView() const { return isShowHighScoreView; }
    void setIsShowHighScoreView(bool value) { isShowHighScoreView = value; }
    bool getIsPlayingMusics() const { return isPlayingMusics; }
    void setIsPlayingMusics(bool value) { isPlayingMusics = value; }
    /// The BACKGROUND_TRACK to resume.
    int getCurBackgroundMusic() const { return curBackgroundMusic; }
    void setCurBackgroundMusic(int value) { curBackgroundMusic = value; }
    /// The board is to be searched for matches.
    bool getJewelsHasChanged() const { return jewelsHasChanged; }
    void setJewelsHasChanged(bool value) { jewelsHasChanged = value; }
    /// "row,column;" for every fire jewel of the run being tested.
    const std::string& getFireJewelsList() const { return fireJewelsList; }
    void setFireJewelsList(std::string value) { fireJewelsList = std::move(value); }

    // In memory only: Action.

    int getLevel() const { return level; }
    void setLevel(int value) { level = value; }
    int getScore() const { return score; }
    void setScore(int value) { score = value; }
    /// The score when this level began.
    int getLastScore() const { return lastScore; }
    void setLastScore(int value) { lastScore = value; }
    int getCurrentLevelScore() const { return currentLevelScore; }
    void setCurrentLevelScore(int value) { currentLevelScore = value; }
    /// What the time bar has drained in this level.
    int getReduseScore() const { return reduseScore; }
    void setReduseScore(int value) { reduseScore = value; }
    bool getLevelChange() const { return levelChange; }
    void setLevelChange(bool value) { levelChange = value; }
    /// The bar is full and the level-up sequence runs.
    bool getLevelUp() const { return levelUp; }
    void setLevelUp(bool value) { levelUp = value; }
    bool getAcGameOver() const { return acGameOver; }
    void setAcGameOver(bool value) { acGameOver = value; }
    int getBackGroundIndex() const { return backGroundIndex; }
    void setBackGroundIndex(int value) { backGroundIndex = value; }
    /// The second game track plays instead of the first.
    bool getIsPLayMainFirst() const { return isPLayMainFirst; }
    void setIsPLayMainFirst(bool value) { isPLayMainFirst = value; }
    bool getIsShowNewRecord() const { return isShowNewRecord; }
    void setIsShowNewRecord(bool value) { isShowNewRecord = value; }
    /// The no-more-moves notice was shown.
    bool getIsPlayNoMoreMoves() const { return isPlayNoMoreMoves; }
    void setIsPlayNoMoreMoves(bool value) { isPlayNoMoreMoves = value; }
    /// The board has no move: a reshuffle is due.
    bool getIsNoMoveJewelsNow() const { return isNoMoveJewelsNow; }
    void setIsNoMoveJewelsNow(bool value) { isNoMoveJewelsNow = value; }

    // In memory only: Time Rush.

    int getTrScore() const { return trScore; }
    void setTrScore(int value) { trScore = value; }
    int getTrFireElimateCount() const { return trFireElimateCount; }
    void setTrFireElimateCount(int value) { trFireElimateCount = value; }
    int getTrSpecialElimateCount() const { return trSpecialElimateCount; }
    void setTrSpecialElimateCount(int value) { trSpecialElimateCount = value; }
    bool getTrGameOver() const { return trGameOver; }
    void setTrGameOver(bool value) { trGameOver = value; }
    bool getIsTrPLayMainFirst() const { return isTrPLayMainFirst; }
    void setIsTrPLayMainFirst(bool value) { isTrPLayMainFirst = value; }
    bool getIsTrShowNewRecord() const { return isTrShowNewRecord; }
    void setIsTrShowNewRecord(bool value) { isTrShowNewRecord = value; }
    bool getIsTrPlayNoMoreMoves() const { return isTrPlayNoMoreMoves; }
    void setIsTrPlayNoMoreMoves(bool value) { isTrPlayNoMoreMoves = value; }
    bool getIsTrNoMoveJewelsNow() const { return isTrNoMoveJewelsNow; }
    void setIsTrNoMoveJewelsNow(bool value) { isTrNoMoveJewelsNow = value; }

private:
    SavedValue<int> playCount{"game_states_play_count", 0};
    SavedValue<bool> isFirstPlay{"game_states_isfirstrun", true};
    SavedValue<bool> isRateus{"game_states_is_rateus", false};
    SavedValue<bool> isSounds{"game_states_issound", true};
    SavedValue<bool> isMusics{"game_states_ismusic", true};
    SavedValue<int> money{"game_money", 10};
    SavedValue<std::string> acGameRestore{"game_action_restore_data"};
    SavedValue<std::string> trGameRestore{"game_timerush_restore_data"};
    SavedValue<int> acBestScore{"game_best_score_action", 0};
    SavedValue<int> trBestScore{"game_best_score_timerush", 0};
    SavedValue<int> bestScoreAction{"game_state_bestscore_ac", -1};
    SavedValue<int> bestScoreTimerush{"game_state_bestscore_tr", -1};
    SavedValue<ScoreListText> scoreListAC{"game_state_scorelist_ac"};
    SavedValue<ScoreListText> scoreListTR{"game_state_scorelist_tr"};
    SavedValue<std::string> lastSubmitName{"game_state_last_submitname"};
    SavedValue<UpgradeInfoText> appUpgradeInfo{"game_states_app_upgrade"};

    GAME_MODE gameMode = GAME_MODE_ACTION;
    GAME_STATE gamePlayState = GAME_STATE_START;
    bool isShowedRateUs = false;
    bool isShowHighScoreView = false;
    bool isPlayingMusics = false;
    int curBackgroundMusic = 0;
    bool jewelsHasChanged = false;
    std::string fireJewelsList;

    int level = 1;
    int score = 0;
    int lastScore = 0;
    int currentLevelScore = 0;
    int reduseScore = 0;
    bool levelChange = false;
    bool levelUp = false;
    bool acGameOver = false;
    int backGroundIndex = 0;
    bool isPLayMainFirst = false;
    bool isShowNewRecord = false;
    bool isPlayNoMoreMoves = false;
    bool isNoMoveJewelsNow = false;

    int trScore = 0;
    int trFireElimateCount = 0;
    int trSpecialElimateCount = 0;
    bool trGameOver = false;
    bool isTrPLayMainFirst = false;
    bool isTrShowNewRecord = false;
    bool isTrPlayNoMoreMoves = false;
    bool isTrNoMoveJewelsNow = false;
};

} // namespace kelvora
