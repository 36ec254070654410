#pragma once

#include "Classes/core/ScoreEntry.h"
#include "engine/actions/Action.h"
#include "engine/app/Notifications.h"

namespace kelvora {

class PlayScene;

/// From the end of play to the game-over layer, by way of the badge if there is a new record. The
/// game can no longer be resumed, so until the layer takes over, going to the background, where
/// the program may be ended, enters the score and the record here.
class GameEnding {
public:
    explicit GameEnding(PlayScene& game) : game(game) {}

    /// Puts the scene into GAME_STATE_GAME_OVER.
    void begin();
    /// One frame of that state.
    void update();
    bool isLayerShown() const { return layerShown; }

private:
    void announceResult();
    void showNewRecord();
    void keepResult();

    PlayScene& game;
    int previousBestScore = 0;
    bool announced = false;
    bool layerShown = false;
    Ref<Action> newRecordAction;
    /// Handed to the layer, which renames it if the player gives another name.
    ScoreEntry scoreEntry;
    NotificationObserver backgroundObserver;
};

} // namespace kelvora
