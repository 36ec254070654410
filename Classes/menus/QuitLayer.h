#pragma once

#include "Classes/promo/RecommendFeed.h"
#include "engine/scene/Menu.h"

namespace kelvora {

class QuitLayer;

class QuitLayerDelegate {
public:
    /// The dialog has left its parent already. It ignores the answer.
    virtual bool quitLayerDidDissmiss(QuitLayer* /*dialog*/) { return false; }

protected:
    ~QuitLayerDelegate() = default;
};

/// Asks before the game ends, beside a picture of the app that the promotion banner shows.
class QuitLayer : public Layer {
public:
    QuitLayer();

    QuitLayerDelegate* getDelegate() const { return delegate; }
    void setDelegate(QuitLayerDelegate* newDelegate) { delegate = newDelegate; }

    void exitOkPress(Object* sender);
    void exitCancelPress(Object* sender);
    /// Try: closes the dialog and opens the link of what its picture shows.
    void downPress(Object* sender);

    void onBackKey() override { exitCancelPress(this); }
    bool onTouchBegan(const Touch& touch) override;

private:
    void initViewWithImage();
    Sprite* choosePicture();
    Menu* makeMenu();

    Sprite* picture = nullptr;
    std::optional<RecommendAppInfo> shownApp;
    /// The picture is the shown app's own, not the fixed one.
    bool promoting = false;
    QuitLayerDelegate* delegate = nullptr;
};

} // namespace kelvora
