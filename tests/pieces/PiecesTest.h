#pragma once

#include "Classes/core/Services.h"
#include "tests/support/GameTest.h"

namespace kelvora {

/// An empty stage in the running game, with the sheets that a play screen loads.
class PiecesTest : public GameTest {
protected:
    void SetUp() override {
        launch();
        for (const std::string sheet :
             {"playpage", "playuppage", "particle_page_items", "play_animation", "play_page_note"})
            loadSheet(sheet + "_plist", sheet + "_texture");
        stage = make<Node>();
        show(stage);
    }

    template <class T>
    T* put(T* node, Point position = {}) {
        node->setPosition(position);
        stage->addChild(node);
        return node;
    }

    /// The number of ticks after which the condition holds.
    int ticksUntil(const std::function<bool()>& condition) {
        constexpr int PATIENCE = 30 * TICKS_PER_SECOND;
        int ticks = 0;
        for (; ticks < PATIENCE && !condition(); ++ticks)
            tick();
        EXPECT_LT(ticks, PATIENCE) << "it never happened";
        return ticks;
    }

    Node* stage = nullptr;
};

inline SpriteFrame* numberedFrame(std::string_view key, int number) {
    return SpriteFrameCache::shared().getFrame(numberedFrameName(key, number));
}

} // namespace kelvora
