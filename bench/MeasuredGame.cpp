#include "bench/MeasuredGame.h"

#include "Classes/core/Screens.h"
#include "Classes/dialogs/KLVAskForHelp.h"
#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/dialogs/KLVPauseScene.h"
#include "bench/Figures.h"
#include "desktop/Allocator.h"
#include "engine/render/Texture.h"
#include "engine/sdl/MixerAudio.h"
#include "tests/support/OnStage.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <stdexcept>
#include <thread>

namespace kelvora::bench {
namespace {

// Long enough for the largest picture on a machine that is busy with other work.
constexpr double PREFETCH_MILLISECONDS = 60'000;
constexpr int SETTLING_FRAMES = 60;
// Far less than any picture's pixels.
constexpr double SETTLED_MEGABYTES = 1.0 / 16;

} // namespace

void require(bool holds, const char* expectation) {
    if (!holds)
        throw std::runtime_error(std::string("expected ") + expectation);
}

MeasuredGame::MeasuredGame() {
    returnLargeBlocksAtOnce(); // as the desktop program does
    setLogSink(nullptr);       // the driver's record of the log would count as growth
    Audio::install(openMixerAudio());
    launch();
}

void MeasuredGame::finishDrawing() {
    draw();
    glFinish();
}

void MeasuredGame::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        tick();
        finishDrawing();
    }
}

// The decoder's thread may be ahead of the frames or behind them, by as much as a picture of
// megabytes, and may still be decoding one whose texture has gone. The frames drawn meanwhile
// change nothing that the game counts.
void MeasuredGame::finishPictures() {
    using namespace std::chrono_literals;
    const double start = nowInMilliseconds();
    while (Texture::isPrefetching()) {
        require(nowInMilliseconds() - start < PREFETCH_MILLISECONDS,
                "the pictures asked for ahead to arrive");
        finishDrawing();
        std::this_thread::sleep_for(1ms);
    }
    PictureDecoder::shared().stop();
}

// The GL lets go of a texture given back over the next frames, not at once.
double MeasuredGame::settledHeapMegabytes() {
    double last = heapMegabytes();
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
        finishDrawing();
        const double now = heapMegabytes();
        if (std::abs(now - std::exchange(last, now)) < SETTLED_MEGABYTES)
            break;
    }
    return last;
}

void MeasuredGame::act() {
    ++age;
    if (findOnStage<KLVGameOverScene>()) {
        states().setGameMode(++games % 2 ? GAME_MODE_TIME_RUSH : GAME_MODE_ACTION);
        Director::shared().replaceScene(screens::makeGame());
        age = 0;
    } else if (const Ref<KLVAskForHelp> question = findOnStage<KLVAskForHelp>()) {
        if (++thinking == TICKS_PER_SECOND) { // a player reads the question first
            thinking = 0;
            question->btnNoPress(nullptr);
        }
    } else if (findOnStage<KLVPauseScene>() || age % (TICKS_PER_MINUTE * 3 / 4) == 0) {
        pressBack();
    } else if (age < 4 * TICKS_PER_MINUTE && age % 10 == 0) {
        player.tryMove(static_cast<std::size_t>(age / 10));
    }
}

double heapMegabytesAtTheMenu(MeasuredGame& run) {
    run.show(screens::makeMainMenu());
    run.runFrames(5);
    run.finishPictures();
    Director::shared().purgeCachedData();
    run.activity.calls = std::vector<std::string>();
    return run.settledHeapMegabytes();
}

} // namespace kelvora::bench
