#pragma once

#include "Classes/core/GameDelegates.h"
#include "engine/scene/Menu.h"

namespace kelvora {

enum ASK_PAGE { ASK_PAGE_SAVE_ME, ASK_PAGE_BUY_MINER };

/// Asks a player whose time has run out whether to go on with a miner, and offers the store to one
/// who has none. It only answers: the play scene spends the miner. Its frames are in
/// "askForHelp.plist", which the play screen has loaded.
class KLVAskForHelp : public Layer {
public:
    static KLVAskForHelp* create() { return make<KLVAskForHelp>(); }
    KLVAskForHelp();

    KLVAskForHelpDelegate* getDelegate() const { return delegate; }
    void setDelegate(KLVAskForHelpDelegate* newDelegate) { delegate = newDelegate; }
    int getDlgResult() const { return result; }
    void setDlgResult(int answer) { result = answer; }

    void btnYesPress(Object* sender);
    void btnNoPress(Object* sender);
    void btnStorePress(Object* sender);
    void btnClosePress(Object* sender);

    void onEnter() override;
    void onExit() override;
    /// Once a second.
    void update(float dt) override;

private:
    MenuItem* makeButton(std::string_view name, std::string_view positionKey,
                         void (KLVAskForHelp::*handler)(Object*));
    void countDown();
    void turnTo(ASK_PAGE newPage);
    void UpdateItemsLayout();
    void answer(int dialogResult);
    void HideScene() { HideSceneFinished(); }
    void HideSceneFinished();

    ASK_PAGE page = ASK_PAGE_SAVE_ME;
    int secondsCounted = 0;
    Sprite* desk;
    Sprite* digit;
    MenuItem* yesItem;
    MenuItem* noItem;
    MenuItem* storeItem;
    MenuItem* closeItem;
    KLVAskForHelpDelegate* delegate = nullptr;
    int result = DLG_RESULT_NO;
};

} // namespace kelvora
