#pragma once

#include "engine/base/Object.h"

namespace kelvora {

class Node;

/// A change of a node over time, started with Node::runAction. Whoever holds an action can ask
/// whether it has finished, and run it again. Actions.h makes them.
class Action : public Object {
public:
    /// True from the tick in which it reached its end until it is run again; false for an action
    /// that was never run or was stopped on the way.
    bool isDone() const { return done; }
    /// In seconds; infinite for an action that repeats forever.
    double getDuration() const { return duration; }

    /// A new action that undoes this one. Actions with a fixed goal have none and answer null.
    virtual Action* reversed() const { return nullptr; }

    // What follows is for nodes, and for actions that are made of other actions.

    void start(Node& node);
    /// Brings the node to where it is this long after the start. Time only moves forwards.
    void advanceTo(double seconds);
    void stop();
    bool isRunning() const { return target != nullptr; }
    double getElapsed() const { return elapsed; }

protected:
    explicit Action(double seconds) : duration(seconds) {}

    virtual void onStart() {}
    /// `seconds` is exactly the duration in the last call.
    virtual void onAdvance(double seconds) = 0;
    /// At the end, and when stopped on the way.
    virtual void onStop() {}

    Node& node() const { return *target; }
    /// Changes when the action is stopped or started over, as a callback within it may do.
    unsigned getRun() const { return run; }
    /// From now on only this action moves the node, until a later one claims it.
    void claimPosition();
    bool ownsPosition() const;

private:
    friend class Node;

    Node* target = nullptr;
    double duration;
    double elapsed = 0;
    unsigned run = 0;
    bool done = false;
};

} // namespace kelvora
