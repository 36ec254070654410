/*
 * Shows the result of a finished game in the look of its mode, takes a name, and leads on to a new
 * game or the main menu. Loading picks the mode's pictures, stores the best score and places the
 * nodes; entering adds the name field, the background observer and the picture reserve. Each
 * button passes through beginLeaving, so one of them at most takes effect, and saves the score
 * under the entered name. The mode is read from the shared state each time, so it must stay the
 * same while the layer is up.
 */
#include "Classes/dialogs/KLVGameOverScene.h"

#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"
#include "Classes/dialogs/Panels.h"
#include "engine/base/Unicode.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr float NAME_FONT_SIZE = 36;
/// The pencil at the right end of the name's box begins this far from the box's middle. A long
/// name keeps clear of it by a gap that shows at any window size, and as far from the left end.
constexpr float PENCIL_FROM_MIDDLE = 163;
constexpr float PENCIL_CLEARANCE = 20;
constexpr float BLINK_SECONDS = 0.25f;

constexpr Point COUNTS_SHIFT{0, 107};
constexpr Point BUTTONS_SHIFT{0, -60};

struct ModePanel {
    int adChancePercent;
    std::string_view nameFieldKey;
    Rect nameBox;
};

// Both boxes are 408 wide with their middle at x = 116 + 204 = 320; the one for a time rush lies
// 70 lower.
constexpr ModePanel ACTION_PANEL{50, "pos_gameover_ac_textfield", {116, 400, 408, 74}};
constexpr ModePanel TIME_RUSH_PANEL{20, "pos_gameover_tr_textfield", {116, 330, 408, 74}};

bool isTimeRush() {
    return states().getGameMode() == GAME_MODE_TIME_RUSH;
}

const ModePanel& modePanel() {
    return isTimeRush() ? TIME_RUSH_PANEL : ACTION_PANEL;
}

int finalScore() {
    return isTimeRush() ? states().getTrScore() : states().getScore();
}

// The stored best may be lower than the score just made, so the larger one counts: 500 against a
// stored 400 gives 500.
int bestScore() {
    return std::max(finalScore(), application().getHeighScore(states().getGameMode()));
}

void showAdByChance() {
    // The upper bound is not drawn, so the number runs from 0 to 99 and a chance of 20 passes for
    // the twenty numbers 0 to 19.
    const bool due = Config::getRandomNumber(0, 100) < modePanel().adChancePercent;
    if (due && application().isInterAdReady())
        application().showInterAd();
}

// Fails at the first character that cannot be decoded or is a control character. Taking a
// character shortens the view, which ends the loop; an empty text passes.
bool isPlainText(std::string_view text) {
    while (!text.empty()) {
        const std::optional<char32_t> character = takeCharacter(text);
        if (!character || *character < U' ' || (*character >= 0x7F && *character <= 0x9F))
            return false;
    }
    return true;
}

} // namespace

KLVGameOverScene::KLVGameOverScene() : SceneFileBindings("KLVGameOverScene") {
    bindMembers({
        {"bgAcSprite", bgAcSprite, 86},
        {"bgTrSprite", bgTrSprite, 87},
        {"iconJew", iconJew, 88},
        {"iconBall", iconBall, 89},
        {"labelBallCount", labelBallCount, 90},
        {"labelJewCount", labelJewCount, 91},
        {"labelBestScore", labelBestScore, 92},
        {"labelScore", labelScore, 93},
        {"labelLevel", labelLevel, 94},
        {"contentLayer", contentLayer, 95},
        {"newGameScore", newGameScore, 96},
        {"btnSubmit", btnSubmit, 97},
        {"btnRestart", btnRestart, 98},
        {"btnMenu", btnMenu, 99},
    });
    bindButtons({
        {"btnRestartPressed", handlerOf(this, &KLVGameOverScene::btnRestartPressed)},
        {"btnMenuPressed", handlerOf(this, &KLVGameOverScene::btnMenuPressed)},
        {"btnSubmitPressed", handlerOf(this, &KLVGameOverScene::btnSubmitPressed)},
    });
}

// Layout

void KLVGameOverScene::onNodeLoaded() {
    enlargeFonts();
    contentLayer->runAction(prepareDropIn(*contentLayer));
    showAdByChance();
    bgAcSprite->setVisible(!isTimeRush());
    bgTrSprite->setVisible(isTimeRush());
    labelLevel->setVisible(!isTimeRush());
    if (isTimeRush())
        showTimeRushResult();
    else
        showActionResult();
    states().setIsPlayingMusics(false);
    // Must come after the mode's own layout: a time rush sets the positions of the menu and
    // restart buttons outright, and a shift made before that would be lost.
    settlePositions();
    setBackKeyEnabled(true);
}

void KLVGameOverScene::enlargeFonts() {
    for (Label* label : {labelBallCount, labelJewCount})
        label->setFontSize(label->getFontSize() * 3);
    for (Label* label : {labelBestScore, labelScore, labelLevel})
        label->setFontSize(label->getFontSize() * 2);
}

void KLVGameOverScene::showActionResult() {
    labelLevel->setText(std::to_string(states().getLevel()));
    states().setAcBestScore(bestScore());
    showScores(states().getAcBestScore(), states().getIsShowNewRecord());
}

void KLVGameOverScene::showTimeRushResult() {
    states().setTrBestScore(bestScore());
    showScores(states().getTrBestScore(), states().getIsTrShowNewRecord());
    labelJewCount->setText(fmt::format("x{}", states().getTrFireElimateCount()));
    labelBallCount->setText(fmt::format("x{}", states().getTrSpecialElimateCount()));

    labelScore->setPosition(itemPosition("pos_gameover_tr_label_score"));
    labelBestScore->setPosition(itemPosition("pos_gameover_tr_label_best_score"));
    btnSubmit->setPosition(itemPosition("pos_gameover_tr_btn_submit"));
    btnMenu->setPosition(itemPosition("pos_gameover_tr_btn_menu"));
    btnRestart->setPosition(itemPosition("pos_gameover_tr_btn_restart"));
}

void KLVGameOverScene::showScores(int best, bool newRecord) {
    labelScore->setText(std::to_string(finalScore()));
    labelBestScore->setText(std::to_string(best));
    newGameScore->setVisible(newRecord);
}

// The shifts are relative to where the nodes stand, so a second run would move them twice as far.
void KLVGameOverScene::settlePositions() {
    shiftBy({0, halfTallOffset()});
    iconJew->shiftBy(COUNTS_SHIFT);
    iconBall->shiftBy(COUNTS_SHIFT);
    labelBallCount->shiftBy(COUNTS_SHIFT);
    labelJewCount->shiftBy(COUNTS_SHIFT);
    hangFromTop(*bgAcSprite, ANDROID_POS_OFFSET_Y);
    hangFromTop(*bgTrSprite, ANDROID_POS_OFFSET_Y);
    btnMenu->shiftBy(BUTTONS_SHIFT);
    btnRestart->shiftBy(BUTTONS_SHIFT);
}

// The name

void KLVGameOverScene::onEnter() {
    KeyboardNotificationLayer::onEnter();
    // One blink takes half a second. The action is kept as a member because mayDetach has to stop
    // the same one that mayAttach started.
    blinkAction = actions::repeatForever(
        actions::sequence({actions::fadeOut(BLINK_SECONDS), actions::fadeIn(BLINK_SECONDS)}));
    isBlinking = false;
    addNameField();
    // The handler holds a plain pointer to the layer, so onExit stops the observer.
    backgroundObserver.observe(EVENT_COME_TO_BACKGROUND, [this] { saveScore(); });
    // The menu may show the scores in the layer's own pictures.
    reservePicturesOf(*this, whatFollows);
    screens::reserveMainMenuPictures(whatFollows);
    screens::reserveNewGamePictures(whatFollows, states().getGameMode());
}

void KLVGameOverScene::onExit() {
    KeyboardNotificationLayer::onExit();
    whatFollows.clear();
    backgroundObserver.stop();
    blinkAction = nullptr;
}

void KLVGameOverScene::addNameField() {
    const ModePanel& panel = modePanel();
    nameField = make<TextField>(PLACEHOLDER_NAME, "ANTQUAB.TTF", NAME_FONT_SIZE);
    nameField->setPlaceholderColour({255, 255, 255});
    // The text is centred in the box and may reach 163 - 20 = 143 to either side, which makes 286
    // in all.
    nameField->setMaxWidth(2 * (PENCIL_FROM_MIDDLE - PENCIL_CLEARANCE));
    nameField->setDelegate(this);
    nameField->setPosition(itemPosition(panel.nameFieldKey));
    nameField->setText(application().getLastSubmitName(states().getGameMode()));
    contentLayer->addChild(nameField);
    // The whole box takes the tap, not just the text, whose size depends on the name. The base
    // class also measures the keyboard's overlap against this box.
    setClickedRect(panel.nameBox);
    trackedNode = nameField;
}

void KLVGameOverScene::onClickTrackNode(bool inside) {
    logInfo("A tap {} the name field", inside ? "on" : "beside");
    if (inside)
        nameField->attachKeyboard();
    else
        nameField->detachKeyboard();
}

bool KLVGameOverScene::mayAttach(TextField& field) {
    // The flag keeps a repeated request from running the blink a second time on the same field.
    if (!std::exchange(isBlinking, true))
        field.runAction(blinkAction);
    return true;
}

bool KLVGameOverScene::mayDetach(TextField& field) {
    if (std::exchange(isBlinking, false)) {
        field.stopAction(blinkAction);
        // The blink can be stopped halfway through a fade, so full opacity is put back by hand.
        field.setOpacity(255);
    }
    return true;
}

// The save document cannot hold control characters. A line feed only closes the keyboard.
bool KLVGameOverScene::mayInsert(TextField& field, std::string_view text) {
    // The count is the one before the insertion: at 19 characters a plain text may still go in, at
    // 20 it may not. A line feed passes even then.
    return text.starts_with('\n') ||
           (field.getCharacterCount() < maxNameLength && isPlainText(text));
}

const std::string& KLVGameOverScene::getEnteredName() const {
    // An empty field stands for the placeholder, both in the saved entry and in the submitted
    // score.
    return nameField->getText().empty() ? nameField->getPlaceholder() : nameField->getText();
}

// The ways out

void KLVGameOverScene::btnRestartPressed(Object*) {
    if (!beginLeaving())
        return;
    saveScore();
    RestartGame();
}

void KLVGameOverScene::btnSubmitPressed(Object*) {
    if (!beginLeaving())
        return;
    // The name field can still be read below, because the scene with this layer stays until the
    // next tick.
    leaveForMainMenu();
    saveScore();
    application().submitScoreToScoreloop(finalScore(), states().getGameMode(), getEnteredName());
}

void KLVGameOverScene::btnMenuPressed(Object*) {
    if (!beginLeaving())
        return;
    logInfo("{}", nameField->getText());
    saveScore();
    leaveForMainMenu();
}

// The scene changes only at the next tick, and until then the buttons and the Back key are live.
bool KLVGameOverScene::beginLeaving() {
    // The first call sets the flag, clicks and answers true; later ones answer false without a
    // sound. Nothing sets the flag back, so a layer serves for one leaving.
    if (std::exchange(isLeaving, true))
        return false;
    playClick();
    return true;
}

void KLVGameOverScene::saveScore() {
    scoreEntry.enter(finalScore(), states().getGameMode(), getEnteredName());
}

void KLVGameOverScene::RestartGame() {
    // The old delegate goes first. Cleared after makeGame, this would also drop a delegate set
    // while the new game is made.
    application().setGameDelegate(nullptr);
    Node* game = screens::makeGame(/*replay=*/true);
    states().setGamePlayState(GAME_STATE_START);
    Director::shared().replaceScene(game);
}

} // namespace kelvora
