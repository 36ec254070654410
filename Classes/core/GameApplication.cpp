// The application's life. ScoreKeeping.cpp and ActivityBridge.cpp have the rest of the class.

#include "Classes/core/GameApplication.h"

#include "Classes/core/Screens.h"
#include "engine/app/Director.h"
#include "engine/app/Notifications.h"
#include "engine/app/View.h"
#include "engine/files/Files.h"

#include <climits>

namespace kelvora {
namespace {

constexpr const char* APPLICATION_ID = "com.zantrel.games.kelvora";
constexpr Size BASE_DESIGN{640, 960};
constexpr float BASE_RATIO = 2.0f / 3;

bool isInProgress(GAME_STATE state) {
    return state == GAME_STATE_START || state == GAME_STATE_PLAYING;
}

void suspendDirector() {
    Director::shared().pause();
    Director::shared().stopDrawing();
}

} // namespace

int ANDROID_POS_OFFSET_Y = 107;
float JEWELS_GLOBAL_SCALE = 1;

Size GameApplication::designSizeFor(Size frame) {
    const float ratio = frame.width / frame.height;
    // The height is divided out in double precision: in single precision a 640 x 1136 frame, for
    // one, would come out a point higher.
    if (ratio > 0 && ratio < BASE_RATIO)
        return {BASE_DESIGN.width,
                static_cast<float>(std::trunc(double{BASE_DESIGN.width} / ratio))};
    return BASE_DESIGN;
}

GameApplication::GameApplication() : appID(APPLICATION_ID) {}

GameApplication::~GameApplication() = default;

bool GameApplication::onLaunch() {
    Director& director = Director::shared();
    director.setView(&View::shared());
    config = std::make_unique<Config>(director.getWinSize());
    sound = std::make_unique<Sound>();
    states = std::make_unique<GameStates>();
    states->setPlayCount(std::min(states->getPlayCount(), INT_MAX - 1) + 1);
    JEWELS_GLOBAL_SCALE = 2;
    director.setFrameInterval(1.0 / 60);
    layOutForFrame();
    director.runScene(screens::makeSplash());
    upgradeOldVersion();
    return true;
}

// A tall screen's extra height is shared out above and below the board.
void GameApplication::layOutForFrame() {
    const Size design = designSizeFor(View::shared().getFrameSize());
    ANDROID_POS_OFFSET_Y = static_cast<int>(design.height - BASE_DESIGN.height);
    Rect ground = config->getGroundRect();
    ground.y += static_cast<float>(ANDROID_POS_OFFSET_Y / 2);
    config->setGroundRect(ground);
}

// A game that waits on the rescue question is in progress too. It stays on the question, and its
// scene saves it as it stands.
void GameApplication::onBackground() {
    suspendDirector();
    const GAME_STATE state = states->getGamePlayState();
    if (isInProgress(state))
        states->setGamePlayState(GAME_STATE_PAUSED);
    if (gameDelegate && (isInProgress(state) || state == GAME_STATE_ASK_FOR_HELP))
        gameDelegate->KLVGamePaused(nullptr);
    postNotification(EVENT_COME_TO_BACKGROUND);
    Audio::shared().pauseMusic();
}

// The play scene sees the state in its next frame and opens its pause dialog.
void GameApplication::pauseGameInProgress() {
    if (gameDelegate && isInProgress(states->getGamePlayState()))
        states->setGamePlayState(GAME_STATE_PAUSED);
}

void GameApplication::onForeground() {
    onBecomeActive();
    sound->preloadAllEffect();
    if (states->getIsPlayingMusics() && states->getIsMusics())
        Audio::shared().resumeMusic();
}

void GameApplication::onResignActive() {
    suspendDirector();
    sound->stopAllEffect();
}

void GameApplication::onBecomeActive() {
    Director::shared().resume();
    Director::shared().startDrawing();
}

std::filesystem::path GameApplication::getAppImageSavePath() const {
    return files::getWritableDirectory();
}

} // namespace kelvora
