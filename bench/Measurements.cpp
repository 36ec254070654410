#include "bench/Measurements.h"

#include "Classes/dialogs/KLVGameOverScene.h"
#include "Classes/menus/KLVMainScene.h"
#include "bench/Figures.h"
#include "bench/MeasuredGame.h"
#include "desktop/Host.h"
#include "engine/app/EngineThread.h"
#include "engine/files/Files.h"
#include "engine/render/Renderer.h"
#include "tests/support/OnStage.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <ctime>
#include <stdexcept>
#include <thread>

namespace kelvora::bench {
namespace {

void pushEvent(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}

} // namespace

void measureLaunch() {
    const TemporaryDirectory data;
    files::setWritableDirectory(data.path());
    Host host({.title = "Kelvora", .size = PHONE, .offscreen = true});
    postToEngineThread([] { Director::shared().end(); }); // the first frame is still drawn
    host.run();
    glFinish();
    report("firstFrameAt", nowInMilliseconds());
}

void measureBackground() {
    using namespace std::chrono_literals;
    const TemporaryDirectory data;
    files::setWritableDirectory(data.path());
    Host host({.title = "Kelvora", .size = PHONE});
    const std::jthread watcher([] {
        std::this_thread::sleep_for(1s);
        pushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        std::this_thread::sleep_for(1s);
        const std::clock_t before = std::clock();
        std::this_thread::sleep_for(5s);
        report("percent", 100.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC / 5);
        pushEvent(SDL_QUIT);
    });
    host.run();
}

void measureFrames() {
    constexpr int FRAMES = 600;
    MeasuredGame run;
    run.player.start(GAME_MODE_ACTION);
    run.runFrames(4 * TICKS_PER_SECOND);
    require(run.player.waitForRest(), "the board to come to rest");
    Timings resting;
    while (resting.count() < FRAMES)
        resting.time([&] { run.runFrames(1); });
    report("rest", resting.mean());
    report("drawCalls", Renderer::shared().getDrawCalls());

    Timings fever;
    for (std::size_t frame = 0; fever.count() < FRAMES; ++frame) {
        require(frame < 20 * FRAMES, "cascades in fever time");
        PlayScene& game = run.player.game();
        game.scoring.continueCount = 30;
        run.player.tryMove(frame);
        if (game.scoring.isFeverTime && game.isBoardInPlay() && !game.board.isAtRest())
            fever.time([&] { run.runFrames(1); });
        else
            run.runFrames(1);
    }
    report("fever", fever.mean());
}

// As a player goes: the menu, the tutorial and its game, the menu again, a game of the other mode
// and a second one after it. A player reads a result for a while before going on.
void measureTour() {
    constexpr int READING_TICKS = 2 * TICKS_PER_SECOND;
    MeasuredGame run;
    Timings tour;   // every frame drawn but the program's first, which the launch figure has
    Timings inPlay; // those of the games and their dialogs
    run.runFrames(1);
    const auto drawFrames = [&](int count, bool playing = false) {
        for (int frame = 0; frame < count; ++frame) {
            if (playing)
                inPlay.time([&] { tour.time([&] { run.runFrames(1); }); });
            else
                tour.time([&] { run.runFrames(1); });
        }
    };
    const auto playToTheResult = [&] {
        drawFrames(1, true); // in which the game that was asked for comes on stage
        while (!findOnStage<KLVGameOverScene>()) {
            run.act();
            drawFrames(1, true);
        }
        drawFrames(READING_TICKS, true);
        const Ref<KLVGameOverScene> result = findOnStage<KLVGameOverScene>();
        require(result != nullptr, "the result to stay until it is answered");
        return result;
    };
    const auto chooseMode = [&](GAME_MODE mode) {
        const Ref<KLVMainScene> menu = findOnStage<KLVMainScene>();
        require(menu != nullptr, "the menu");
        menu->btnPlayPressed(nullptr);
        drawFrames(TICKS_PER_SECOND / 2);
        if (mode == GAME_MODE_ACTION)
            menu->btnActionPressed(nullptr);
        else
            menu->btnTimeRushPressed(nullptr);
    };

    drawFrames(9 * TICKS_PER_SECOND);
    chooseMode(GAME_MODE_ACTION); // the first time, the tutorial comes first
    for (int page = 0; page < 7; ++page) {
        drawFrames(3 * TICKS_PER_SECOND);
        run.tap(findSceneButton("helpScene.scnb", "btnRightPressed"));
    }
    playToTheResult()->btnMenuPressed(nullptr);

    drawFrames(2 * TICKS_PER_SECOND);
    chooseMode(GAME_MODE_TIME_RUSH);
    playToTheResult()->btnRestartPressed(nullptr);
    playToTheResult()->btnMenuPressed(nullptr);
    drawFrames(TICKS_PER_SECOND);

    report("memory", peakMegabytes());
    report("slowestFrame", tour.longest());
    report("slowestFrameInPlay", inPlay.longest());
}

void measureHour() {
    constexpr int TICKS_PER_DRAW = 60;
    MeasuredGame run;
    Timings ticks;
    // A pause saves in the handler of its button, outside any tick, and holds the frame up as well:
    // each of these is a player's action and the tick after it.
    Series frames(2 * 60 * TICKS_PER_MINUTE);
    const auto play = [&](int minutes) {
        run.player.start(GAME_MODE_ACTION);
        for (int tick = 0; tick < minutes * TICKS_PER_MINUTE; ++tick) {
            const double acting = timed([&] { run.act(); });
            frames.add(acting + ticks.time([&] { run.tick(); }));
            if (tick % TICKS_PER_DRAW == 0)
                run.finishDrawing();
        }
        return heapMegabytesAtTheMenu(run);
    };
    // The first hour fills the caches, which then stay as they are.
    const double warmedUp = play(60);
    const double anHourLater = play(60);
    require(run.games > 10, "many games in an hour");
    report("growth", anHourLater - warmedUp);
    report("update", ticks.mean());
    report("slowestTick", frames.longest());
    report("tick999", frames.percentile999());
    report("timed", frames.sum());
}

} // namespace kelvora::bench
