/*
 * Keeps the tree of nodes and passes stage, time and drawing down through it. A parent holds
 * references to its children, sorted by z, while a child points back without owning. Entering the
 * stage starts a node's schedule and leaving it pauses that. Nodes with actions are also in one
 * shared list, which the tick walks without regard to the tree. Callbacks may change the tree or
 * the actions at nearly any step, so loops work on copies or indices and check again that a node
 * still belongs.
 */
#include "engine/scene/Node.h"

#include "engine/base/ListenerList.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace kelvora {
namespace {

// Allocated and not destroyed, so that a node that dies during the program's exit can still take
// itself off the list.
auto& actingNodes = *new ListenerList<Node>;

// The children of every node that is being drawn, innermost last. Drawing walks this copy, so that
// a draw may add and remove nodes.
auto& beingDrawn = *new std::vector<Ref<Node>>;

} // namespace

Node::Node() : schedule([this](float dt) { update(dt); }, this) {
    // Updates wait until the node enters the stage.
    schedule.setPaused(true);
}

Node::~Node() {
    stopAllActions();
    if (listedAsActing)
        actingNodes.remove(this);
    // A child that is referenced elsewhere outlives its parent and must not keep a dangling
    // pointer.
    for (Node* child : children)
        child->parent = nullptr;
}

Transform Node::toParentTransform() const {
    Transform transform{{scaleX, 0}, {0, scaleY}, {}};
    if (rotation != 0) {
        const Point turned = direction(-rotation);
        transform.xAxis = turned * scaleX;
        transform.yAxis = Point{-turned.y, turned.x} * scaleY;
    }
    const Point pivot{anchor.x * contentSize.width, anchor.y * contentSize.height};
    // Puts the anchor on the position. Unrotated, a node of 100 by 40 anchored at its centre, at
    // scale 2 and position (200, 100), has its pivot at (50, 20), which scales to (100, 40), so
    // the origin is (100, 60).
    transform.origin = position - transform.turn(pivot);
    return transform;
}

Transform Node::toWorldTransform() const {
    return parent ? parent->toWorldTransform() * toParentTransform() : toParentTransform();
}

Rect Node::getBoundingBox() const {
    return toParentTransform().bounds({0, 0, contentSize.width, contentSize.height});
}

Rect Node::getBoxInWindow() const {
    return toWorldTransform().bounds({0, 0, contentSize.width, contentSize.height});
}

Point Node::toWorld(Point local) const {
    return toWorldTransform().apply(local);
}

Point Node::toLocal(Point world) const {
    return toWorldTransform().inverse().apply(world);
}

bool Node::isShowing() const {
    return onStage && visible && (!parent || parent->isShowing());
}

void Node::setOpacity(int value) {
    opacity = std::clamp(value, 0, 255);
}

void Node::addChild(Node* child) {
    if (child)
        addChild(child, child->zOrder);
}

void Node::addChild(Node* child, int z) {
    if (!child)
        return;
    // The old parent may hold the only reference. Leaving it without clean-up lets actions and
    // scheduled updates survive the move.
    const Ref<Node> alive = child;
    child->removeFromParent(CleanUp::no);
    child->zOrder = z;
    child->parent = this;
    insertChild(alive);
    if (onStage)
        child->onEnter();
}

void Node::insertChild(Ref<Node> child) {
    // Goes after siblings of equal z: a new 0 among 0, 0, 5 becomes the third, and is drawn over
    // the first two.
    const auto place = std::ranges::upper_bound(children, child->zOrder, {}, &Node::zOrder);
    children.insert(place, std::move(child));
}

void Node::removeFromParent(CleanUp cleanUpToo) {
    if (!parent)
        return;
    // The caller may be the node itself, which has to outlast the function that it is in.
    keepUntilFrameEnd(this);
    if (onStage)
        onExit();
    if (cleanUpToo == CleanUp::yes)
        cleanUp();
    // Read anew, since onExit() or cleanUp() may already have taken the node from its parent.
    if (Node* former = std::exchange(parent, nullptr))
        std::erase(former->children, this);
}

void Node::removeAllChildren() {
    // Starts from the end each time instead of iterating, because a child's exit may remove its
    // siblings too.
    while (!children.empty())
        children.back()->removeFromParent();
}

void Node::setZOrder(int z) {
    // Otherwise the node moves behind its new equals in the list, without leaving the stage.
    if (std::exchange(zOrder, z) == z || !parent)
        return;
    const Ref<Node> alive = this;
    std::erase(parent->children, this);
    parent->insertChild(alive);
}

Node* Node::getChildByTag(int wanted) const {
    const auto found = std::ranges::find(children, wanted, &Node::tag);
    return found == children.end() ? nullptr : found->get();
}

void Node::onEnter() {
    // Set before the children enter, so that a node added by one of their callbacks enters through
    // addChild(). The check of the child's own onStage then keeps it from entering twice.
    onStage = true;
    schedule.setPaused(false);
    for (Node* child : std::vector(children)) {
        if (onStage && child->parent == this && !child->onStage)
            child->onEnter();
    }
}

void Node::onExit() {
    for (Node* child : std::vector(children)) {
        if (child->parent == this && child->onStage)
            child->onExit();
    }
    schedule.setPaused(true);
    onStage = false;
}

void Node::cleanUp() {
    stopAllActions();
    unscheduleUpdate();
    for (Node* child : children)
        child->cleanUp();
}

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    Ref<Action> held = action;
    // An action runs on one node at a time. The reference above keeps it alive when its former
    // target lets go.
    if (action->target)
        action->target->stopAction(action);
    actions.push_back(std::move(held));
    action->start(*this);
    if (!std::exchange(listedAsActing, true))
        actingNodes.add(this);
    return action;
}

void Node::stopAction(Action* action) {
    if (!action || action->target != this)
        return;
    const auto found = std::find(actions.begin(), actions.end(), action);
    // The slot is emptied, not erased, so that the indices of a running tickActions() stay valid;
    // that function sweeps the empty slots out.
    if (found != actions.end())
        std::exchange(*found, nullptr)->stop();
}

void Node::stopAllActions() {
    for (Action* action : actions)
        stopAction(action);
}

bool Node::hasRunningActions() const {
    return std::ranges::any_of(actions, [](const Action* action) { return action != nullptr; });
}

void Node::tickAllActions() {
    actingNodes.forEach([](Node& node) { node.tickActions(); });
}

// Counts only finite actions of nodes on stage. With 0.5 of 2 seconds elapsed in one and 0.2 of 1
// in another, the answer is 1.5.
double Node::secondsToRest() {
    double longest = 0;
    actingNodes.forEach([&longest](const Node& node) {
        for (const Action* action : node.actions) {
            if (node.onStage && action && std::isfinite(action->getDuration()))
                longest = std::max(longest, action->getDuration() - action->getElapsed());
        }
    });
    return longest;
}

void Node::tickActions() {
    const Ref<Node> alive = this;
    // By index, and only those already there: a callback may start further actions.
    for (std::size_t i = 0, count = actions.size(); i < count && onStage; ++i) {
        const Ref<Action> action = actions[i];
        if (!action)
            continue;
        action->advanceTo(action->getElapsed() + 1.0 / TICKS_PER_SECOND);
        if (!action->isRunning())
            actions[i] = nullptr;
    }
    std::erase(actions, nullptr);
    if (actions.empty()) {
        actingNodes.remove(this);
        listedAsActing = false;
    }
}

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    if (!visible || opacity == 0)
        return;
    // Opacity multiplies down the tree: 51 of 255 under a parent at 0.5 gives 0.1. The blend mode
    // is inherited unless the node has its own.
    drawWithChildren(renderer, {parentState.transform * toParentTransform(),
                                parentState.opacity * static_cast<float>(opacity) / 255,
                                blendMode.value_or(parentState.blendMode)});
}

void Node::drawWithChildren(Renderer& renderer, const DrawState& state) {
    // Indices, not iterators: the visits below append their own children to the same vector, which
    // may move its storage, and cut it back to this length when done.
    const std::size_t first = beingDrawn.size();
    beingDrawn.insert(beingDrawn.end(), children.begin(), children.end());
    const std::size_t end = beingDrawn.size();
    const auto visitChild = [&](Node* child) {
        // Skips a child that an earlier draw has removed.
        if (child->parent == this)
            child->visit(renderer, state);
    };

    std::size_t next = first;
    // Children with negative z lie beneath the node's own picture: with -1, 0 and 2, the order is
    // -1, the node, 0, 2.
    while (next < end && beingDrawn[next]->zOrder < 0)
        visitChild(beingDrawn[next++]);
    draw(renderer, state);
    while (next < end)
        visitChild(beingDrawn[next++]);
    beingDrawn.resize(first);
}

} // namespace kelvora
