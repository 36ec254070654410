#include "jni/Exports.h"

#include "Classes/core/GameApplication.h"
#include "Classes/pieces/PrimitiveUtil.h"
#include "Classes/save/GameDataMananger.h"
#include "engine/app/Director.h"
#include "engine/app/EngineThread.h"
#include "engine/app/Notifications.h"
#include "engine/app/View.h"
#include "engine/java/Java.h"

#include <cstdlib>
#include <mutex>

namespace kelvora {
namespace {

using Report = std::function<void(GameApplication&)>;

std::unique_ptr<GameApplication> game;

// The activity's reports wait here and not in the engine's queue, which may be emptied at a time
// when there is no game to tell.
std::mutex reportsLock;
std::vector<Report> waitingReports;

std::vector<Report> takeReports() {
    const std::scoped_lock lock(reportsLock);
    return std::exchange(waitingReports, {});
}

void deliverReports() {
    if (!game)
        return;
    for (const Report& report : takeReports())
        report(*game);
}

void postReport(Report report) {
    {
        const std::scoped_lock lock(reportsLock);
        waitingReports.push_back(std::move(report));
    }
    postToEngineThread(deliverReports);
}

/// Also runs at exit, for a host that never calls shutDownGame: no purchase may be lost.
void saveLastTime() {
    deliverReports();
    GameDataMananger::closeShared();
}

void launchGame(Size frame) {
    View::shared().setFrameSize(frame);
    View::shared().setDesignSize(GameApplication::designSizeFor(frame));
    ANDROID_POS_OFFSET_Y = 0;
    game = std::make_unique<GameApplication>();
    game->run();
    deliverReports();
    // Registered after the launch, so that it runs before the end of whatever the launch has made.
    [[maybe_unused]] static const int registered = std::atexit(saveLastTime);
}

void restoreGraphics() {
    Director::shared().reloadGraphics();
    postNotification(EVENT_COME_TO_FOREGROUND);
}

} // namespace

void shutDownGame() {
    runPostedWork();
    Director::shared().shutDown();
    saveLastTime();
    game.reset();
}

} // namespace kelvora

using namespace kelvora;

jint JNI_OnLoad(JavaVM* machine, void* /*reserved*/) {
    java::setVirtualMachine(machine);
    return JNI_VERSION_1_4;
}

void Java_com_zantrel_games_kelvora_KelvoraRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                               jint height) {
    PrimitiveUtil::DrawInit();
    if (game)
        restoreGraphics();
    else
        launchGame({static_cast<float>(width), static_cast<float>(height)});
}

void Java_com_zantrel_games_kelvora_KelvoraAndroid_nativeWapGoodsItemNumber(JNIEnv*, jobject,
                                                                            jint count) {
    postReport([count](GameApplication& application) { application.goodsItemNumber = count; });
}

void Java_com_zantrel_games_kelvora_KelvoraAndroid_nativePaySuccess(JNIEnv*, jobject, jint miners) {
    postReport([miners](GameApplication& application) { application.receivePurchase(miners); });
}

void Java_com_zantrel_games_kelvora_KelvoraAndroid_nativeClearLocalScores(JNIEnv*, jobject,
                                                                          jint mode) {
    postReport([mode](GameApplication& application) {
        application.clearLocalScores(static_cast<GAME_MODE>(mode));
    });
}
