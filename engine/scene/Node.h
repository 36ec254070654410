#pragma once

#include "engine/actions/Action.h"
#include "engine/app/Schedule.h"
#include "engine/base/Colour.h"
#include "engine/base/Geometry.h"

#include <optional>
#include <vector>

namespace kelvora {

class Renderer;
struct DrawState;

/// Whether a node that is taken from its parent also loses its actions and its schedule, and those
/// of its descendants.
enum class CleanUp { no, yes };

/// A member of the scene tree, which owns its children. A node may remove itself, or drop its last
/// reference, inside its own callback, handler or draw.
class Node : public Object {
public:
    Node();
    ~Node() override;

    // Placement. The anchor point, a share of the content size, stands at the position; children
    // are placed from the lower left corner of the content.
    Point getPosition() const { return position; }
    void setPosition(Point point) { position = point; }
    void setPositionX(float x) { position.x = x; }
    void setPositionY(float y) { position.y = y; }
    void shiftBy(Point distance) { position += distance; }
    Point getAnchorPoint() const { return anchor; }
    void setAnchorPoint(Point point) { anchor = point; }
    Size getContentSize() const { return contentSize; }
    void setContentSize(Size size) { contentSize = size; }
    float getScale() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    void setScale(float scale) { scaleX = scaleY = scale; }
    void setScaleX(float scale) { scaleX = scale; }
    void setScaleY(float scale) { scaleY = scale; }
    /// Degrees, clockwise.
    float getRotation() const { return rotation; }
    void setRotation(float degrees) { rotation = degrees; }

    /// The content's box in the parent's space.
    Rect getBoundingBox() const;
    /// The content's box in the window's space.
    Rect getBoxInWindow() const;
    Point toWorld(Point local) const;
    Point toLocal(Point world) const;

    // Look. Visibility and opacity reach the descendants too; the colour tints this node only.
    bool isVisible() const { return visible; }
    void setVisible(bool show) { visible = show; }
    /// On stage, and visible together with all of its ancestors.
    bool isShowing() const;
    int getOpacity() const { return opacity; }
    /// Cut to 0 to 255.
    void setOpacity(int value);
    Colour getColour() const { return colour; }
    void setColour(Colour tint) { colour = tint; }
    /// Holds for the descendants too, unless they set their own.
    void setBlendMode(BlendMode mode) { blendMode = mode; }

    // Tree. Children draw by z-order, equal ones in the order added; those below 0 behind the node.
    /// A child that has another parent leaves it first, without clean-up. Null is ignored.
    void addChild(Node* child, int z);
    /// The child keeps its own z-order.
    void addChild(Node* child);
    /// Does nothing without a parent.
    void removeFromParent(CleanUp cleanUp = CleanUp::yes);
    void removeAllChildren();
    Node* getParent() const { return parent; }
    /// In drawing order.
    const std::vector<Ref<Node>>& getChildren() const { return children; }
    int getZOrder() const { return zOrder; }
    void setZOrder(int z);
    void setTag(int value) { tag = value; }
    Node* getChildByTag(int wanted) const;

    // Actions and the scheduled update wait while the node is off the stage.
    bool isOnStage() const { return onStage; }
    /// Starts the action, or starts it over if it is running, and answers it.
    Action* runAction(Action* action);
    /// Does nothing for null, or for an action that does not run on this node.
    void stopAction(Action* action);
    void stopAllActions();
    bool hasRunningActions() const;

    /// Calls update() at this interval. Scheduling it again only changes the interval.
    void scheduleUpdate(float intervalSeconds = TICK_SECONDS) { schedule.start(intervalSeconds); }
    void unscheduleUpdate() { schedule.stop(); }
    virtual void update(float /*dt*/) {}

    // For the director.
    static void tickAllActions();
    /// How long the actions now running on stage take to end, leaving out those that repeat
    /// forever: how long what is moving on the screen takes to come to rest.
    static double secondsToRest();
    void visit(Renderer& renderer, const DrawState& parentState);
    /// Stops the actions and schedules of the node and its descendants.
    void cleanUp();

    /// Overrides call the base first. It puts the node on stage, and then its children.
    virtual void onEnter();
    /// Overrides call the base. It takes the children off the stage, and then the node.
    virtual void onExit();

protected:
    /// Draws the node's own content. The state's transform maps the node's space to the window.
    virtual void draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}
    /// Draws the node between the children behind it and those in front.
    virtual void drawWithChildren(Renderer& renderer, const DrawState& state);

private:
    friend class Action;

    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    void insertChild(Ref<Node> child);
    void tickActions();

    Point position;
    Point anchor;
    Size contentSize;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int opacity = 255;
    Colour colour;
    std::optional<BlendMode> blendMode;
    int zOrder = 0;
    int tag = -1;
    bool visible = true;
    bool onStage = false;
    bool listedAsActing = false;

    Node* parent = nullptr;
    std::vector<Ref<Node>> children;
    std::vector<Ref<Action>> actions; // a stopped action leaves a null until the next tick
    const Action* mover = nullptr;    // the latest move to start; only ever compared
    Schedule schedule;
};

/// A plain root for the layers of one screen.
using Scene = Node;

} // namespace kelvora
