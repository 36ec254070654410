#include "Classes/action/LevelChange.h"

#include "Classes/action/KLVPlayActionScene.h"

#include <algorithm>

namespace kelvora {
namespace {

// A picture stays for two levels; the last one also fills the place where the index wraps.
int deskPictureFor(int backgroundIndex) {
    return backgroundIndex == 0 ? BACKGROUND_INDEXES / 2 : backgroundIndex / 2 + 1;
}

void flyIn(Node& layer, Sprite* text, Point from, Point to) {
    using namespace actions;
    Action* swell = scaleBy(0.2f, 1.2f);
    text->setPosition(from);
    layer.addChild(text);
    text->runAction(sequence(
        {moveTo(0.5f, to), delay(0.3f), swell, swell->reversed(), fadeOut(1), removeFromParent()}));
}

// The word and the number are placed by the edges that face each other, so that one digit stands
// as close to the word as two (the number's frames centre their digits, as the rescue dialog's
// countdown wants them), and they swell away from each other rather than into each other.
Sprite* anchoredAtGap(Sprite* text, bool isBeforeGap) {
    if (const SpriteFrame* frame = text->getFrame()) {
        const float edge = isBeforeGap ? frame->box.maxX() : frame->box.x;
        text->setAnchorPoint({edge / frame->size.width, 0.5f});
    }
    return text;
}

} // namespace

void LevelChange::begin() {
    states().setLevelChange(true);
    states().setLevelUp(true);
    if (!isLevelCompleteStarted)
        isLevelCompleteStarted = isLevelCompleteNoted = isCompleteTextPending = true;
    // The caption and the next background are decoded while the board clears.
    if (const SpriteFrame* caption = frameFor("play_text_complete"))
        caption->texture->prefetch();
    PlayScreen::prefetchDesk(deskPictureFor(nextBackgroundIndex()));
}

void LevelChange::update(float dt) {
    game.board.isRearranged = false;
    showLevelCompelete(dt);
    if (progress.rowBombRow >= 0)
        allJewelsRowBomb(dt);
    else
        handleJewelsAndPosition(dt);
}

void LevelChange::endWhenLanded() const {
    if (!states().getLevelUp() || game.bar.barValue > LevelBar::HALF || !game.board.isCalm())
        return;
    states().setLevelUp(false);
    states().setLevelChange(false);
    game.matches.detectJewels();
}

void LevelChange::showLevelAtGameStart() const {
    Node& layer = *game.screen.infoLayer;
    flyIn(layer, anchoredAtGap(spriteFor("play_text_level"), true),
          {-winSize().width, winSize().height / 2}, itemPosition("pos_play_level_move_to"));
    const std::string number = numberedFrameName("play_number_level", states().getLevel());
    flyIn(layer, anchoredAtGap(Sprite::fromFrame(number), false),
          itemPosition("pos_play_level_number_orign"), itemPosition("pos_play_level_number_move"));
}

void LevelChange::showLevelCompelete(float dt) {
    if (std::exchange(isCompleteTextPending, false)) {
        levelCompleteSprite = spriteFor("play_text_complete");
        levelCompleteSprite->setPosition(winSize().centre());
        levelCompleteSprite->setOpacity(0);
        levelCompleteSprite->runAction(actions::fadeIn(1));
        game.screen.infoLayer->addChild(levelCompleteSprite);
    } else if (levelCompleteSprite && progress.completeTextTimer.run(dt)) {
        std::exchange(levelCompleteSprite, nullptr)->removeFromParent();
    }
}

void LevelChange::allJewelsRowBomb(float dt) {
    if (!std::exchange(isRowBombStarted, true))
        game.eliminations.hideLeavingJewels();
    if (!progress.rowBombTimer.run(dt))
        return;
    isRowBombRunning = true;

    constexpr int ROWS_PER_SOUND = 4;
    const int row = progress.rowBombRow--;
    if (row % ROWS_PER_SOUND == ROWS_PER_SOUND - 1)
        playIfSoundsOn(&Sound::playSoundRowBomb);
    for (int col = 0; col < BOARD_COLUMNS; ++col)
        blow({row, col});
}

void LevelChange::blow(Cell cell) {
    progress.carried[cell.index()] = carriedFrom(cell, isUsedUp(cell));
    JewelsSprite& jewel = game.board.at(cell);
    jewel.setEffect(true);
    jewel.setPropertyType(PROPERTY_NONE);
    jewel.changeState(JewelsStateEliminate);
}

// A special jewel set off by a blast keeps its type until the refill, which a colour walk and the
// row bomb hold back, so the cell's mark alone does not tell.
bool LevelChange::isUsedUp(Cell cell) const {
    return game.blasts.consumedSpecials[cell.index()] || game.board.isLeaving(cell);
}

LevelChange::Carried LevelChange::carriedFrom(Cell cell, bool isUsedUp) const {
    const JewelsSprite& jewel = game.board.at(cell);
    const jewels_type type = jewel.getType();
    const bool isEarned = jewel.getHasTurnToFireJew() || type == jewels_special;
    if (type == jewels_rearrangement || (isEarned && !isUsedUp))
        return {.type = type, .fire = isColour(type)};
    return {};
}

void LevelChange::handleJewelsAndPosition(float dt) {
    TimeContrl& levelUpDelayTimer = game.blasts.specialEffectTimer;
    if (levelUpDelayTimer.run(dt))
        progress.isLevelUpFallStarted = true;
    if (progress.isLevelUpFallStarted)
        levelUpJewelsFall(dt);
}

void LevelChange::levelUpJewelsFall(float dt) {
    if (!progress.levelUpRowTimer.run(dt))
        return;
    for (int col = 0; col < BOARD_COLUMNS; ++col)
        dropNewJewel({progress.levelUpRow, col});
    if (++progress.levelUpRow < BOARD_ROWS)
        return;
    enterNextLevel();
    showLevelAtGameStart();
    changeLevelUpBackgroundAndSound();
}

void LevelChange::dropNewJewel(Cell cell) {
    const Carried carried = progress.carried[cell.index()];
    const jewels_type type = carried.type != jewels_empty ? carried.type : drawColour(REFILL_TABLE);
    game.board.dropIn(cell, type, cell.row + BOARD_ROWS);
    game.board.at(cell).setHasTurnToFireJew(carried.fire);
}

void LevelChange::enterNextLevel() {
    progress = {};
    isLevelCompleteStarted = isRowBombStarted = isRowBombRunning = false;
    game.board.listJewelsByCell();
    game.isBoardReady = false;

    const int level = std::min(states().getLevel() + 1, LAST_LEVEL);
    states().setLevel(level);
    game.scoring.add(Config::entryForLevel(config().getPassLevelReceviedScore(), level));
    game.scoring.comboCount = 0;
    game.bar.resetForNewLevel();
}

int LevelChange::nextBackgroundIndex() {
    return (states().getBackGroundIndex() + 1) % BACKGROUND_INDEXES;
}

void LevelChange::changeLevelUpBackgroundAndSound() const {
    const int index = nextBackgroundIndex();
    const int picture = deskPictureFor(index);
    states().setBackGroundIndex(index);
    game.screen.showDesk(picture);
    states().setIsPLayMainFirst(picture % 2 == 1);
    game.playMusic();
}

void LevelChange::save(SavedActionGame& saved) const {
    saved.isLevelCompleteStarted = isLevelCompleteStarted;
    saved.isLevelCompleteNoted = isLevelCompleteNoted;
    saved.isCompleteTextPending = isCompleteTextPending;
    saved.isRowBombStarted = isRowBombStarted;
    saved.isRowBombRunning = isRowBombRunning;
    saved.levelChange = states().getLevelChange();
    saved.levelUp = states().getLevelUp();
    saved.level = states().getLevel();
    saved.backGroundIndex = states().getBackGroundIndex();
}

// A resumed change blows the old board again from the top row, with nothing marked as used up. So
// each cell of the old board is saved as what the row bomb takes from it, or else as a plain jewel
// (a blown jewel has lost its fire, which it may be owed); the rows of the new board that have
// dropped in are saved as they are. A colour walk, which the resumed game takes back, has used up
// nothing.
std::vector<JewelsSaveString> LevelChange::savedJewels() const {
    std::vector<JewelsSaveString> jewels = game.board.save();
    for (JewelsSaveString& jewel : jewels) {
        const Cell cell{jewel.row, jewel.col};
        if (!cell.isVisible() || cell.row < progress.levelUpRow)
            continue;
        const Carried carried = cell.row > progress.rowBombRow
                                    ? progress.carried[cell.index()]
                                    : carriedFrom(cell, !game.walk.isRunning() && isUsedUp(cell));
        if (carried.type != jewels_empty)
            jewel.type = carried.type;
        else if (!isColour(jewel.type))
            jewel.type = drawColour(REFILL_TABLE);
        jewel.fire = carried.fire;
    }
    return jewels;
}

void LevelChange::load(const SavedActionGame& saved) {
    isLevelCompleteStarted = saved.isLevelCompleteStarted;
    isLevelCompleteNoted = saved.isLevelCompleteNoted;
    isCompleteTextPending = saved.isCompleteTextPending;
    isRowBombStarted = saved.isRowBombStarted;
    isRowBombRunning = saved.isRowBombRunning;
    states().setLevelChange(saved.levelChange);
    states().setLevelUp(saved.levelUp);
    states().setLevel(saved.level);
    states().setBackGroundIndex(saved.backGroundIndex);
    if (saved.level > 1)
        game.screen.showDesk(deskPictureFor(saved.backGroundIndex));
}

} // namespace kelvora
