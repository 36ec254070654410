// The native methods of Host.java: what the game's screens and a phone's frame loop would do.

#include "Classes/core/BuildSettings.h"
#include "Classes/core/Services.h"
#include "engine/app/EngineThread.h"
#include "engine/java/Java.h"

#include <fmt/format.h>
#include <jni.h>

#include <thread>

using namespace kelvora;

namespace {

// Java writes to the same pipe, and the order matters.
void print(const std::string& line) {
    fmt::print("{}\n", line);
    // C buffers output to a pipe in blocks, so without the flush Java's lines would overtake
    // these.
    std::fflush(stdout);
}

void askEverything(GameApplication& game) {
    print(fmt::format("-> {}", game.checkSupportIAB()));
    print(fmt::format("-> {}", game.getCurrentAppVersion()));
    const auto apps = game.getInstalledAppList();
    // No list and an empty list are different answers; an empty name inside the list still shows,
    // as two separators in a row.
    print(apps ? fmt::format("-> {}", fmt::join(*apps, " | ")) : "-> no list");
}

void tellEverything(GameApplication& game) {
    game.checkAndUseItems();
    game.openCoinCar();
    game.getGoodsItemNumber();
    game.buyChips(1.5f);
    game.showInterAd();
    game.showContactUs();
    // With the activity present, these three positions arrive as states 3, 2 and 1, and hiding the
    // ad below as 0.
    for (const Point position : {Point{21, 0}, Point{21, 5}, Point{20, 5}})
        game.showOrCloseAdMob(true, position);
    game.showOrCloseAdMob(false, {21, 5});
    game.openMoreGame();
    game.openRateUS();
    game.showHeighScoreView();
    game.submitScoreToScoreloop(4200, GAME_MODE_TIME_RUSH, "unused");
}

} // namespace

extern "C" {

JNIEXPORT void Java_com_zantrel_games_kelvora_Host_callEveryMethod(JNIEnv*, jclass) {
    buildSettings().makerServer = "https://maker.example";
    states().setScoreListAC("7,Zoë 💎");
    // The byte FF never occurs in UTF-8, so this checks that a broken name reaches Java as a
    // replacement character instead of upsetting the VM.
    states().setScoreListTR("9,bad\xFF");
    states().setIsShowHighScoreView(true);
    // Log lines go through print as well, which keeps them in order with Java's own lines.
    setLogSink([](LogLevel, const std::string& line) { print("log: " + line); });
    askEverything(application());
    tellEverything(application());
    setLogSink(nullptr);
    print(fmt::format("scoreboard open: {}", states().getIsShowHighScoreView()));
}

JNIEXPORT void Java_com_zantrel_games_kelvora_Host_askFromAnUnknownThread(JNIEnv*, jclass) {
    // Java has not seen this thread before. The join keeps the answer ahead of the output of the
    // next step.
    std::thread([] { print("-> " + application().getCurrentAppVersion()); }).join();
}

// Without returning to Java, so that every reference left behind would keep its text alive.
JNIEXPORT void Java_com_zantrel_games_kelvora_Host_sendMoreThanTheHeapHolds(JNIEnv*, jclass) {
    int answered = 0;
    // String.valueOf gives a string back unchanged, so each answer must equal the argument and the
    // count must reach 100.
    const java::Call call{"java/lang/String",
                          "valueOf",
                          "(Ljava/lang/Object;)Ljava/lang/String;",
                          {std::string(500'000, 'x')}};
    for (int i = 0; i < 100; ++i)
        answered += java::callStatic(call) == call.arguments[0];
    print(fmt::format("answered {}", answered));
}

JNIEXPORT void Java_com_zantrel_games_kelvora_Host_runPostedWork(JNIEnv*, jclass) {
    runPostedWork();
}

JNIEXPORT void Java_com_zantrel_games_kelvora_Host_printState(JNIEnv*, jclass) {
    // The list is given in bytes, not characters: "9,bad" and the byte FF make 6.
    print(fmt::format("height {}, miners {}, goods {}, Time Rush list of {} bytes",
                      winSize().height, states().getMoney(), application().goodsItemNumber,
                      states().getScoreListTR().size()));
}
}
