#pragma once

#include "Classes/core/GameApplication.h"
#include "Classes/pieces/FeverStars.h"
#include "Classes/pieces/TipsSprite.h"

#include <vector>

namespace kelvora {

class PlayScene;

/// Points, and what raises them. Eliminations that follow each other within the continue window
/// make a streak, the continue count, which multiplies the points of runs, brings items and at
/// last fever time. Runs that falling jewels complete make the combo count, which earns a bonus.
class Scoring {
public:
    explicit Scoring(PlayScene& game) : game(game) {}

    /// The score never drops below 0, and stops at the highest that a saved game can hold.
    void add(int points) const;
    void scorePass(int passTotal, bool isProductMade);
    void scoreBlast(Point position, bool lengthensStreak);
    /// Shows a run's points or, from the third cascade run on, praises it and pays the bonus.
    void addScoreNote(bool playerMade, int row, int col, int points);

    void updateContinueWindow(float dt);
    /// While the streak stands on a milestone, each call may give a random jewel the mode's item.
    void offerItem();

    /// Rolls the digits one step towards the score.
    void updateScoreLabel(float dt) const;
    void updateContinueNumber(float dt) const;
    void removePraise();

    int continueCount = 0;
    int comboCount = 0;
    bool isFeverTime = false;
    /// A colour walk holds the continue window open.
    bool isContinueFrozen = false;
    // Where the third and the fourth cascade run were found.
    Point tipPointA;
    Point tipPointB;

private:
    bool isWindowOpen() const;
    void noteElimination(bool lengthensStreak);
    void setFeverTime(bool on);
    bool hasRoomForItem() const;
    void scoreAdd();
    void showNote(Point position, int points) const;
    void showPraise(TIPS_TYPE type, Point position, int z);

    PlayScene& game;
    float continueTime = 0;
    /// An item has been offered since the last elimination.
    bool itemLatch = false;
    std::vector<Ref<TipsSprite>> tipsList;
    FeverStars feverParticle{JEWELS_GLOBAL_SCALE};
};

} // namespace kelvora
