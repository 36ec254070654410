#pragma once

#include "engine/files/Files.h"
#include "tests/support/EngineTest.h"

namespace kelvora {

/// As 0xRRGGBB, with y counted from the bottom.
inline int pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* pixel =
        &image.pixels.at(static_cast<std::size_t>((image.height - 1 - y) * image.width + x) * 4);
    return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
}

/// A node that reports what happens to it.
class Probe : public Layer {
public:
    ~Probe() override {
        if (onDestroy)
            onDestroy();
    }

    void update(float dt) override {
        steps.push_back(dt);
        if (onUpdate)
            onUpdate();
    }

    std::vector<float> steps;
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;
};

/// An empty scene on stage.
class StageTest : public EngineTest {
protected:
    StageTest() {
        openView();
        stage = makeRef<Scene>();
        show(stage);
    }

    template <class T = Node, class... Arguments>
    T* add(Arguments&&... arguments) {
        T* node = make<T>(std::forward<Arguments>(arguments)...);
        stage->addChild(node);
        return node;
    }

    /// Puts a small package of known pixels in the real one's place. Its sheet has the frames
    /// "red" and "green", 20 points square; "half", whose left half is blue and whose right half
    /// was trimmed away; and "stripes", red above green.
    void useSamplePackage() {
        files::setPackageDirectory(package.path());
        Image sheet{8, 8, {}};
        for (int i = 0; i < 64; ++i) {
            const bool left = i % 8 < 4;
            const bool top = i < 32;
            const auto level = [](bool on) { return static_cast<std::uint8_t>(on ? 255 : 0); };
            sheet.pixels.insert(sheet.pixels.end(),
                                {level(left && top), level(left && !top), level(!left), 255});
        }
        ASSERT_TRUE(sheet.writePng(package.path() / "sheet.png"));
        package.write("sheet.plist", sheetList("sheet.png"));
        SpriteFrameCache::shared().addSheet("sheet.plist");
    }

    static std::string sheetList(const std::string& texture) {
        const auto frame = [](const char* name, const char* rect, const char* size) {
            return fmt::format("<key>{}</key><dict><key>rect</key><string>{}</string>"
                               "<key>offset</key><string>0,0</string>"
                               "<key>size</key><string>{}</string></dict>",
                               name, rect, size);
        };
        return "<plist><dict><key>texture</key><string>" + texture +
               "</string><key>scale</key><real>0.1</real><key>frames</key><dict>" +
               frame("red", "1,1,2,2", "2,2") + frame("green", "1,5,2,2", "2,2") +
               frame("half", "5,1,1,2", "2,2") + frame("stripes", "1,1,2,6", "2,6") +
               "</dict></dict></plist>";
    }

    Sprite* addSprite(std::string_view frame, Point position) {
        auto* sprite = add<Sprite>();
        sprite->showFrame(frame);
        sprite->setPosition(position);
        return sprite;
    }

    TemporaryDirectory package;
    Ref<Scene> stage;
};

} // namespace kelvora
