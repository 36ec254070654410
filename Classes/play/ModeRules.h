#pragma once

#include "Classes/core/Services.h"
#include "Classes/pieces/JewelTypes.h"
#include "Classes/play/Cell.h"

#include <span>

namespace kelvora {

/// A value that the game state keeps once for each mode.
template <class T, class Argument = T>
struct StateValue {
    T (GameStates::*getter)() const;
    void (GameStates::*setter)(Argument);

    T get() const { return (states().*getter)(); }
    void set(Argument value) const { (states().*setter)(value); }
};

/// Two lines of three that share a cell, the junction: the other four cells, seen from it.
using Shape = std::array<Cell, 4>;

/// One shape that a detection pass tries at every anchor cell within the bounds.
struct ShapeTest {
    Shape shape;
    Cell junction; ///< seen from the anchor
    Cell lowestAnchor;
    Cell highestAnchor;
};

/// Where the two modes play the same board differently. Whatever takes more than a value is a
/// virtual function of PlayScene.
struct ModeRules {
    GAME_MODE mode;

    StateValue<int> score;
    StateValue<bool> isGameOver;
    StateValue<bool> isShowNewRecord;
    StateValue<bool> playsSecondTrack;
    StateValue<bool> isNoMoveNoticeShown;
    StateValue<bool> isReshuffleDue;
    StateValue<std::string, const std::string&> savedGame;

    /// From the deal to the first match and the first touch.
    float boardReadySeconds;
    float noMoreMovesSeconds;

    PROPERTY_TYPE item;
    int mostItems;
    /// Whether an item counts when a colour walk strikes its jewel, and not only in a match.
    bool walkCollectsItems;

    std::span<const ShapeTest> shapeTests;
    /// Whether the jewel that a run leaves behind appears on the swapped cell.
    bool productsFollowSwap;
    /// Whether a run of three goes on the pass's list before the jewels that its fire blasts. In
    /// fever time the first swapped jewel on that list is the one that goes off.
    bool listsThreeBeforeBlast;
    /// Whether a fire jewel that a chain reaches twice blasts only the first time.
    bool fireBlastsOnce;
    /// Whether a blast in the top or bottom row has an order of its own.
    bool hasEdgeBlastOrder;
    /// Whether used fire and special jewels are counted for the game-over layer.
    bool countsUsedJewels;
    /// Whether the fire and special jewels left at the game's end go off, for points, before the
    /// result is told.
    bool hasFinale;

    bool setsMoveLayers;
    bool dragNeedsPlayState;
    bool refusesHintDuringEffects;
    /// Whether the reshuffle after no-more-moves writes each pair that it swaps to the log.
    bool logsReshuffle;

    /// How long the board and the bar take to come back after a dialog.
    float slideBackSeconds;
    bool stopsActionsBeforeSlide;
};

extern const ModeRules ACTION_RULES;
extern const ModeRules TIME_RUSH_RULES;

} // namespace kelvora
