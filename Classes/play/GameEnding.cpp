#include "Classes/play/GameEnding.h"

#include "Classes/core/Screens.h"
#include "Classes/play/PlayScene.h"

namespace kelvora {

// The saved game goes with the entry, lest a resumed game count twice.
void GameEnding::begin() {
    previousBestScore = application().getHeighScore(game.rules.mode);
    finalePlaying = game.rules.hasFinale;
    game.setPlayState(GAME_STATE_GAME_OVER);
    {
        const SavedTogether together;
        game.rules.savedGame.set("");
        scoreEntry.enterUnderOfferedName(game.rules.score.get(), game.rules.mode);
    }
    // Decoded while the result is told.
    screens::prefetchGameOverPictures();
}

void GameEnding::followScore() {
    if (!layerShown)
        scoreEntry.raise(game.rules.score.get(), game.rules.mode);
}

void GameEnding::update() {
    followScore();
    if (!std::exchange(announced, true))
        announceResult();
    const bool isRecordAnimating = newRecordAction && !newRecordAction->isDone();
    if (layerShown || isRecordAnimating)
        return;
    layerShown = true;
    // Nothing more needs the pictures that the game kept for its dialogs: those not drawn under
    // the layer make room for the menu's and a new game's, which the layer keeps.
    game.screen.releasePictures();
    Texture::unloadUnusedAfterNextFrame();
    game.showDialog(screens::makeGameOverLayer(std::move(scoreEntry)));
}

void GameEnding::announceResult() {
    const bool isRecord = game.rules.score.get() > previousBestScore;
    game.rules.isShowNewRecord.set(isRecord);
    playIfSoundsOn(isRecord ? &Sound::playSoundNewRecore : &Sound::playSoundTimeUp);
    if (isRecord)
        showNewRecord();
}

void GameEnding::showNewRecord() {
    using namespace actions;
    Sprite* newRecordSprite = spriteFor("play_item_newrecord_big");
    newRecordSprite->setPosition(itemPosition("pos_play_new_recore"));
    newRecordSprite->setScale(0);
    newRecordSprite->setRotation(-180);
    game.screen.recordLayer->addChild(newRecordSprite);
    game.screen.recordLayer->setVisible(true);
    newRecordAction = newRecordSprite->runAction(
        sequence({together({rotateBy(1, 180), scaleTo(1, 1)}), delay(2), fadeOut(0.2f)}));
}

} // namespace kelvora
