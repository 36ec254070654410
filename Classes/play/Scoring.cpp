/*
 * Turns eliminations into points, streaks, praise and items. An elimination goes through
 * noteElimination, which lengthens the streak while its time window is open, and the streak then
 * raises the points of a pass. updateContinueWindow ages that window, ends the streak when it runs
 * out and switches fever time to match. Matches the player did not make are counted apart, in
 * comboCount, which brings bonuses and praise. The two number displays follow the resulting values
 * frame by frame.
 */
#include "Classes/play/Scoring.h"

#include "Classes/pieces/ScoreSprite.h"
#include "Classes/play/PlayScene.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr float CONTINUE_WINDOW_SECONDS = 3;
constexpr int FEVER_STREAK = 25;
constexpr int BLAST_POINTS = 100;

constexpr int COOL_COMBO = 3;
constexpr int GOOD_JOB_COMBO = 4;
constexpr int COMBO_BONUS = 20;

constexpr int NOTE_Z = 1;
constexpr int PRAISE_Z = 2;

// Indexed by the number of earlier passes in the streak; from the fifth pass on, the last sound
// repeats.
constexpr std::array STREAK_SOUNDS{
    &Sound::playSoundPressTime1Disapp, &Sound::playSoundPressTime2Disapp,
    &Sound::playSoundPressTime3Disapp, &Sound::playSoundPressTime4Disapp,
    &Sound::playSoundPressTime5Disapp};

// In single precision and cut off, so that 100 points and eleven tenths make 209.
int plusTenths(int points, int tenths) {
    return static_cast<int>(static_cast<float>(points) * (static_cast<float>(tenths) / 10 + 1));
}

// True at 7, 11, 14, 21, 22 and so on. Zero divides evenly too and has to be ruled out.
bool isItemMilestone(int streak) {
    return streak != 0 && (streak % 7 == 0 || streak % 11 == 0);
}

} // namespace

// The limits match those of SavedGame, whose reader refuses a score below 0 or above
// HIGHEST_SCORE.
void Scoring::add(int points) const {
    game.rules.score.set(std::clamp(game.rules.score.get() + points, 0, HIGHEST_SCORE));
}

bool Scoring::isWindowOpen() const {
    return continueTime <= CONTINUE_WINDOW_SECONDS;
}

// The window is tested before continueTime is reset, or it would always seem open. Clearing
// itemLatch lets offerItem place an item again.
void Scoring::noteElimination(bool lengthensStreak) {
    if (!isWindowOpen())
        continueCount = 0;
    else if (lengthensStreak)
        ++continueCount;
    continueTime = 0;
    itemLatch = false;
    game.hints.restartIdleTime();
}

void Scoring::scorePass(int passTotal, bool isProductMade) {
    noteElimination(true);
    // The count already includes this pass. On the sixth pass it is 6, so five earlier ones add
    // five tenths, and 60 points become 90.
    const int earlierPasses = std::max(0, continueCount - 1);
    if (!isProductMade) // a new fire or special jewel has a sound of its own
        playIfSoundsOn(STREAK_SOUNDS[std::min<int>(earlierPasses, STREAK_SOUNDS.size() - 1)]);
    add(plusTenths(passTotal, earlierPasses));
}

void Scoring::scoreBlast(Point position, bool lengthensStreak) {
    // Comes before noteElimination, so the note is made with the streak as it was before this
    // blast.
    showNote(position, BLAST_POINTS);
    noteElimination(lengthensStreak);
    if (isFeverTime)
        feverParticle.addFeverTimeParticle(*game.screen.particleBatchNode, position);
    add(BLAST_POINTS);
}

void Scoring::addScoreNote(bool playerMade, int row, int col, int points) {
    const Point position = game.board.at({row, col}).getPosition();
    if (!playerMade)
        ++comboCount;
    // The first two matches that the player did not make get an ordinary note; from the third on,
    // praise takes its place.
    if (playerMade || comboCount < COOL_COMBO)
        return showNote(position, points);

    // scoreAdd reads these points for its praise, so they are set before it is called.
    if (comboCount == COOL_COMBO)
        tipPointA = position;
    else if (comboCount == GOOD_JOB_COMBO)
        tipPointB = position;
    else
        showPraise(TIPS_EXCELLENT, position, 0);
    scoreAdd();
}

void Scoring::scoreAdd() {
    // A combo of 3 brings 40 points, 4 brings 60 and 5 brings 80.
    add(COMBO_BONUS * (comboCount - 1));
    if (comboCount == COOL_COMBO)
        showPraise(TIPS_COOL, tipPointA, PRAISE_Z);
    else if (comboCount == GOOD_JOB_COMBO)
        showPraise(TIPS_GOOD_JOB, tipPointB, PRAISE_Z);
}

void Scoring::showNote(Point position, int points) const {
    ScoreSprite* note = points > 0 ? ScoreSprite::create() : nullptr;
    if (!note)
        return;
    note->setScore(isWindowOpen() ? plusTenths(points, continueCount) : points);
    note->setPosition(position);
    game.screen.boardBatchNode->addChild(note, NOTE_Z);
}

void Scoring::showPraise(TIPS_TYPE type, Point position, int z) {
    TipsSprite* praise = TipsSprite::create(type);
    if (!praise)
        return;
    praise->setPosition(position);
    game.screen.boardBatchNode->addChild(praise, z);
    // Praise that has left the tree is dropped here, so the list does not grow throughout the
    // game.
    std::erase_if(tipsList, [](auto& earlier) { return !earlier->getParent(); });
    tipsList.push_back(praise);
}

void Scoring::removePraise() {
    for (TipsSprite* praise : tipsList)
        praise->removeFromParent();
    tipsList.clear();
}

void Scoring::updateContinueWindow(float dt) {
    if (!isContinueFrozen)
        continueTime += dt;
    if (continueTime >= CONTINUE_WINDOW_SECONDS) {
        continueTime = 0;
        continueCount = 0;
    }
    // Comes after the reset, so a streak that lapses ends fever time in the same frame.
    setFeverTime(continueCount >= FEVER_STREAK);
}

void Scoring::setFeverTime(bool on) {
    // Called with every update, but goes on only when the value changes, so the sound starts once
    // per fever.
    if (std::exchange(isFeverTime, on) == on)
        return;
    if (on)
        playIfSoundsOn(&Sound::playSoundFeverTime);
    else
        sound().stopSoundFeverTime();
}

void Scoring::offerItem() {
    if (!isItemMilestone(continueCount))
        return;
    // About one try in three. A failed roll leaves the latch open, so another call at the same
    // streak may roll again.
    const bool lucky = Config::getRandomNumber(0, 99) % 3 == 0;
    if (!lucky || itemLatch || !hasRoomForItem())
        return;
    // Set before the jewel is looked at: if the chosen one cannot carry an item, the chance is
    // used up until the next elimination.
    itemLatch = true;
    const int index = Config::getRandomNumber(BOARD_COLUMNS, BOARD_CELLS - 1);
    JewelsSprite& jewel = game.board.at(Cell::fromIndex(index));
    if (jewel.getType() != jewels_special && !jewel.getHasTurnToFireJew())
        jewel.setPropertyType(game.rules.item);
}

// A rearrangement jewel is a switch item that has not been used yet.
bool Scoring::hasRoomForItem() const {
    const auto holdsItem = [this](auto& jewel) {
        return jewel->getPropertyType() == game.rules.item ||
               jewel->getType() == jewels_rearrangement;
    };
    return std::ranges::count_if(game.board.getAllJewels(), holdsItem) < game.rules.mostItems;
}

void Scoring::updateScoreLabel(float dt) const {
    NumberImageSprite& digits = *game.screen.scoreNumber;
    const int gap = game.rules.score.get() - digits.getNumber();
    const int fifth = gap / 5;
    // Moves a fifth of the gap at a time: 23 points behind, it advances by 4. Below 5 the division
    // gives 0, so steps of one close the rest, in either direction.
    digits.setUpdateNumber(digits.getNumber() + (fifth != 0 ? fifth : std::clamp(gap, -1, 1)));
    digits.update(dt);
}

void Scoring::updateContinueNumber(float dt) const {
    if (game.rules.isGameOver.get())
        return;
    NumberImageSprite& digits = *game.screen.continueNumber;
    digits.setVisible(continueCount > 1);
    if (digits.isVisible()) {
        // Shows the repeats, not the count: a streak of 3 reads as 2, and a single elimination
        // shows nothing.
        digits.setUpdateNumber(continueCount - 1);
        digits.update(dt);
    }
}

} // namespace kelvora
