// The application's calls to the Java activity. What the activity reports comes in through jni/.

#include "Classes/core/GameApplication.h"

#include "Classes/core/BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/java/Java.h"

namespace kelvora {
namespace {

// Written with slashes, as JNI names classes; it has to match the package and name of the Java
// class.
constexpr const char* ACTIVITY_CLASS = "com/zantrel/games/kelvora/KelvoraAndroid";
// The JNI signature of a method that takes nothing and returns a String.
constexpr const char* RETURNS_TEXT = "()Ljava/lang/String;";

/// Answers whether the activity has the method.
bool tell(const char* method, const char* signature = "()V",
          std::vector<java::Value> arguments = {}) {
    // The method's own result is dropped, and only whether the call yielded a value is passed on.
    return java::callStatic({ACTIVITY_CLASS, method, signature, std::move(arguments)}).has_value();
}

template <class Result>
std::optional<Result> ask(const char* method, const char* signature) {
    const std::optional<java::Value> answer =
        java::callStatic({ACTIVITY_CLASS, method, signature, {}});
    // An answer of another type counts as no answer, so callers have one case to provide for,
    // mostly with value_or.
    if (answer && std::holds_alternative<Result>(*answer))
        return std::get<Result>(*answer);
    return std::nullopt;
}

/// The activity's number for where the ad banner stands; 0 hides it.
int bannerState(bool show, Point position) {
    if (!show)
        return 0;
    // The height is tested first: a position at y 0 gives 3 whatever its x, and elsewhere an x of
    // 21 gives 2 and an x of 20 gives 1.
    if (position.y == 0)
        return 3;
    return position.x > 20 ? 2 : 1;
}

} // namespace

int GameApplication::checkSupportIAB() {
    // -1 means that the activity gave no usable answer.
    return ask<int>("checkSupportIAB", "()I").value_or(-1);
}

void GameApplication::checkAndUseItems() {
    tell("checkAndUseItems");
}

void GameApplication::openCoinCar() {
    tell("openCoinCarAct");
}

void GameApplication::getGoodsItemNumber() {
    tell("getGoodsItemNumber");
}

void GameApplication::buyChips(float amount) {
    // The F stands for a Java float, so the argument's type, this signature and the Java method
    // have to change together.
    tell("buyChips", "(F)V", {amount});
}

void GameApplication::showInterAd() {
    tell("showInterAd");
}

void GameApplication::showOrCloseAdMob(bool show, Point position) {
    tell("setADStates", "(I)V", {bannerState(show, position)});
}

void GameApplication::openURL(const std::string& link) {
    // Tells that the call got through; a void method reports nothing about the page itself.
    const bool opened = tell("openURL", "(Ljava/lang/String;)V", {link});
    logInfo("=========isHave={}", opened);
    if (opened)
        logInfo("=========url={}", link);
}

void GameApplication::openMoreGame() {
    openURL(buildSettings().makerServer + "/moregames/index.html");
}

void GameApplication::openRateUS() {
    // The market scheme leads to an app's store page by package name, which is what appID has to
    // hold.
    openURL("market://details?id=" + appID);
}

void GameApplication::submitScoreToScoreloop(int score, GAME_MODE mode,
                                             const std::string& /*name*/) {
    // The score goes out together with the score lists of both modes, in the order that the
    // signature gives; the name is not sent.
    tell("submitScore", "(IILjava/lang/String;Ljava/lang/String;)V",
         {score, static_cast<int>(mode), states->getScoreListAC(), states->getScoreListTR()});
    states->setIsShowHighScoreView(false);
}

void GameApplication::showHeighScoreView() {
    tell("openScoreboardAct", "(Ljava/lang/String;Ljava/lang/String;)V",
         {states->getScoreListAC(), states->getScoreListTR()});
}

std::optional<std::vector<std::string>> GameApplication::getInstalledAppList() {
    const std::optional<std::string> list = ask<std::string>("getInstalledAppList", RETURNS_TEXT);
    // No answer stays distinct from an empty list, which comes back as a vector without entries.
    if (!list)
        return std::nullopt;
    return Config::componentByChar(*list, '#');
}

std::string GameApplication::getCurrentAppVersion() {
    return ask<std::string>("getVersion", RETURNS_TEXT).value_or("1.0");
}

void GameApplication::showContactUs() {
    tell("contactUs");
}

} // namespace kelvora
