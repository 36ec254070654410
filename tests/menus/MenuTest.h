#pragma once

#include "Classes/core/Screens.h"
#include "Classes/menus/KLVMainScene.h"
#include "tests/support/GameTest.h"
#include "tests/support/OnStage.h"

namespace kelvora {

/// Works the main menu by touch. Its buttons go by the names in their resource keys.
class MenuTest : public GameTest {
protected:
    static constexpr double SLIDE_SECONDS = 0.3;

    void showMenu() { show(screens::makeMainMenu()); }

    static MenuItem* button(const std::string& name) {
        return findButton("main_btn_" + name + "_nor");
    }

    /// Presses a button, and waits for whatever slides.
    void press(const std::string& name) {
        tap(button(name));
        tickSeconds(SLIDE_SECONDS);
    }

    /// The buttons that a finger could press now, in one text.
    static std::string liveButtons() {
        std::string live;
        for (const char* name :
             {"play", "highscore", "rateus", "more", "setting", "store", "sound", "music", "action",
              "timerush", "help", "resume", "newgame", "back", "contact"}) {
            const MenuItem* item = button(name);
            if (item && item->isEnabled() && isInWindow(*item))
                live += (live.empty() ? "" : " ") + std::string(name);
        }
        return live;
    }

    static constexpr std::string_view HOME = "play highscore rateus more setting store";
    static constexpr std::string_view CHOICE = "action timerush help back";
    static constexpr std::string_view POPUP = "resume newgame back";
    /// The contact item is live in both layouts once it has faded in.
    static std::string withContact(std::string_view layout) {
        return std::string(layout) + " contact";
    }
};

} // namespace kelvora
