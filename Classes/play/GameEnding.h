#pragma once

#include "Classes/core/ScoreEntry.h"
#include "engine/actions/Action.h"
#include "engine/app/Notifications.h"

namespace kelvora {

class PlayScene;

/// From the moment that the game's end is decided to the game-over layer: the mode's finale, if it
/// has one, then the badge if there is a new record. From that moment the game can no longer be
/// resumed, so until the layer takes over, going to the background, where the program may be
/// ended, enters the score on show and the record here. A finale ends there: what it would still
/// have added could not be entered.
class GameEnding {
public:
    explicit GameEnding(PlayScene& game) : game(game) {}

    /// The end is decided. Puts the scene into GAME_STATE_GAME_OVER.
    void begin();
    /// Whether what is left on the board still goes off, before the result is told.
    bool isFinalePlaying() const { return finalePlaying; }
    void endFinale() { finalePlaying = false; }
    /// One frame of GAME_STATE_GAME_OVER after the finale.
    void update();
    bool isLayerShown() const { return layerShown; }

private:
    void announceResult();
    void showNewRecord();
    void keepResult();

    PlayScene& game;
    int previousBestScore = 0;
    bool finalePlaying = false;
    bool announced = false;
    bool layerShown = false;
    Ref<Action> newRecordAction;
    /// Handed to the layer, which renames it if the player gives another name.
    ScoreEntry scoreEntry;
    NotificationObserver backgroundObserver;
};

} // namespace kelvora
