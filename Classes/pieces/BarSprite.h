#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace kelvora {

enum BAR_STATE : int {
    BAR_NORMAL,
    BAR_HURRY,        ///< blinks
    BAR_REFILL_FLASH, ///< a light sweeps along a yellow fill; ends by itself, in BAR_NORMAL
    BAR_BING_SHOW,    ///< frozen over
    BAR_BING_FADE,    ///< thawing
};

/// The time bar. Its setters only store: the owner calls update() once a frame to show the values.
class BarSprite : public Node {
public:
    static BarSprite* create();

    BAR_STATE getState() const { return state; }
    void setState(BAR_STATE next) { state = next; }
    void changeState(BAR_STATE next) { setState(next); }

    /// The filled share of the bar; it is not clamped.
    float getProportion() const { return proportion; }
    void setProportion(float share) { proportion = share; }

    bool getIsShowTimeLabel() const { return showTimeLabel; }
    void setIsShowTimeLabel(bool show) { showTimeLabel = show; }
    const std::string& getTimeStr() const { return timeText; }
    void setTimeStr(std::string text) { timeText = std::move(text); }
    /// While it is 0 the label does not follow the current time.
    int getiMaxTime() const { return maxTime; }
    void setiMaxTime(int seconds) { maxTime = seconds; }
    int getiCurTime() const { return currentTime; }
    void setiCurTime(int seconds) { currentTime = seconds; }

    /// The bar's left end, at mid-height.
    Point getItemPosition() const { return itemPosition; }
    void setItemPosition(Point leftEnd);
    SpriteBatch* getBarBatchNode() const { return batch; }
    /// The bar's sprites stay in the batch that they were made in.
    void setBarBatchNode(SpriteBatch* node) { batch = node; }

    /// The size of the whole bar.
    Size barContentSize() const { return hurry->getContentSize(); }
    /// The box of the fill, as the last update showed it.
    Rect barBoundBox() const { return fill->getBoundingBox(); }

    void update(float dt) override;

private:
    void initAllItem();
    Sprite* addPart(std::string_view frameName, Point anchor);

    void stepState(float dt);
    void startHurry();
    void stopHurry();
    void startFlash();
    void stopFlash();
    void thaw(float dt);
    void stopThawing();
    void showTime();

    BAR_STATE state = BAR_NORMAL;
    float proportion = 0;
    float fadeTime = 0;
    bool showTimeLabel = false;
    int maxTime = 0;
    int currentTime = 0;
    std::string timeText;
    Point itemPosition;

    SpriteBatch* batch = nullptr;
    Sprite* hurry = nullptr;
    Sprite* fill = nullptr;
    Sprite* ice = nullptr;
    Sprite* flash = nullptr;
    Label* timeLabel = nullptr;
    Ref<Action> flashMove; // null unless the fill is yellow
};

} // namespace kelvora
