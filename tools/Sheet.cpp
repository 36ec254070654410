/*
 * Renders a recipe's frames on a few threads, then packs, saves and lists them on the calling
 * thread. Rendered frames stay at the same index as their recipe frames, and the later steps rely
 * on that to match them. A frame with its own file is saved by the worker that rendered it; the
 * others wait until all are done, since packing needs every image at once. The list comes last,
 * because packing decides the places written in it.
 */
#include "tools/Sheet.h"

#include "tools/Atlas.h"
#include "tools/Error.h"
#include "tools/Files.h"
#include "tools/Renderer.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace kelvora::packager {

namespace {

// The build makes several sheets at once, so one need not take every core.
constexpr unsigned MOST_THREADS = 4;

struct RenderedFrame {
    // The kept part, with its colour spread into the clear pixels.
    Image image;
    /// The whole drawing, the part that trimming kept, and where that lies in its texture.
    Box whole, kept, place;
};

// Workers draw indices from one shared counter, so each index goes to one worker, and a slow frame
// does not hold up the rest. `work` runs on several threads at once and must touch shared data
// accordingly.
void inParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    // hardware_concurrency may answer 0 when it does not know, hence the lower limit of 1.
    std::vector<std::future<void>> workers(
        std::clamp(std::thread::hardware_concurrency(), 1u, MOST_THREADS));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, [&] {
            for (size_t index = next++; index < count; index = next++)
                work(index);
        });
    // get() rethrows what a worker threw. The futures left over then wait for their threads as
    // they are destroyed, before `next` goes, so no worker outlives what it refers to.
    for (auto& worker : workers)
        worker.get();
}

/// With even sizes all round, every frame falls on whole pixels of the halved texture too.
Box grownToEvenPixels(const Box& box, const Image& whole) {
    // An even whole also guarantees that rounding the far edges up cannot pass the drawing's
    // border.
    if (whole.width() % 2 != 0 || whole.height() % 2 != 0)
        throw Error("its size is not in whole points, so it cannot be halved");
    // Near edges round down and far edges up: {3, 5, 4, 3} reaches to (7, 8) and becomes {2, 4, 6,
    // 4}.
    const int left = box.x / 2 * 2, top = box.y / 2 * 2;
    return {left, top, (box.x + box.width + 1) / 2 * 2 - left,
            (box.y + box.height + 1) / 2 * 2 - top};
}

// With halves, both sides of the image must be even; for a frame's own file, render sees to that
// through grownToEvenPixels.
void saveTexture(const Image& image, const Recipe& recipe, const std::filesystem::path& folder,
                 const std::string& name) {
    image.save(folder / name);
    if (recipe.halves)
        image.halved().save(folder / (HALF_PREFIX + name));
}

RenderedFrame render(const Recipe::Frame& frame, Drawings& drawings, const Recipe& recipe) {
    const Image whole = renderSvg(drawings.expand(frame.source, frame.parameters), recipe.scale);
    Box kept = frame.trim ? whole.visibleBounds() : whole.bounds();
    if (recipe.halves)
        kept = grownToEvenPixels(kept, whole);
    // Measured after trimming, so a larger drawing passes if the part that is kept fits.
    if (std::max(kept.width, kept.height) > LARGEST_TEXTURE)
        throw Error("{} x {} pixels is more than the {} that a texture may have", kept.width,
                    kept.height, LARGEST_TEXTURE);
    Image image = whole.cropped(kept);
    image.spreadColour();
    // The place is right as it stands for a frame with its own file; writeSharedTexture replaces
    // it for the others.
    return {std::move(image), whole.bounds(), kept, {0, 0, kept.width, kept.height}};
}

/// Packs the frames that have no file of their own. Answers whether there were any.
bool writeSharedTexture(const Recipe& recipe, std::vector<RenderedFrame>& rendered,
                        const std::filesystem::path& folder) {
    // Both lists skip the same frames, so entry i of one belongs to entry i of the other. The
    // pointers lead into `rendered`, which must not be resized meanwhile.
    std::vector<const Image*> images;
    std::vector<Box*> places;
    for (size_t i = 0; i < rendered.size(); ++i) {
        if (recipe.frames[i].file.empty()) {
            images.push_back(&rendered[i].image);
            places.push_back(&rendered[i].place);
        }
    }
    if (images.empty())
        return false;
    const Atlas atlas = within(recipe.texture, [&] { return packAtlas(images); });
    for (size_t i = 0; i < places.size(); ++i)
        *places[i] = atlas.places[i];
    saveTexture(atlas.texture, recipe, folder, recipe.texture);
    return true;
}

// The empty string padded to `indent` makes the leading spaces. The text is escaped but the key is
// not, so keys must be plain words.
std::string textEntry(int indent, std::string_view key, std::string_view text) {
    return fmt::format("{:{}}<key>{}</key><string>{}</string>\n", "", indent, key, escapeXml(text));
}

// A drawing of 100 x 80 whose kept part of 30 x 40 began at (10, 20) and was packed at (64, 0)
// gets the rect 64,0,30,40, the offset 10,20 and the size 100,80. A reader can thus put the
// trimmed part back where it was.
std::string frameEntry(const Recipe::Frame& frame, const RenderedFrame& rendered) {
    const auto& [x, y, width, height] = rendered.place;
    return fmt::format("    <key>{}</key>\n    <dict>\n", escapeXml(frame.name)) +
           textEntry(6, "rect", fmt::format("{},{},{},{}", x, y, width, height)) +
           textEntry(6, "offset", fmt::format("{},{}", rendered.kept.x, rendered.kept.y)) +
           textEntry(6, "size", fmt::format("{},{}", rendered.whole.width, rendered.whole.height)) +
           (frame.file.empty() ? "" : textEntry(6, "file", frame.file)) + "    </dict>\n";
}

std::string sheetList(const Recipe& recipe, const std::vector<RenderedFrame>& rendered,
                      bool hasTexture) {
    std::string list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<plist version=\"1.0\">\n<dict>\n";
    if (hasTexture)
        list += textEntry(2, "texture", recipe.texture);
    if (recipe.halves)
        list += textEntry(2, "halfPrefix", HALF_PREFIX);
    list += fmt::format("  <key>scale</key><real>{}</real>\n", recipe.scale);
    list += "  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < rendered.size(); ++i)
        list += frameEntry(recipe.frames[i], rendered[i]);
    return list + "  </dict>\n</dict>\n</plist>\n";
}

} // namespace

void makeSheet(const Recipe& recipe, Drawings& drawings, const std::filesystem::path& folder) {
    // Sized in advance, so that workers write to separate elements and nothing moves.
    std::vector<RenderedFrame> rendered(recipe.frames.size());
    inParallel(rendered.size(), [&](size_t i) {
        const Recipe::Frame& frame = recipe.frames[i];
        rendered[i] = within(frame.place, [&] { return render(frame, drawings, recipe); });
        if (!frame.file.empty())
            saveTexture(rendered[i].image, recipe, folder, frame.file);
    });
    const bool hasTexture = writeSharedTexture(recipe, rendered, folder);
    if (!recipe.listName.empty())
        writeFile(folder / recipe.listName, sheetList(recipe, rendered, hasTexture));
}

} // namespace kelvora::packager
