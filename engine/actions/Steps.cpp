// Actions that wait, call back or show frames, and those that are made of other actions.

#include "engine/actions/Actions.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <limits>

namespace kelvora::actions {
namespace {

// No elapsed time reaches this duration, so an endless action ends only when it is stopped.
constexpr double FOREVER = std::numeric_limits<double>::infinity();

// Changes nothing on the node. It can be undone by an equal wait, so it doesn't keep a sequence
// from being reversed.
class Delay : public Action {
public:
    explicit Delay(double seconds) : Action(seconds) {}
    Action* reversed() const override { return make<Delay>(getDuration()); }

private:
    void onAdvance(double) override {}
};

// With a duration of zero the first advance is also the last, so the effect runs once in each run.
// It has no opposite, and neither has a sequence that contains one.
class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> effect) : Action(0), effect(std::move(effect)) {}

private:
    void onAdvance(double) override { effect(node()); }

    std::function<void(Node&)> effect;
};

class Animate : public Action {
public:
    Animate(std::vector<Ref<SpriteFrame>> shown, float secondsPerFrame, Afterwards afterwards)
        : Action(static_cast<double>(shown.size()) * secondsPerFrame), frames(std::move(shown)),
          secondsPerFrame(secondsPerFrame), afterwards(afterwards) {}

    Action* reversed() const override {
        return make<Animate>(std::vector(frames.rbegin(), frames.rend()), secondsPerFrame,
                             afterwards);
    }

private:
    Sprite* sprite() const { return dynamic_cast<Sprite*>(&node()); }

    void onAdvance(double seconds) override {
        Sprite* showing = sprite();
        if (!showing || frames.empty())
            return;
        // Noted before the first frame of the animation replaces it.
        if (!earlier && afterwards == Afterwards::restoreFrame)
            earlier = showing->getFrame();
        // The small addition keeps a quotient just under a whole number from showing the previous
        // frame for one tick too long. With four frames of 0.1 s, 0.25 s shows index 2; at the
        // end, 0.4 s gives 4, which is held to the last index, 3.
        const auto due = static_cast<std::size_t>(seconds / secondsPerFrame + 1e-3);
        showing->setFrame(frames[std::min(due, frames.size() - 1)]);
    }

    void onStop() override {
        // Nothing was noted if the last frame is to stay or no advance has happened yet.
        // Forgetting the frame afterwards lets the next run note whichever is showing then.
        if (earlier && sprite())
            sprite()->setFrame(earlier);
        earlier = nullptr;
    }

    std::vector<Ref<SpriteFrame>> frames;
    float secondsPerFrame;
    Afterwards afterwards;
    Ref<SpriteFrame> earlier;
};

using ActionList = std::vector<Ref<Action>>;

// The references keep the parts alive for as long as the action made of them, beyond the frame
// that made them.
template <class T>
std::vector<Ref<T>> withoutNulls(const std::vector<T*>& list) {
    std::vector<Ref<T>> kept(list.begin(), list.end());
    std::erase(kept, nullptr);
    return kept;
}

double totalDuration(const ActionList& list) {
    double total = 0;
    for (const Action* action : list)
        total += action->getDuration();
    return total;
}

// Zero for an empty list, so that such an action ends in its first advance.
double longestDuration(const ActionList& list) {
    double longest = 0;
    for (const Action* action : list)
        longest = std::max(longest, action->getDuration());
    return longest;
}

/// Steps one after the other, for a number of laps.
class Series : public Action {
public:
    // Endless laps are a case of their own because steps without duration would give zero times
    // infinity, which is not a number. Without steps there are no laps, which keeps hasStep() from
    // dividing by zero.
    Series(const ActionList& steps, double laps)
        : Action(laps == FOREVER ? FOREVER : totalDuration(steps) * laps), steps(steps),
          laps(steps.empty() ? 0 : laps) {}

    // Undoes the last step first. A single step without an opposite leaves the whole series
    // without one.
    Action* reversed() const override {
        ActionList opposites;
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            if (!opposites.emplace_back((*step)->reversed()))
                return nullptr;
        }
        return make<Series>(opposites, laps);
    }

private:
    // `finished` counts steps across all laps. With two steps and three laps, 5 finished steps
    // make two full laps and the series goes on; 6 make three and it is over.
    bool hasStep() const { return laps > 0 && static_cast<double>(finished / steps.size()) < laps; }
    Action& step() const { return *steps[finished % steps.size()]; }

    void onStart() override {
        finished = 0;
        stepStart = 0;
        startStep();
    }

    void startStep() {
        if (hasStep())
            step().start(node());
    }

    // One advance can finish several steps, and the time left over goes to the next. With steps of
    // 0.5 s and 1 s, an advance to 0.7 s ends the first and brings the second to 0.2 s.
    void onAdvance(double seconds) override {
        const unsigned thisRun = getRun();
        while (hasStep()) {
            step().advanceTo(seconds - stepStart);
            // A callback in the step may have stopped this series or started it over. The counters
            // then belong to another run and must be left alone.
            if (getRun() != thisRun || !step().isDone())
                return;
            // Adds the step's own duration, not the time of the tick, so that rounding to ticks
            // doesn't pile up over many laps.
            stepStart += step().getDuration();
            ++finished;
            startStep();
            // An endless series of steps that take no time makes one lap a tick.
            if (laps == FOREVER && stepStart == 0 && finished % steps.size() == 0)
                return;
        }
    }

    // After a normal end no step is left. On the way, only the current step is running.
    void onStop() override {
        if (hasStep())
            step().stop();
    }

    ActionList steps;
    double laps;
    std::size_t finished = 0;
    double stepStart = 0;
};

class Together : public Action {
public:
    explicit Together(const ActionList& parts) : Action(longestDuration(parts)), parts(parts) {}

private:
    void onStart() override {
        for (Action* part : parts)
            part->start(node());
    }

    void onAdvance(double seconds) override {
        const unsigned thisRun = getRun();
        for (Action* part : parts) {
            // A part's callback may stop or restart the whole group; parts started over must not
            // receive the time of the earlier run. Parts that have already finished ignore the
            // call.
            if (getRun() == thisRun)
                part->advanceTo(seconds);
        }
    }

    void onStop() override {
        for (Action* part : parts)
            part->stop();
    }

    ActionList parts;
};

} // namespace

Action* delay(float seconds) {
    return make<Delay>(seconds);
}

Action* show() {
    return make<Instant>([](Node& node) { node.setVisible(true); });
}

Action* hide() {
    return make<Instant>([](Node& node) { node.setVisible(false); });
}

Action* call(std::function<void()> callback) {
    return make<Instant>([callback = std::move(callback)](Node&) { callback(); });
}

Action* removeFromParent() {
    return make<Instant>([](Node& node) { node.removeFromParent(); });
}

Action* animate(const std::vector<SpriteFrame*>& frames, float secondsPerFrame,
                Afterwards afterwards) {
    return make<Animate>(withoutNulls(frames), secondsPerFrame, afterwards);
}

Action* sequence(const std::vector<Action*>& steps) {
    return make<Series>(withoutNulls(steps), 1);
}

Action* together(const std::vector<Action*>& parts) {
    return make<Together>(withoutNulls(parts));
}

Action* repeat(Action* action, int times) {
    // The element type is spelled out because it can't be deduced from a braced list. A null
    // action leaves a series without steps.
    return make<Series>(withoutNulls<Action>({action}), times);
}

Action* repeatForever(Action* action) {
    return make<Series>(withoutNulls<Action>({action}), FOREVER);
}

} // namespace kelvora::actions
