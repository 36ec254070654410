#pragma once

#include "Classes/core/BuildSettings.h"
#include "tests/promo/TestServer.h"
#include "tests/support/GameTest.h"

namespace kelvora {

/// The game with a promotion server of its own. An app "x" of its feed has the pictures "x.png" and
/// "x-large.png", and the link "https://store.example/x".
class PromoTest : public GameTest {
protected:
    static constexpr const char* FEED_PATH = "/recommend/more_android.json";
    /// This game's own entry in a feed.
    static constexpr const char* OWN_ID = "com.zantrel.games.kelvora";
    static constexpr Size ICON_SIZE{100, 50};

    struct App {
        std::string id;
        std::string type = "puzzle";
    };

    PromoTest() { buildSettings().promotionServer = server.url(); }
    ~PromoTest() override { buildSettings() = settingsBefore; }

    std::string feedOf(const std::vector<App>& apps) const;
    static std::string pngOf(Size size);
    /// Puts the feed and its pictures on the server.
    void publish(const std::vector<App>& apps);
    /// Puts the feed and its pictures on disk, as an earlier run would have left them.
    void cache(const std::vector<App>& apps);

    std::filesystem::path pathOf(const std::string& name) const {
        return writableDirectory.path() / name;
    }
    /// Like tickUntil, but gives the workers real time, and draws every frame.
    bool waitUntil(const std::function<bool()>& condition, double withinSeconds = 60);

    TestServer server;

private:
    const BuildSettings settingsBefore = buildSettings();
};

} // namespace kelvora
