/*
 * Runs a question of two pages: the first counts down to a refusal, the second waits until the
 * player has money. One update a second drives both, and the current page decides what it does. An
 * answer stores its result, tells the delegate and takes the dialog off its parent, in that order.
 */
#include "Classes/dialogs/KLVAskForHelp.h"

#include "Classes/core/Screens.h"
#include "Classes/core/Services.h"

namespace kelvora {
namespace {

constexpr int COUNTDOWN_SECONDS = 10;

std::string digitFrame(int seconds) {
    return numberedFrameName("play_number_level", seconds);
}

bool ownsMiner() {
    return states().getMoney() > 0;
}

} // namespace

KLVAskForHelp::KLVAskForHelp()
    : desk(spriteFor("askforhelp_bg_desk_saveme")),
      digit(Sprite::fromFrame(digitFrame(COUNTDOWN_SECONDS))),
      yesItem(makeButton("ok", "askforhelp_btn_right", &KLVAskForHelp::btnYesPress)),
      noItem(makeButton("no", "askforhelp_btn_left", &KLVAskForHelp::btnNoPress)),
      storeItem(makeButton("store", "askforhelp_btn_store", &KLVAskForHelp::btnStorePress)),
      closeItem(makeButton("close", "askforhelp_btn_close", &KLVAskForHelp::btnClosePress)) {
    desk->setPosition(itemPosition("askforhelp_bg"));
    addChild(desk);
    digit->setPosition(itemPosition("askforhelp_btn_mid"));
    desk->addChild(digit);
    desk->addChild(make<Menu>(std::vector{yesItem, noItem, storeItem, closeItem}));
    UpdateItemsLayout();
    setBackKeyEnabled(true);
    hangFromTop(*desk, halfTallOffset());
    // A refusal brings the game-over layer, whose pictures are decoded while the question waits.
    screens::prefetchGameOverPictures();
}

MenuItem* KLVAskForHelp::makeButton(std::string_view name, std::string_view positionKey,
                                    void (KLVAskForHelp::*handler)(Object*)) {
    MenuItem* item =
        buttonFor(fmt::format("askforhelp_btn_{}_normal", name),
                  fmt::format("askforhelp_btn_{}_selected", name), handlerOf(this, handler));
    item->setPosition(itemPosition(positionKey));
    return item;
}

void KLVAskForHelp::onEnter() {
    Layer::onEnter();
    scheduleUpdate(1);
}

void KLVAskForHelp::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

// On the buying page each tick looks at the money, so a purchase that has come through answers yes
// without another press.
void KLVAskForHelp::update(float) {
    if (page == ASK_PAGE_SAVE_ME)
        countDown();
    else if (ownsMiner())
        btnYesPress(nullptr);
}

void KLVAskForHelp::countDown() {
    // The first tick shows 9 and the tenth 0. Only the eleventh refuses, so the 0 stays up for a
    // whole second.
    if (++secondsCounted <= COUNTDOWN_SECONDS)
        digit->showFrame(digitFrame(COUNTDOWN_SECONDS - secondsCounted));
    else
        btnNoPress(nullptr);
}

void KLVAskForHelp::btnYesPress(Object*) {
    playClick();
    if (ownsMiner())
        answer(DLG_RESULT_YES);
    else
        turnTo(ASK_PAGE_BUY_MINER);
}

// The countdown ends here too, with a null sender, so running out of time clicks and answers just
// like a press.
void KLVAskForHelp::btnNoPress(Object*) {
    playClick();
    answer(DLG_RESULT_NO);
}

void KLVAskForHelp::btnStorePress(Object*) {
    playClick();
    application().buyChips(1);
}

void KLVAskForHelp::btnClosePress(Object*) {
    // The seconds already counted are kept: closed after four ticks, the buying page gives way to
    // a countdown that goes on from 6.
    turnTo(ASK_PAGE_SAVE_ME);
}

void KLVAskForHelp::turnTo(ASK_PAGE newPage) {
    page = newPage;
    UpdateItemsLayout();
}

void KLVAskForHelp::UpdateItemsLayout() {
    const bool saveMe = page == ASK_PAGE_SAVE_ME;
    desk->setFrame(frameFor(saveMe ? "askforhelp_bg_desk_saveme" : "askforhelp_bg_desk_buyminer"));
    digit->setVisible(saveMe);
    yesItem->setVisible(saveMe);
    noItem->setVisible(saveMe);
    storeItem->setVisible(!saveMe);
    closeItem->setVisible(!saveMe);
}

void KLVAskForHelp::answer(int dialogResult) {
    // The result must be in place before the dialog is hidden, since the delegate is called from
    // there and can read it.
    setDlgResult(dialogResult);
    HideScene();
}

void KLVAskForHelp::HideSceneFinished() {
    if (delegate)
        delegate->KLVAskForHelpDismissed(this);
    removeFromParent(CleanUp::no);
}

} // namespace kelvora
