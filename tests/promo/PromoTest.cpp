#include "tests/promo/PromoTest.h"

#include "engine/files/Files.h"

#include <fmt/format.h>

namespace kelvora {
namespace {

constexpr Size LARGE_SIZE{346, 200};

} // namespace

std::string PromoTest::feedOf(const std::vector<App>& apps) const {
    std::vector<std::string> entries;
    for (const auto& [id, type] : apps) {
        entries.push_back(fmt::format(
            R"({{"id":"{0}","name":"","type":"{1}","description":"","icon":"{2}/{0}.png",)"
            R"("icon346x200":"{2}/{0}-large.png","url":"https://store.example/{0}"}})",
            id, type, server.url()));
    }
    return fmt::format(R"({{"apps":[{}]}})", fmt::join(entries, ","));
}

std::string PromoTest::pngOf(Size size) {
    Image image{int(size.width), int(size.height), {}};
    for (int i = 0; i < image.width * image.height; ++i)
        image.pixels.insert(image.pixels.end(), {255, 0, 255, 255});
    const TemporaryDirectory scratch;
    EXPECT_TRUE(image.writePng(scratch.path() / "picture.png"));
    return files::read(scratch.path() / "picture.png").value();
}

void PromoTest::publish(const std::vector<App>& apps) {
    server.serve(FEED_PATH, Reply::ok(feedOf(apps)));
    for (const App& app : apps) {
        server.serve("/" + app.id + ".png", Reply::ok(pngOf(ICON_SIZE)));
        server.serve("/" + app.id + "-large.png", Reply::ok(pngOf(LARGE_SIZE)));
    }
}

void PromoTest::cache(const std::vector<App>& apps) {
    writableDirectory.write("json.text", feedOf(apps));
    for (const App& app : apps) {
        writableDirectory.write(app.id + ".png", pngOf(ICON_SIZE));
        writableDirectory.write(app.id + "-large.png", pngOf(LARGE_SIZE));
    }
}

bool PromoTest::waitUntil(const std::function<bool()>& condition, double withinSeconds) {
    const auto patiently = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        draw(); // which uploads a decoded picture, and so lets the decoder go on to the next
        return condition();
    };
    return tickUntil(patiently, withinSeconds);
}

} // namespace kelvora
