#pragma once

#include "Classes/core/SceneFileBindings.h"
#include "Classes/help/HelpBoard.h"
#include "Classes/pieces/BarSprite.h"
#include "Classes/pieces/FeverStars.h"

namespace kelvora {

/// The help's pages, side by side, with one board that plays the demonstration of whichever page is
/// shown: the move, what follows from it, a fade-out, and the same again.
class KLVHelpContent : public Layer, public SceneFileBindings {
public:
    KLVHelpContent();

    int getHelpIndex() const { return helpIndex; }
    /// Deals that page's board. It starts to play once this layer has been scrolled to the page.
    void setHelpIndex(int index);
    /// Whether the layer is between pages, or has only just arrived.
    bool getIsBeginMove() const { return beginMove; }
    void setIsBeginMove(bool moving) { beginMove = moving; }

    const HelpBoard& getBoard() const { return board; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    enum class Phase { waiting, swapping, reshuffleDue, freezing, done };

    /// One run of a demonstration.
    struct Cycle {
        Phase phase = Phase::waiting;
        float drainTime = 0;
        float freezeTime = 0;
        float fadeDelay = 0;
    };

    void onNodeLoaded() override;
    void addBatches();
    void addWorker();

    void initHelpContent();
    void addTimeBar();
    void placeOnPage();
    float pageLeft() const;

    void followUpMove();
    void stepBar(float dt);
    bool CheckAllOk() const { return board.isSettled(page->shownRows); }
    bool isMoveDue() const;
    void fadeAndRestart(float dt);

    void showHelp();
    void detectJewels();
    HelpBoard::Jewels fireEliminate(const JewelsSprite& source);

    Ref<Node> gemAnimateNode;
    Ref<Node> barFreezing;
    Ref<Node> particleNode;
    Ref<Sprite> spriteMinerHelp;

    SpriteBatch* jewelBatch = nullptr;
    ParticleBatch* particleBatch = nullptr;
    Sprite* tapMarker = nullptr;
    BarSprite* timeBar = nullptr; // only on the page about the watch

    int helpIndex = 0;
    const HelpPage* page = nullptr;
    HelpBoard board;
    FeverStars feverStars{1};
    Cycle cycle;
    bool beginMove = false;
    // Polled at two points of each step, each of which must get its turn. The half tick makes the
    // number of polls between firings odd, so that they do.
    TimeContrl stepTimer{1 + TICK_SECONDS / 2};
};

using KLVHelpContentLoader = LayerLoader<KLVHelpContent>;

} // namespace kelvora
