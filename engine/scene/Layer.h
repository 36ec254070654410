#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace kelvora {

/// A node of the window's size that can take touches and the Back key while it is on stage. It is
/// positioned by its lower left corner, which is also its anchor point.
class Layer : public Node {
public:
    Layer();
    ~Layer() override;

    void setTouchEnabled(bool enable);
    /// Lower priorities are asked first, and among equal ones the latest to come on stage. The
    /// default is 0. Set it before the layer enters the stage.
    void setTouchPriority(int priority) { touchPriority = priority; }
    int getTouchPriority() const { return touchPriority; }
    /// Whether a touch that this layer claims is kept from the layers after it. Off by default.
    void setSwallowsTouches(bool swallow) { swallows = swallow; }
    bool swallowsTouches() const { return swallows; }

    void setBackKeyEnabled(bool enable);

    /// Answers whether the layer claims the touch, and so hears of the rest of it.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    virtual void onBackKey() {}
    /// Where a press reaches the layer, in the window: its own box unless it says otherwise, as a
    /// menu does with its items. The dispatcher asks every tick and as a press begins, so a layer
    /// whose parts come and go may note the moment when each came.
    virtual std::vector<TouchArea> getTouchAreas() { return {{getBoxInWindow()}}; }

    void onEnter() override;
    void onExit() override;

private:
    void updateRegistration(bool listening);

    int touchPriority = 0;
    bool touchEnabled = false;
    bool swallows = false;
    bool backKeyEnabled = false;
};

} // namespace kelvora
