#pragma once

#include "Classes/core/Config.h"
#include "Classes/core/GameDelegates.h"
#include "Classes/core/GameStates.h"
#include "Classes/core/NetStates.h"
#include "Classes/core/Sound.h"
#include "engine/app/Application.h"
#include "engine/scene/Node.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

/// The design height above 960 on screens narrower than 2:3, else 0. Layouts shift by it.
extern int ANDROID_POS_OFFSET_Y;
/// Multiplies the speeds of the jewels' particles.
extern float JEWELS_GLOBAL_SCALE;

/// Posted as the application goes to the background, where it may be ended without a word.
inline constexpr std::string_view EVENT_COME_TO_BACKGROUND = "event_come_to_background";

/// The game's one application object: its life, its shared parts, and its calls to the Java
/// activity. Services.h has the short ways to it.
class GameApplication : public Application {
public:
    /// Null before the launch and after the shut-down.
    static GameApplication* shared() {
        return static_cast<GameApplication*>(Application::shared());
    }
    /// 640 points wide, and 960 high unless the frame is narrower than 2:3.
    static Size designSizeFor(Size frame);

    GameApplication();
    ~GameApplication() override;

    bool onLaunch() override;
    void onBackground() override;
    /// Has a game in progress pause in its next frame, as it does in the background, for what
    /// comes over it. A paused game, a dialog or another screen stays as it is.
    void pauseGameInProgress();
    void onForeground() override;
    void onResignActive();
    void onBecomeActive();

    // The first three exist from the launch on.
    Config& getConfig() { return *config; }
    Sound& getSound() { return *sound; }
    GameStates& getGameStates() { return *states; }
    NetStates& getNetStates() { return netStates; }

    const std::string& getAppID() const { return appID; }
    void setAppID(std::string value) { appID = std::move(value); }
    bool getIsWAB() const { return isWAB; }
    void setIsWAB(bool value) { isWAB = value; }
    Size getScreenSize() const { return screenSize; }
    void setScreenSize(Size value) { screenSize = value; }
    std::filesystem::path getAppImageSavePath() const;

    /// The play scene, not owned. A delegate that is destroyed clears its own registration.
    KLVGameDelegate* getGameDelegate() const { return gameDelegate; }
    void setGameDelegate(KLVGameDelegate* delegate) { gameDelegate = delegate; }

    /// Null until a screen first asks for it. It is kept here so that it goes, and its transfers
    /// end, with the application.
    Node* getPromotionBanner() const { return promotionBanner; }
    void setPromotionBanner(Node* banner) { promotionBanner = banner; }

    // Score lists and the version's bookkeeping.

    /// Enters the score, with the mode's best scores, in one save. Answers the entry's place in the
    /// list, for raiseScore and renameScore: ten or more when the score does not make it.
    std::size_t saveScore(int score, GAME_MODE mode, const std::string& name);
    /// Gives the entry that saveScore placed a higher score, and answers its new place.
    std::size_t raiseScore(int from, int to, GAME_MODE mode, std::size_t place,
                           const std::string& name);
    /// Gives the entry that saveScore placed another name.
    void renameScore(int score, GAME_MODE mode, std::size_t place, const std::string& name);
    /// -1 when no score was ever saved.
    int getHeighScore(GAME_MODE mode) const;
    /// The name given when a score was last entered: empty when none was, the placeholder's
    /// entries included.
    std::string getLastSubmitName(GAME_MODE mode) const;
    void upgradeOldVersion();

    // Calls to the Java activity. A method that the activity lacks is skipped.

    /// -1 without an answer.
    int checkSupportIAB();
    void checkAndUseItems();
    void openCoinCar();
    /// Only asks: the count arrives later, in goodsItemNumber.
    void getGoodsItemNumber();
    /// The outcome arrives later, through receivePurchase.
    void buyChips(float amount);
    void showInterAd();
    void showOrCloseAdMob(bool show, Point position);
    void openURL(const std::string& link);
    void openMoreGame();
    void openRateUS();
    void submitScoreToScoreloop(int score, GAME_MODE mode, const std::string& name);
    void showHeighScoreView();
    std::optional<std::vector<std::string>> getInstalledAppList();
    /// "1.0" without an answer.
    std::string getCurrentAppVersion();
    void showContactUs();

    // What the Java activity reports; on the engine's thread, like everything here.

    /// A negative amount is a purchase that failed.
    void receivePurchase(int miners);
    void clearLocalScores(GAME_MODE mode);

    // What this platform does not support.

    bool isInterAdReady() const { return true; }
    bool isInterAdShowed() const { return true; }
    bool isInterLoadFail() const { return false; }
    bool checkInstalledApplication(const std::string& /*id*/) const { return false; }
    void setAdmobEnableTouch(bool) {}
    void setBgMusicVol(float) {}
    void setAutoLockScreenEnable(bool) {}

    /// 1 after a purchase that succeeded, 0 after one that failed.
    int paySuccess = 0;
    /// The goods waiting in the shop, as the activity last reported them.
    int goodsItemNumber = 0;

private:
    void layOutForFrame();
    void addMiners(int count);
    /// Raises the mode's best scores to this one, where it is higher.
    void keepBestScore(int score, GAME_MODE mode);

    std::unique_ptr<Config> config;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<GameStates> states;
    NetStates netStates;
    std::string appID;
    bool isWAB = false;
    KLVGameDelegate* gameDelegate = nullptr;
    Size screenSize;
    Ref<Node> promotionBanner;
};

} // namespace kelvora
