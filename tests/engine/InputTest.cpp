#include "engine/input/InputDispatcher.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/TextField.h"
#include "tests/engine/StageTest.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Events = std::vector<std::string>;

class Listener : public Layer {
public:
    Listener(std::string name, Events& events) : name(std::move(name)), events(events) {
        setTouchEnabled(true);
        setBackKeyEnabled(true);
    }

    bool onTouchBegan(const Touch&) override {
        note("began");
        return claims;
    }
    void onTouchEnded(const Touch&) override { note("ended"); }
    void onTouchCancelled(const Touch&) override { note("cancelled"); }
    void onBackKey() override { note("back"); }

    bool claims = true;
    std::function<void()> reaction;

private:
    void note(const std::string& event) {
        if (reaction)
            std::exchange(reaction, nullptr)();
        events.push_back(name + " " + event);
    }

    std::string name;
    Events& events;
};

class InputTest : public StageTest {
protected:
    MenuItem* addButton(MenuItem::Handler handler) {
        useSamplePackage();
        MenuItem* item = MenuItem::fromFrames("red", "green", std::move(handler));
        item->setPosition({100, 100});
        add<Menu>(std::vector{item});
        return item;
    }

    /// "hides" gives its place to "came"; "stays" stands beside them.
    struct Buttons {
        MenuItem* hides;
        MenuItem* came;
        MenuItem* stays;
    };
    Buttons addButtonThatBringsAnother() {
        useSamplePackage();
        const auto named = [this](const char* name) {
            return [this, name](Object*) { events.emplace_back(name); };
        };
        MenuItem* came = MenuItem::fromFrames("green", "red", named("came"));
        MenuItem* stays = MenuItem::fromFrames("green", "red", named("stays"));
        MenuItem* hides = addButton([this, came](Object* sender) {
            events.emplace_back("hides");
            static_cast<MenuItem*>(sender)->setVisible(false);
            came->setVisible(true);
        });
        came->setPosition(hides->getPosition());
        came->setVisible(false);
        stays->setPosition({200, 100});
        hides->getParent()->addChild(came);
        hides->getParent()->addChild(stays);
        return {hides, came, stays};
    }

    Events events;
};

TEST_F(InputTest, OnlyClaimantsHearTheRestOfATouch) {
    add<Listener>("claims", events);
    add<Listener>("declines", events)->claims = false;
    tap(Point{5, 5});
    tap(Point{-1, 5});
    EXPECT_THAT(events, ElementsAre("declines began", "claims began", "claims ended"));
}

TEST_F(InputTest, AMenuIsAskedFirstAndKeepsWhatItTakes) {
    MenuItem* item = addButton([&](Object*) { events.emplace_back("button"); });
    add<Listener>("layer", events);
    tap(item);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("button"));

    for (const auto& obstacle : std::vector<std::function<void(bool)>>{
             [&](bool on) { item->setEnabled(!on); }, [&](bool on) { item->setVisible(!on); },
             [&](bool on) { stage->setVisible(!on); }}) {
        obstacle(true);
        tap(item);
        obstacle(false);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("layer began", "layer ended"));
    }
}

TEST_F(InputTest, ALookThatTheHandlerSetsStays) {
    int presses = 0;
    MenuItem* toggle = nullptr;
    toggle = addButton([&](Object*) {
        EXPECT_FALSE(toggle->isSelected());
        toggle->setSelected(++presses == 1);
    });
    tap(toggle);
    EXPECT_TRUE(toggle->isSelected());

    drag({100, 100}, {300, 100});
    touchDown({100, 100});
    InputDispatcher::shared().cancelTouches();
    touchUp({100, 100});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(toggle->isSelected());

    tap(toggle);
    EXPECT_FALSE(toggle->isSelected());
}

// An item that would not answer takes the press from what lies beneath and does not look pressed,
// whether the press begins on it, moves onto it, or is let go after it stopped answering.
TEST_F(InputTest, AnItemLooksPressedOnlyWhileItAnswers) {
    bool answers = false;
    MenuItem* item = addButton([&](Object*) { events.emplace_back("button"); });
    item->setAnswersWhile([&] { return answers; });
    MenuItem* beside = MenuItem::fromFrames("green", "red", [&](Object*) {});
    beside->setPosition({200, 100});
    item->getParent()->addChild(beside);
    add<Listener>("layer", events);
    const auto looksPressed = [](const MenuItem* button) {
        return button->getChildren().back()->isVisible();
    };

    touchDown({100, 100});
    EXPECT_FALSE(looksPressed(item));
    answers = true;
    touchUp({100, 100});
    answers = false;
    touchDown({200, 100});
    touchMove({100, 100});
    EXPECT_FALSE(looksPressed(item));
    EXPECT_FALSE(looksPressed(beside));
    touchUp({100, 100});
    EXPECT_THAT(std::exchange(events, {}), IsEmpty());

    answers = true;
    touchDown({100, 100});
    EXPECT_TRUE(looksPressed(item));
    answers = false;
    touchMove({101, 100});
    EXPECT_FALSE(looksPressed(item));
    touchUp({101, 100});
    answers = true;
    tap(item);
    EXPECT_THAT(events, ElementsAre("button"));
}

TEST_F(InputTest, AHandlerMayDropItsOwnMenu) {
    MenuItem* item = addButton([&](Object*) {
        stage->removeAllChildren();
        releaseFrameObjects();
        events.emplace_back("survived");
    });
    tick();
    tap(item);
    tap(Point{100, 100});
    EXPECT_THAT(events, ElementsAre("survived"));
}

TEST_F(InputTest, TheBackKeyReachesThoseWhoListenedWhenItWentDown) {
    auto* first = add<Listener>("first", events);
    auto* removed = add<Listener>("removed", events);
    first->reaction = [&] {
        removed->removeFromParent();
        add<Listener>("late", events);
    };
    tick();
    pressBack();
    pressBack();
    EXPECT_THAT(events, ElementsAre("first back", "removed back", "first back", "late back"));
}

// A press counts only on what the player could see when making it.
TEST_F(InputTest, ForAMomentAfterTheScreenChangesNoPressBegins) {
    InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    add<Listener>("old", events);
    tick(InputDispatcher::SETTLING_TICKS);
    touchDown({5, 5});
    add<Listener>("new", events);
    touchUp({5, 5});
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("old began", "old ended"));

    tick(InputDispatcher::SETTLING_TICKS - 1);
    tap(Point{5, 5});
    pressBack();
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("old back", "new back"));
    tick();
    tap(Point{5, 5});
    EXPECT_THAT(std::exchange(events, {}),
                ElementsAre("new began", "old began", "new ended", "old ended"));

    // A change of scene counts from the moment that it is asked for.
    Director::shared().pushScene(make<Scene>());
    tap(Point{5, 5});
    EXPECT_THAT(events, IsEmpty());
}

// A button that answers may bring another into its place: a quick press there does nothing until
// the player has had the time to see it, whatever else was pressed meanwhile, while quick presses
// on a button that stood there before count.
TEST_F(InputTest, RightAfterAnAnswerOnlyWhatWasInViewTakesAPress) {
    InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    const Buttons buttons = addButtonThatBringsAnother();
    tick(InputDispatcher::SETTLING_TICKS);

    tap(buttons.hides);
    tap(buttons.came);
    tick(InputDispatcher::SETTLING_TICKS - 1);
    tap(buttons.came);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("hides"));
    tap(buttons.stays);
    tap(buttons.stays);
    tap(buttons.came);
    tick();
    tap(buttons.came);
    EXPECT_THAT(events, ElementsAre("stays", "stays", "came"));
}

// Every click of a double or triple click is aimed at what stood there at its first, however long
// the platform lets the clicks take: a later click reaches nothing that came since, whether a layer
// came or a button took another's place. A press of its own after the hold does, and so does a
// later click on what stayed.
TEST_F(InputTest, ALaterClickOfADoubleClickReachesNothingThatCameSinceItsFirst) {
    InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    const Buttons buttons = addButtonThatBringsAnother();
    auto* below = add<Listener>("below", events);
    for (const int gap : {InputDispatcher::SETTLING_TICKS - 1, InputDispatcher::SETTLING_TICKS,
                          InputDispatcher::SETTLING_TICKS + 9, 10 * TICKS_PER_SECOND}) {
        SCOPED_TRACE(gap);
        buttons.hides->setVisible(true);
        buttons.came->setVisible(false);
        tick(InputDispatcher::SETTLING_TICKS);
        tap(buttons.hides, 1);
        tick(gap);
        tap(buttons.came, 2);
        tap(buttons.came, 3);
        tap(buttons.stays, 1);
        tick(gap);
        tap(buttons.stays, 2);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("hides", "stays", "stays"));
        tick(InputDispatcher::SETTLING_TICKS);
        tap(buttons.came, 1);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("came"));

        below->reaction = [&] { add<Listener>("above", events); };
        tap(Point{5, 5}, 1);
        tick(gap);
        tap(Point{5, 5}, 2);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("below began", "below ended"));
        tick(InputDispatcher::SETTLING_TICKS);
        tap(Point{5, 5}, 1);
        EXPECT_THAT(std::exchange(events, {}),
                    ElementsAre("above began", "below began", "above ended", "below ended"));
        for (Listener* above : findAll<Listener>(stage.get()))
            if (above != below)
                above->removeFromParent();
    }
}

// A click that follows at once, before the next tick, as a hurried player's clicks come together
// on a busy machine, reaches nothing that the one before laid bare: the button that went stood
// before what lies beneath it.
TEST_F(InputTest, AClickRightAfterAButtonWentReachesNothingBeneathIt) {
    InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    MenuItem* button = addButton([&](Object* sender) {
        events.emplace_back("button");
        static_cast<MenuItem*>(sender)->setVisible(false);
    });
    add<Listener>("below", events);
    for (const int clicks : {1, 2}) {
        SCOPED_TRACE(clicks);
        button->setVisible(true);
        tick(InputDispatcher::SETTLING_TICKS);
        tap(button, 1);
        tap(button, clicks);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("button"));
        tick(InputDispatcher::SETTLING_TICKS);
        tap(Point{100, 100}, 1);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("below began", "below ended"));
    }
}

// Eight clicks 0.4 s apart on one spot, as the desktop counts them: clicks 1 to 8 of one series,
// or each a press of its own, as on a touch screen. A change after the second click keeps the later
// clicks of the series from what is there only where it lies over the button; presses of their
// own, aimed well after it, act on whatever is there.
TEST_F(InputTest, AChangeDuringALongSeriesHoldsBackOnlyTheClicksOnWhatChanged) {
    InputDispatcher::shared().setSettlingTicks(InputDispatcher::SETTLING_TICKS);
    useSamplePackage();
    const auto addLayer = [this](const char* name, int priority) {
        auto* layer = make<Listener>(name, events);
        layer->setTouchPriority(priority);
        stage->addChild(layer);
        return layer;
    };
    /// Done after the second click, to the button's menu, whose other button stands elsewhere.
    using Change = std::function<void(Menu&)>;
    struct {
        const char* name;
        Change change;
        /// What changed lies over the button: what came is asked before it, or it went.
        bool overTheButton;
    } const cases[] = {
        {"a menu comes elsewhere",
         [this](Menu&) {
             MenuItem* item = MenuItem::fromFrames("green", "red", nullptr);
             item->setPosition({300, 300});
             add<Menu>(std::vector{item});
         },
         false},
        {"a small layer comes elsewhere, asked first",
         [&](Menu&) {
             Listener* layer = addLayer("small", Menu::TOUCH_PRIORITY - 1);
             layer->setContentSize({50, 50});
             layer->setPosition({400, 400});
         },
         false},
        {"a layer comes that is asked after the button", [&](Menu&) { addLayer("after", 0); },
         false},
        {"a button elsewhere goes",
         [](Menu& menu) { findAll<MenuItem>(&menu).back()->setVisible(false); }, false},
        {"a layer comes over the button",
         [&](Menu&) { addLayer("over", Menu::TOUCH_PRIORITY - 1)->setSwallowsTouches(true); },
         true},
        {"another button takes its place",
         [](Menu& menu) {
             const std::vector<MenuItem*> items = findAll<MenuItem>(&menu);
             items.front()->setVisible(false);
             items.back()->setPosition(items.front()->getPosition());
         },
         true},
    };
    for (const auto& [name, change, overTheButton] : cases) {
        for (const bool series : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (series ? ", one series" : ""));
            stage->removeAllChildren();
            events.clear();
            int acted = 0;
            MenuItem* button = addButton([&](Object*) { ++acted; });
            MenuItem* other = MenuItem::fromFrames("green", "red", [&](Object*) { ++acted; });
            other->setPosition({200, 200});
            button->getParent()->addChild(other);
            tick(InputDispatcher::SETTLING_TICKS);
            for (int click = 1; click <= 8; ++click) {
                tap(Point{100, 100}, series ? click : 1);
                if (click == 2)
                    change(*static_cast<Menu*>(button->getParent()));
                tick(24);
            }
            acted += static_cast<int>(std::ranges::count(events, std::string("over began")));
            EXPECT_EQ(acted, series && overTheButton ? 2 : 8);
        }
    }
}

TEST_F(InputTest, ATextFieldEditsWholeCharactersWhileItHasTheKeyboard) {
    struct : TextFieldDelegate {
        bool mayInsert(TextField&, std::string_view text) override { return text != "#"; }
    } noHashes;
    Keyboard& keyboard = Keyboard::shared();
    keyboard.setRequestHandler([&](bool open) { events.emplace_back(open ? "open" : "close"); });
    auto* field = add<TextField>("Name", "Arial", 30.0f);
    field->setDelegate(&noHashes);
    field->setMaxWidth(40);

    keyboard.type("early");
    field->attachKeyboard();
    for (const char* typed : {"Zoë", "#", "€"})
        keyboard.type(typed);
    EXPECT_EQ(field->getCharacterCount(), 4);
    keyboard.deleteBackward();
    keyboard.type("y\ndropped");
    keyboard.type("late");
    EXPECT_EQ(field->getText(), "Zoëy");
    // Too wide for the field, the text shows its end at the field's own size.
    EXPECT_LE(field->getContentSize().width, 40);
    EXPECT_GT(field->getContentSize().width, 0);
    EXPECT_EQ(findAll<Label>(field).at(0)->getScale(), 1);

    field->attachKeyboard();
    field->removeFromParent();
    keyboard.setRequestHandler(nullptr);
    EXPECT_THAT(events, ElementsAre("open", "close", "open", "close"));
}

} // namespace
} // namespace kelvora
