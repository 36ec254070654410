#pragma once

#include "Classes/core/SceneFileBindings.h"
#include "engine/scene/ScrollView.h"

namespace kelvora {

class KLVHelpContent;

/// The help, pushed over the main menu: its buttons turn the pages, and it leaves by popping
/// itself.
class KLVHelpScene : public Layer, public SceneFileBindings {
public:
    KLVHelpScene();

    /// Has what the first page draws decoded ahead, and kept by the reserve.
    static void reserveFirstPictures(PictureReserve& reserve);

    /// As the tutorial before the first game it has no Menu button, and paging past its end starts
    /// that game. Set it before the help enters the stage.
    bool getIsFirstRun() const { return firstRun; }
    void setIsFirstRun(bool tutorial) { firstRun = tutorial; }

    void btnLeftPressed(Object* sender);
    void btnRightPressed(Object* sender);
    void btnMenuPressed(Object* sender);

    void onBackKey() override;
    void onEnter() override;

private:
    void onNodeLoaded() override;
    void addPages();
    void addTopBeam();
    void alignWithWindowTop();

    void reservePictures();
    void showPage(int index);
    void layOutButtons();
    /// False when the help has left already.
    bool leave();

    Ref<Sprite> imgBg;
    Ref<MenuItem> btnMenu;
    Ref<MenuItem> btnLeft;
    Ref<MenuItem> btnRight;

    ScrollView* scrollView = nullptr;
    KLVHelpContent* content = nullptr; // null when its scene file cannot be read
    /// Those of every page, and of the screen that follows: a game after the tutorial, else the
    /// menu again.
    PictureReserve pictures;
    int pageIndex = 0;
    bool firstRun = false;
    bool leaving = false;
};

using KLVHelpSceneLoader = LayerLoader<KLVHelpScene>;

} // namespace kelvora
