/*
 * Answers the game's calls to static Java methods, mostly by putting panels on an overlay node
 * that the Director is given. The constructor installs the overlay and two handlers, and the
 * destructor takes them out again. Calls arrive in answer(), which picks a response by the
 * method's name; purchases go back through the exported native function. The loading cover shares
 * the overlay with the panels, from launch() until the game calls setADStates.
 */
#include "desktop/Activity.h"

#include "Classes/core/BuildSettings.h"
#include "desktop/Browser.h"
#include "desktop/LoadingCover.h"
#include "desktop/ScorePanel.h"
#include "engine/app/MessageBox.h"
#include "engine/input/InputDispatcher.h"
#include "jni/Exports.h"

namespace kelvora {
namespace {

constexpr int FREE_MINERS = 10;
// Goes to the game in place of a number of miners.
constexpr int DECLINED = -1;
constexpr int BENEATH_PANELS = -1;

// Calls the exported function directly, with null for the Java environment and class.
void reportPurchase(int miners) {
    Java_com_zantrel_games_kelvora_KelvoraAndroid_nativePaySuccess(nullptr, nullptr, miners);
}

} // namespace

// saveWarning is built from *overlay, so overlay must stay declared before it in the class.
Activity::Activity(LinkOpener openWebLink)
    : openWebLink(std::move(openWebLink)), overlay(makeRef<Node>()) {
    Director::shared().setOverlay(overlay);
    java::setStandIn([this](const java::Call& call) { return answer(call); });
    setMessageBoxHandler([this](const std::string& text, const std::string& title) {
        overlay->addChild(Panel::notice(title, text));
    });
}

// The handlers hold this object's address, so they must go before its members do.
Activity::~Activity() {
    setMessageBoxHandler(nullptr);
    java::setStandIn(nullptr);
    Director::shared().setOverlay(nullptr);
}

void Activity::launch(Size pixels) {
    Java_com_zantrel_games_kelvora_KelvoraRenderer_nativeInit(
        nullptr, nullptr, static_cast<jint>(pixels.width), static_cast<jint>(pixels.height));
    cover = make<LoadingCover>();
    overlay->addChild(cover, BENEATH_PANELS);
}

void Activity::backPressed() {
    const auto& shown = overlay->getChildren();
    // A topmost child that is no Panel gives null here, and the press goes to the game.
    if (auto* panel = shown.empty() ? nullptr : dynamic_cast<Panel*>(shown.back().get()))
        panel->dismiss();
    else
        InputDispatcher::shared().backPressed();
}

// An empty optional means that the call is not handled here; an empty Value means that it is, with
// nothing to return.
std::optional<java::Value> Activity::answer(const java::Call& call) {
    const std::string& method = call.method;
    // Throws if the argument is absent or is not a string.
    const auto text = [&call](std::size_t index) -> const std::string& {
        return std::get<std::string>(call.arguments.at(index));
    };
    if (method == "getVersion")
        return buildSettings().version;

    if (method == "openScoreboardAct")
        overlay->addChild(make<ScorePanel>(text(0), text(1)));
    else if (method == "submitScore")
        overlay->addChild(make<ScorePanel>(text(2), text(3)));
    else if (method == "buyChips" || method == "openCoinCarAct")
        offerMiners();
    else if (method == "openURL")
        openLink(text(0));
    else if (method == "contactUs")
        overlay->addChild(Panel::notice("Contact", "Mail can only be sent from the phone game."));
    else if (method == "setADStates")
        removeCover();
    else
        return std::nullopt; // ads, goods and billing: the game does without them
    return java::Value{};
}

// Either button reports back: taking them sends 10, declining sends -1.
void Activity::offerMiners() {
    overlay->addChild(Panel::question(
        "Miners for Hire", "On the desktop, miners cost nothing. Take ten more?", "Take Ten",
        [] { reportPurchase(FREE_MINERS); }, [] { reportPurchase(DECLINED); }));
}

// The link is checked first, so the opener sees http and https links only.
void Activity::openLink(const std::string& link) {
    if (!isWebLink(link))
        overlay->addChild(Panel::notice("Sorry", "That page is not available on the desktop."));
    else if (!openWebLink(link))
        overlay->addChild(Panel::notice("Sorry", "No web browser could be started."));
}

void Activity::removeCover() {
    // The pointer is cleared as the cover goes, so a repeated setADStates does nothing.
    if (cover)
        std::exchange(cover, nullptr)->removeFromParent();
}

} // namespace kelvora
