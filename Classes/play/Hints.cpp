/*
 * Gives the player help in two ways: arrows at a possible move, and a notice that leads to a
 * reshuffle. A press and the idle timer share one path through btnHintPressed, which asks
 * MatchFinder for a move, charges for it and shows it; isAutoHint tells the two apart. The
 * reshuffle spans many frames: a stuck board starts the notice, its finished action marks the
 * reshuffle as due, and the jewels change places once nothing moves.
 */
#include "Classes/play/Hints.h"

#include "Classes/play/PlayScene.h"

namespace kelvora {
namespace {

constexpr int HINT_PRICE = 30;
constexpr float AUTO_HINT_SECONDS = 5;
constexpr int ARROWS_Z = 999;

} // namespace

bool Hints::isOffered() const {
    return game.isPlaying() && !(game.rules.refusesHintDuringEffects && game.isEffectRunning());
}

void Hints::btnHintPressed(Object*) {
    if (!isOffered())
        return;
    playClick();
    if (!game.board.isCalm())
        return;

    game.scoring.continueCount = 0;
    if (game.matches.findCanDecJewels(true)) {
        const JewelList& found = game.matches.getHintList();
        chargeFor(ownCell(*found.front()));
        showArrows(hintCell, found.size() > 1);
    }
    isAutoHint = false;
}

void Hints::chargeFor(Cell cell) {
    // The exchange comes first in the condition, so the cell is recorded even when the hint is
    // free. A later press that finds the same cell then costs nothing.
    if (std::exchange(hintCell, cell) != cell && !isAutoHint)
        game.scoring.add(-HINT_PRICE);
}

void Hints::showArrows(Cell cell, bool isMove) {
    if (!hintSprite) {
        hintSprite = make<HintSprite>();
        if (isMove)
            game.addChild(hintSprite, ARROWS_Z);
        else
            game.screen.backgroundCoverLayer->addChild(hintSprite);
    }
    hintSprite->setColRow(cell.row, cell.col);
    hintSprite->setVisible(true);
    hintSprite->setVisableAll(true);
    hintSprite->startAnimate(true);
}

void Hints::hideArrows() {
    if (hintSprite)
        hintSprite->setVisible(false);
}

void Hints::hintWhenIdle(float dt) {
    hintIdleTime += dt;
    if (hintIdleTime <= AUTO_HINT_SECONDS)
        return;
    restartIdleTime();
    isAutoHint = true;
    btnHintPressed(nullptr);
}

void Hints::reshuffleWhenStuck() {
    const ModeRules& rules = game.rules;
    showNoMoreMove();
    // Dropping the action makes its end count once; from here on the due flag carries the state
    // until the board stands still.
    if (noMoreMovesAction && noMoreMovesAction->isDone()) {
        noMoreMovesAction = nullptr;
        rules.isReshuffleDue.set(true);
    }
    if (rules.isReshuffleDue.get() && !game.board.isCheckJewelsMoving()) {
        rules.isReshuffleDue.set(false);
        rules.isNoMoveNoticeShown.set(false);
        game.board.changeColLeftRight(game.rules.logsReshuffle);
    }
}

bool Hints::isStuck() const {
    const bool beingHelped = game.rules.isNoMoveNoticeShown.get() ||
                             game.rules.isReshuffleDue.get() || game.board.isReshufflePending;
    // findCanDecJewels goes last because it scans the board and rewrites the hint list. It answers
    // true for a busy board, so one in motion does not count as stuck.
    return !beingHelped && !game.input.holdsJewel() && !states().getJewelsHasChanged() &&
           !game.board.isCheckJewelsMoving() && !game.matches.findCanDecJewels(false);
}

void Hints::showNoMoreMove() {
    if (!isStuck())
        return;
    game.rules.isNoMoveNoticeShown.set(true);
    if (!noMoreMovesText) {
        noMoreMovesText = spriteFor("play_text_cool_nomore");
        game.screen.infoLayer->addChild(noMoreMovesText);
    }
    noMoreMovesText->setVisible(true);
    // The text is reused, and its last run left it hidden at the end position.
    noMoreMovesText->setPosition(itemPosition("pos_play_no_move_pos"));
    noMoreMovesAction = noMoreMovesText->runAction(actions::sequence(
        {actions::moveTo(game.rules.noMoreMovesSeconds, itemPosition("pos_play_no_move_end")),
         actions::hide()}));
}

} // namespace kelvora
