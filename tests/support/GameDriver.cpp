/*
 * Launches and shuts down the game through its JNI entry points, with a recorder in the place of
 * the Java side. Each call to Java is stored as text and answered from a table that the test fills
 * in. The clock is fixed at launch and freed only on destruction, so it stands still across a
 * relaunch.
 */
#include "tests/support/GameDriver.h"

#include "Classes/core/WallClock.h"
#include "jni/Exports.h"

#include <fmt/format.h>

namespace kelvora {
namespace {

std::string asInJava(const java::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return '"' + *text + '"';
    if (const auto* real = std::get_if<float>(&value))
        return fmt::format("{:g}", *real);
    // Throws for a value that is neither text, float nor int.
    return std::to_string(std::get<int>(value));
}

std::string asInJava(const java::Call& call) {
    std::vector<std::string> arguments;
    for (const java::Value& argument : call.arguments)
        arguments.push_back(asInJava(argument));
    return fmt::format("{}({})", call.method, fmt::join(arguments, ", "));
}

} // namespace

std::vector<std::string> ActivityRecord::callsOf(std::string_view method) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        // Compares the whole name before the bracket, so "buy" does not find "buyChips(1)".
        if (call.substr(0, call.find('(')) == method)
            found.push_back(call);
    }
    return found;
}

GameDriver::GameDriver() {
    java::setStandIn([this](const java::Call& call) {
        activity.calls.push_back(asInJava(call));
        const auto answer = activity.answers.find(call.method);
        return answer == activity.answers.end() ? java::Value{} : answer->second;
    });
}

GameDriver::~GameDriver() {
    // Quits first, so that calls made during the shut-down still reach the recorder; the engine
    // itself goes later, in the base destructor. GameTest has already quit by then, so
    // shutDownGame() must bear a second call.
    quit();
    java::setStandIn({});
    fixCurrentTime(std::nullopt);
}

void GameDriver::launch(Size frame, long seed) {
    lastFrame = frame;
    lastSeed = seed;
    // Must come before nativeInit, since the game takes its seed from this clock.
    fixCurrentTime(seed);
    Java_com_zantrel_games_kelvora_KelvoraRenderer_nativeInit(
        nullptr, nullptr, static_cast<jint>(frame.width), static_cast<jint>(frame.height));
}

void GameDriver::quit() {
    shutDownGame();
}

void GameDriver::relaunch() {
    quit();
    launch(lastFrame, lastSeed);
}

void GameDriver::goToBackground() {
    application().onBackground();
}

void GameDriver::comeToForeground() {
    application().onForeground();
}

void GameDriver::reportPurchase(int miners) {
    Java_com_zantrel_games_kelvora_KelvoraAndroid_nativePaySuccess(nullptr, nullptr, miners);
}

void GameDriver::reportGoodsItems(int count) {
    Java_com_zantrel_games_kelvora_KelvoraAndroid_nativeWapGoodsItemNumber(nullptr, nullptr, count);
}

void GameDriver::clearLocalScores(int mode) {
    Java_com_zantrel_games_kelvora_KelvoraAndroid_nativeClearLocalScores(nullptr, nullptr, mode);
}

} // namespace kelvora
