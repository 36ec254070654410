/*
 * Holds the two modes' rules as constant tables, which the shared play code reads through
 * game.rules. Each table binds the mode's own values in the game state, its timings and its
 * switches, and points to a list of shape tests. A shape is four offsets, row before column and
 * rows counted upwards, from the junction of its two lines. A test says where that junction lies
 * from an anchor cell, and which anchors keep the shape on the board.
 */
#include "Classes/play/ModeRules.h"

namespace kelvora {
namespace {

// An L is named after the ways its arms go, a T after the way its stem goes.
constexpr Shape L_DOWN_RIGHT{{{-1, 0}, {-2, 0}, {0, 1}, {0, 2}}};
// With the junction on {2, 3}, the other cells are {3, 3}, {4, 3}, {2, 4} and {2, 5}.
constexpr Shape L_UP_RIGHT{{{1, 0}, {2, 0}, {0, 1}, {0, 2}}};
constexpr Shape L_DOWN_LEFT{{{-1, 0}, {-2, 0}, {0, -1}, {0, -2}}};
// Action play anchors this one at its top end: the junction offset {-2, 0} turns anchor rows 2 to
// 7 into junction rows 0 to 5, which leaves room for the arm of two above.
constexpr Shape L_UP_LEFT{{{1, 0}, {2, 0}, {0, -1}, {0, -2}}};
constexpr Shape T_RIGHT{{{-1, 0}, {1, 0}, {0, 1}, {0, 2}}};
constexpr Shape T_LEFT{{{-1, 0}, {1, 0}, {0, -1}, {0, -2}}};
constexpr Shape T_DOWN{{{0, -1}, {0, 1}, {-1, 0}, {-2, 0}}};
constexpr Shape T_UP{{{0, -1}, {0, 1}, {1, 0}, {2, 0}}};
// In action play one test has the offset {0, 1} and anchors from {1, 0} to {6, 5}. The centre then
// runs over rows and columns 1 to 6, so no arm leaves cells 0 to 7.
constexpr Shape PLUS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The first two stop short of the top row and of the right edge: a T there leaves no fire jewel.
constexpr ShapeTest ACTION_SHAPES[]{
    {T_DOWN, {0, 0}, {2, 1}, {6, 5}},       {T_UP, {-2, 0}, {2, 1}, {6, 5}},
    {PLUS, {0, 1}, {2, 1}, {6, 5}},         {L_UP_LEFT, {-2, 0}, {2, 2}, {7, 7}},
    {L_DOWN_RIGHT, {0, 0}, {2, 0}, {7, 5}}, {L_DOWN_LEFT, {0, 0}, {2, 2}, {7, 7}},
    {L_UP_RIGHT, {-2, 0}, {2, 0}, {7, 5}},  {T_RIGHT, {0, 0}, {1, 0}, {6, 5}},
    {T_LEFT, {0, 2}, {1, 0}, {6, 5}},       {PLUS, {0, 1}, {1, 0}, {6, 5}},
    {L_DOWN_LEFT, {0, 2}, {3, 0}, {7, 5}},  {L_DOWN_RIGHT, {0, 0}, {3, 0}, {7, 5}},
    {L_UP_RIGHT, {0, 0}, {1, 0}, {5, 5}},   {L_UP_LEFT, {0, 2}, {1, 0}, {5, 5}},
};

// An empty offset makes the anchor the junction itself, so the bounds follow from the arms.
// L_DOWN_RIGHT needs two rows below and two columns to the right, hence rows 2 to 7 and columns 0
// to 5.
constexpr ShapeTest TIME_RUSH_SHAPES[]{
    {L_DOWN_RIGHT, {}, {2, 0}, {7, 5}}, {L_UP_RIGHT, {}, {0, 0}, {5, 5}},
    {L_DOWN_LEFT, {}, {2, 2}, {7, 7}},  {L_UP_LEFT, {}, {0, 2}, {5, 7}},
    {T_RIGHT, {}, {1, 0}, {6, 5}},      {T_LEFT, {}, {1, 2}, {6, 7}},
    {PLUS, {}, {1, 1}, {6, 6}},         {T_DOWN, {}, {2, 1}, {7, 6}},
    {T_UP, {}, {0, 1}, {5, 6}},
};

} // namespace

// Each getter and setter must belong to the same value of the same mode: the bool pairs share one
// type, so the compiler accepts a mix-up. For playsSecondTrack, true selects the second track,
// whatever the accessor names suggest.
const ModeRules ACTION_RULES{
    .mode = GAME_MODE_ACTION,
    .score = {&GameStates::getScore, &GameStates::setScore},
    .isGameOver = {&GameStates::getAcGameOver, &GameStates::setAcGameOver},
    .isShowNewRecord = {&GameStates::getIsShowNewRecord, &GameStates::setIsShowNewRecord},
    .playsSecondTrack = {&GameStates::getIsPLayMainFirst, &GameStates::setIsPLayMainFirst},
    .isNoMoveNoticeShown = {&GameStates::getIsPlayNoMoreMoves, &GameStates::setIsPlayNoMoreMoves},
    .isReshuffleDue = {&GameStates::getIsNoMoveJewelsNow, &GameStates::setIsNoMoveJewelsNow},
    .savedGame = {&GameStates::getAcGameRestore, &GameStates::setAcGameRestore},
    .boardReadySeconds = 2.5f,
    .noMoreMovesSeconds = 2.0f,
    .item = PROPERTY_SWITCH,
    .mostItems = 1,
    .walkCollectsItems = false,
    .shapeTests = ACTION_SHAPES,
    .productsFollowSwap = false,
    .listsThreeBeforeBlast = false,
    .fireBlastsOnce = false,
    .hasEdgeBlastOrder = true,
    .countsUsedJewels = false,
    .hasFinale = false,
    .setsMoveLayers = false,
    .dragNeedsPlayState = false,
    .refusesHintDuringEffects = false,
    .logsReshuffle = false,
    .slideBackSeconds = 0.2f,
    .stopsActionsBeforeSlide = false,
};

// The initializers must keep the order of the members in ModeRules. A member left out is silently
// zero or false, so a new rule needs an entry in both tables.
const ModeRules TIME_RUSH_RULES{
    .mode = GAME_MODE_TIME_RUSH,
    .score = {&GameStates::getTrScore, &GameStates::setTrScore},
    .isGameOver = {&GameStates::getTrGameOver, &GameStates::setTrGameOver},
    .isShowNewRecord = {&GameStates::getIsTrShowNewRecord, &GameStates::setIsTrShowNewRecord},
    .playsSecondTrack = {&GameStates::getIsTrPLayMainFirst, &GameStates::setIsTrPLayMainFirst},
    .isNoMoveNoticeShown = {&GameStates::getIsTrPlayNoMoreMoves,
                            &GameStates::setIsTrPlayNoMoreMoves},
    .isReshuffleDue = {&GameStates::getIsTrNoMoveJewelsNow, &GameStates::setIsTrNoMoveJewelsNow},
    .savedGame = {&GameStates::getTrGameRestore, &GameStates::setTrGameRestore},
    .boardReadySeconds = 1.0f,
    .noMoreMovesSeconds = 1.0f,
    .item = PROPERTY_WATCH,
    .mostItems = 2,
    .walkCollectsItems = true,
    .shapeTests = TIME_RUSH_SHAPES,
    .productsFollowSwap = true,
    .listsThreeBeforeBlast = true,
    .fireBlastsOnce = true,
    .hasEdgeBlastOrder = false,
    .countsUsedJewels = true,
    .hasFinale = true,
    .setsMoveLayers = true,
    .dragNeedsPlayState = true,
    .refusesHintDuringEffects = true,
    .logsReshuffle = true,
    .slideBackSeconds = 0.3f,
    .stopsActionsBeforeSlide = true,
};

} // namespace kelvora
