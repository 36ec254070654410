// Actions that take a property of the node from one value to another.

#include "engine/actions/Actions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace kelvora::actions {
namespace {

using Curve = std::function<float(float)>;

/// Exact at the end, which `from + (to - from) * progress` is not.
template <class Value>
Value between(Value from, Value to, float progress) {
    return progress == 1 ? to : from + (to - from) * progress;
}

// Turns elapsed time into progress and hands it to apply(). A subclass that overrides onStart()
// must call this one too, or a second run would set out from the values noted in the first.
class Tween : public Action {
public:
    void setCurve(Curve easing) { curve = std::move(easing); }

    // The opposite plays the eased motion backwards, so its curve is mirrored in both time and
    // progress. If this one squares its progress, the opposite has covered 1 - 0.75 * 0.75 =
    // 0.4375 of the way after a quarter of the time.
    Action* reversed() const final {
        Tween* opposite = makeOpposite();
        if (opposite && curve)
            opposite->curve = [forwards = curve](float t) { return 1 - forwards(1 - t); };
        return opposite;
    }

protected:
    using Action::Action;

    /// Notes where the node stands. It runs in the first tick, so the node may still be placed
    /// after runAction.
    virtual void begin() {}
    // The last call gets exactly 1. Before that, a curve may lead outside the range from 0 to 1.
    virtual void apply(float progress) = 0;
    virtual Tween* makeOpposite() const { return nullptr; }

    void onStart() override { begun = false; }

private:
    void onAdvance(double seconds) final {
        // In a sequence this comes after the earlier steps have ended, so the tween sets out from
        // where they left the node.
        if (!std::exchange(begun, true))
            begin();
        // Comes before the division, which a duration of zero would spoil, and passes the curve
        // by, so the end is exact whatever the curve yields.
        if (seconds >= getDuration())
            return apply(1);
        const auto progress = static_cast<float>(seconds / getDuration());
        apply(curve ? curve(progress) : progress);
    }

    Curve curve;
    bool begun = false;
};

// A fixed value is the end itself; a relative one is added to the starting position or multiplied
// with the starting scale. Only relative changes can be reversed, since the opposite of a fixed
// one would need a start that isn't known yet.
enum class Goal { fixed, relative };

class Move : public Tween {
public:
    Move(double seconds, Goal goal, Point value) : Tween(seconds), goal(goal), value(value) {}

private:
    void onStart() override {
        Tween::onStart();
        // Claimed at the start, not in the first tick, so the move started last wins. A step of a
        // sequence claims the node when its turn comes.
        claimPosition();
    }
    void begin() override { from = node().getPosition(); }
    void apply(float progress) override {
        // A move that has lost its claim still runs to its end and counts as done, but leaves the
        // node where it is.
        if (ownsPosition())
            node().setPosition(between(from, goal == Goal::fixed ? value : from + value, progress));
    }
    Tween* makeOpposite() const override {
        return goal == Goal::fixed ? nullptr : make<Move>(getDuration(), goal, -value);
    }

    Goal goal;
    Point value;
    Point from;
};

class Scale : public Tween {
public:
    Scale(double seconds, Goal goal, float value) : Tween(seconds), goal(goal), value(value) {}

private:
    // Both axes are noted, so a relative change keeps their proportion: a factor of 2 takes 1 and
    // 0.5 to 2 and 1. A fixed goal makes them equal.
    void begin() override { from = {node().getScale(), node().getScaleY()}; }
    void apply(float progress) override {
        const Point to = goal == Goal::fixed ? Point{value, value} : from * value;
        const Point scale = between(from, to, progress);
        node().setScaleX(scale.x);
        node().setScaleY(scale.y);
    }
    Tween* makeOpposite() const override {
        return goal == Goal::fixed ? nullptr : make<Scale>(getDuration(), goal, 1 / value);
    }

    Goal goal;
    float value;
    Point from;
};

class Rotate : public Tween {
public:
    Rotate(double seconds, float degrees) : Tween(seconds), degrees(degrees) {}

private:
    void begin() override { from = node().getRotation(); }
    void apply(float progress) override { node().setRotation(from + degrees * progress); }
    Tween* makeOpposite() const override { return make<Rotate>(getDuration(), -degrees); }

    float degrees;
    float from = 0;
};

// Needs no begin(), because both ends are given: the first advance replaces whatever opacity the
// node had.
class Fade : public Tween {
public:
    Fade(double seconds, float from, float to) : Tween(seconds), from(from), to(to) {}

private:
    void apply(float progress) override {
        // The fraction is cut off, so halfway between 0 and 255 is 127.
        node().setOpacity(static_cast<int>(between(from, to, progress)));
    }
    Tween* makeOpposite() const override { return make<Fade>(getDuration(), to, from); }

    float from;
    float to;
};

// Changes the action in place, and a later curve replaces an earlier one. Anything but a tween,
// null included, comes back unchanged with an error in the log.
Action* ease(Action* action, Curve curve) {
    if (auto* tween = dynamic_cast<Tween*>(action))
        tween->setCurve(std::move(curve));
    else
        logErrorOnce("Only a move, scale, rotation or fade can be eased");
    return action;
}

} // namespace

Action* moveTo(float seconds, Point goal) {
    return make<Move>(seconds, Goal::fixed, goal);
}

Action* moveBy(float seconds, Point distance) {
    return make<Move>(seconds, Goal::relative, distance);
}

Action* place(Point position) {
    // A move without duration, so it also takes the position away from a move already under way.
    return moveTo(0, position);
}

Action* scaleTo(float seconds, float scale) {
    return make<Scale>(seconds, Goal::fixed, scale);
}

Action* scaleBy(float seconds, float factor) {
    return make<Scale>(seconds, Goal::relative, factor);
}

Action* rotateBy(float seconds, float degrees) {
    return make<Rotate>(seconds, degrees);
}

Action* fadeIn(float seconds) {
    return make<Fade>(seconds, 0.0f, 255.0f);
}

Action* fadeOut(float seconds) {
    return make<Fade>(seconds, 255.0f, 0.0f);
}

Action* easeIn(Action* action, float rate) {
    // With a rate of 2, half the time covers a quarter of the way.
    return ease(action, [rate](float t) { return std::pow(t, rate); });
}

Action* easeBackOut(Action* action) {
    return ease(action, [](float t) {
        constexpr float OVERSHOOT = 1.7f; // about a tenth of the way
        const float left = t - 1;
        // `left` runs from -1 to 0, which gives 0 at the start and 1 at the end. The peak is near
        // t = 0.58, at about 1.1.
        return 1 + left * left * ((OVERSHOOT + 1) * left + OVERSHOOT);
    });
}

} // namespace kelvora::actions
