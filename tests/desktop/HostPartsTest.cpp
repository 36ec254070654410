#include "desktop/Browser.h"
#include "desktop/FrameClock.h"
#include "engine/files/Files.h"
#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <thread>

namespace kelvora {
namespace {

TEST(FrameClockTest, GivesSixtyTicksASecondAtAnyMonitorRate) {
    for (const int rate : {30, 50, 60, 75, 144}) {
        FrameClock clock;
        clock.restart(1000);
        int ticks = 0;
        for (int frame = 1; frame <= rate * 100; ++frame)
            ticks += clock.takeDueTicks(1000 + static_cast<double>(frame) / rate);
        EXPECT_NEAR(ticks, 6000, 1) << rate;
    }
}

TEST(FrameClockTest, CatchesUpOnlyAFewTicksAfterAStall) {
    FrameClock clock;
    EXPECT_EQ(clock.takeDueTicks(5), FrameClock::MOST_TICKS_AT_ONCE);
    EXPECT_EQ(clock.takeDueTicks(5.01), 0);
    EXPECT_EQ(clock.takeDueTicks(5.02), 1);
}

TEST(BrowserTest, GetsWebLinksOnlyAndAsOneUntouchedArgument) {
    const TemporaryDirectory bin;
    const auto opener =
        bin.write("xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' $# \"$1\" >>\"$0.log\"");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string searchPath = std::getenv("PATH");
    setenv("PATH", bin.path().c_str(), 1);

    for (const char* refused :
         {"", "http://", "file:///etc/passwd", "market://details?id=a", "--help",
          "/moregames/index.html", "http://a.example/\n", "http://a b"})
        EXPECT_FALSE(openInBrowser(refused)) << refused;
    EXPECT_TRUE(openInBrowser("HTTPS://a.example/$(id);`id`&x='"));
    setenv("PATH", searchPath.c_str(), 1);

    const auto log = [&] { return files::read(bin.path() / "xdg-open.log").value_or(""); };
    for (int tries = 0; tries < 3000 && log().empty(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(log(), "1|HTTPS://a.example/$(id);`id`&x='\n");
}

} // namespace
} // namespace kelvora
