/*
 * Declares the action-mode layer, which fills in the steps of PlayScene and leaves the bar and the
 * passage between levels to two member objects. Both hold a reference back to the layer and reach
 * each other through it: a full bar begins the level change, and the change resets the bar when
 * the next level is entered.
 */
#pragma once

#include "Classes/action/LevelBar.h"
#include "Classes/action/LevelChange.h"
#include "Classes/play/PlayScene.h"

namespace kelvora {

/// Action mode: level after level against a draining bar.
class KLVPlayActionScene : public PlayScene {
public:
    /// The background of the first level.
    static constexpr int FIRST_DESK_PICTURE = 1;

    static KLVPlayActionScene* create();
    /// A root that holds a new layer.
    static Scene* scene() { return sceneWith(create()); }

    KLVPlayActionScene() : PlayScene(ACTION_RULES) {}

    bool isBoardInPlay() const override;
    void restoreGameData() const override;
    void minerItemPressed(Object* sender) override;
    void onItemCollected(Cell cell) override;
    void onRearrangementBlasted() override;

    LevelBar bar{*this};
    LevelChange levelChange{*this};

private:
    void resetAllGameState() override;
    void initAllItemLayout() override;
    void handleJewelsAndPosition() override;
    void playFrame(float dt) override;
    void gameOverFrame(float dt) override;
    void rescue() override { bar.rescue(); }
    void giveUp() override;
    bool loadGameData(std::string_view text) override;
    std::vector<JewelsSaveString> savedJewels() const override;

    void tendIdleBoard(float dt);
    void reshuffleAfterTap();
    void clearAwayForLevelChange();
    void showLevelNumber(float dt);

    // Null until initAllItemLayout has run, so showLevelNumber must not be called before the
    // layout is built.
    NumberImageSprite* levelNumber = nullptr;
};

} // namespace kelvora
