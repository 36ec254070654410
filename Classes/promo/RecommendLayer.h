#pragma once

#include "Classes/promo/RecommendInfo.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>

namespace kelvora {

class RecommendLayerDelegate {
public:
    virtual void recommendLayerDidShow(Node* /*target*/) {}

protected:
    ~RecommendLayerDelegate() = default;
};

/// The promotion banner: the picture of a related app in the top left corner, which changes every
/// 20 seconds and opens the app's link when tapped. The screens hand the one banner around.
class RecommendLayer : public Layer, public RecommendInfoDelegate {
public:
    /// In pixels, for a promoted app's pictures: the banner's and the quit dialog's. Both stand on
    /// a screen 640 points wide, so a larger picture is none that the maker would send, and would
    /// cost a decoding of many megabytes. It is refused before it is decoded.
    static constexpr int LARGEST_PICTURE_SIDE = 1024;

    /// The first call makes the banner, which the application keeps until it shuts down. Every
    /// later call moves it on to another random app.
    static RecommendLayer* sharedRecommendLayer();
    /// Takes the shared banner from whichever screen has it, and leaves its pick alone.
    static void detach();
    /// Moves the shared banner to the screen with one new pick, and answers it.
    static RecommendLayer* attachTo(Node& screen);

    RecommendLayer();

    /// Nothing before the first picture.
    const std::optional<RecommendAppInfo>& getShownAppInfo() const { return shownApp; }
    /// Picks a random app that is not installed, and shows it as soon as its pictures are on disk
    /// and decoded.
    void getCurAppInfo();

    const std::vector<RecommendAppInfo>& getAppList() const { return appList; }
    std::size_t getAppsOfOwnType() const { return appsOfOwnType; }
    /// The first `ofOwnType` are of this game's type: the others are promoted only when each of
    /// those is installed.
    void setAppList(std::vector<RecommendAppInfo> apps, std::size_t ofOwnType = SIZE_MAX) {
        appList = std::move(apps);
        appsOfOwnType = std::min(ofOwnType, appList.size());
    }
    /// Whether the chosen app's picture has been shown, or has turned out to be missing or no
    /// picture.
    bool getisloadFinished() const { return loadFinished; }
    void setisloadFinished(bool finished) { loadFinished = finished; }
    /// With a target too, the delegate hears of every picture that is shown.
    RecommendLayerDelegate* getDelegate() const { return delegate; }
    void setDelegate(RecommendLayerDelegate* newDelegate) { delegate = newDelegate; }
    Node* getTarget() const { return target; }
    void setTarget(Node* node) { target = node; }

    void recommendInfoRequestSucess(RecommendFeed related) override;
    void recommendInfoCheckSucess() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(const Touch& touch) override;

private:
    /// False only when no app has been chosen. The picture is decoded on the decoder's thread,
    /// and shown at the end of the tick that finds it ready.
    bool loadRecommendImage();
    void awaitPicture();
    void loadCallBack(Texture* texture);
    void requestPicturesOfChosenApp();

    Ref<RecommendInfo> info = makeRef<RecommendInfo>();
    Ref<Sprite> picture;
    /// Kept while it is on show, so that coming back into view does not decode it again.
    Ref<Texture> shownPicture;
    /// The chosen app's, on its way from the decoder.
    Ref<Texture> arrivingPicture;
    Schedule pictureArrival{[this](float) { awaitPicture(); }, this};
    /// The chosen app's pictures were asked for while a batch for another app was running.
    bool picturesAskedDuringBatch = false;
    std::vector<RecommendAppInfo> appList;
    std::size_t appsOfOwnType = 0;
    std::optional<RecommendAppInfo> chosenApp;
    std::optional<RecommendAppInfo> shownApp;
    int updatesWaited = 0;
    bool loadFinished = false;
    RecommendLayerDelegate* delegate = nullptr;
    Ref<Node> target;
};

} // namespace kelvora
