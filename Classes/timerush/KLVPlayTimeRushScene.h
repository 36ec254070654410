#pragma once

#include "Classes/play/PlayScene.h"
#include "Classes/timerush/RushClock.h"

namespace kelvora {

/// Time Rush: as many points as a minute allows.
class KLVPlayTimeRushScene : public PlayScene {
public:
    /// The one background.
    static constexpr int DESK_PICTURE = 7;

    static KLVPlayTimeRushScene* create();
    /// A root that holds a new layer.
    static Scene* scene() { return sceneWith(create()); }

    KLVPlayTimeRushScene() : PlayScene(TIME_RUSH_RULES) {}

    void btnPausePressed(Object* sender) override;
    void restoreGameData() const override;
    void minerItemPressed(Object* sender) override;
    void onItemCollected(Cell) override { clock.freeze(); }

    RushClock clock{*this};

private:
    void resetAllGameState() override;
    void initAllItemLayout() override;
    void playFrame(float dt) override;
    void rescue() override { clock.rescue(); }
    void giveUp() override;
    bool loadGameData(std::string_view text) override;

    void advancePlay(float dt);
    void settleBoard(float dt);
};

} // namespace kelvora
