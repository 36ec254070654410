/*
 * Offers two commands: one makes everything a recipe asks for, the other renders a single drawing
 * to an image. The command line is checked for length before a command runs, so the commands index
 * their arguments without further tests. Errors travel as exceptions up to the entry point, which
 * prints them and returns a failing status.
 */
#include "tools/Drawings.h"
#include "tools/Error.h"
#include "tools/Expression.h"
#include "tools/Files.h"
#include "tools/Recipe.h"
#include "tools/Renderer.h"
#include "tools/Sheet.h"

#include <cstdlib>
#include <span>

namespace {

using namespace kelvora::packager;
namespace fs = std::filesystem;
using Arguments = std::span<const std::string>;

constexpr std::string_view USAGE =
    "usage: kelvora-packager make RECIPE.xml FOLDER [DEPFILE]\n"
    "       kelvora-packager preview OUT.png DRAWING.svg [--scale N] [name=value ...]";

void make(Arguments arguments) {
    // Made absolute so that a recipe named without a folder still has a parent path.
    const fs::path source = fs::absolute(arguments[0]), folder = arguments[1];
    // For icons.xml this is .icons.stamp, so recipes with different names can share a folder.
    const fs::path stamp = folder / fmt::format(".{}.stamp", source.stem().string());
    Drawings drawings(source.parent_path());
    // Read before removeStamped and makeSheet, so a faulty recipe stops the command ahead of both.
    // Its frames point to the palette, so `drawings` must outlive it.
    const Recipe recipe = readRecipe(source, drawings.palette());
    fs::create_directories(folder);
    removeStamped(stamp);
    makeSheet(recipe, drawings, folder);
    // Written after makeSheet, so a failed run does not get a new stamp.
    writeStamp(stamp, recipe.files());
    if (arguments.size() > 2)
        writeDepfile(arguments[2], stamp, drawings.filesRead());
}

// The folder of drawings is the nearest one with a palette; a sketch elsewhere uses the project's.
fs::path drawingsFolderOf(const fs::path& drawing) {
    // Begins with the drawing's own path, which does no harm, and climbs to the root. The path
    // must be absolute, or the climb would end too early.
    for (fs::path folder = drawing; folder.has_relative_path(); folder = folder.parent_path())
        if (fs::exists(folder / "palette.svg"))
            return folder;
    return KELVORA_PICTURES;
}

void preview(Arguments arguments) {
    const fs::path named = arguments[1];
    // A path that exists is taken as it is; otherwise the name is looked up among the project's
    // pictures.
    const fs::path drawing = fs::exists(named) ? fs::absolute(named) : KELVORA_PICTURES / named;
    Drawings drawings(drawingsFolderOf(drawing));
    Scope parameters(&drawings.palette());
    double scale = 1;
    for (size_t i = 2; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A --scale without a number after it falls through to the usage message.
        if (argument == "--scale" && i + 1 < arguments.size())
            scale = Value(arguments[++i]).number();
        else if (const size_t sign = argument.find('='); sign != std::string::npos)
            parameters.set(argument.substr(0, sign),
                           interpolate(argument.substr(sign + 1), parameters));
        else
            throw Error("{}", USAGE);
    }
    // The output's extension chooses between JPEG and PNG.
    renderSvg(drawings.expand(drawing, parameters), scale).save(arguments[0]);
}

void run(Arguments words) {
    if ((words.size() == 3 || words.size() == 4) && words[0] == "make")
        make(words.subspan(1));
    else if (words.size() >= 3 && words[0] == "preview")
        preview(words.subspan(1));
    else
        throw Error("{}", USAGE);
}

} // namespace

int main(int argc, char** argv) {
    try {
        // The temporary vector lives until run returns, which keeps the spans made from it valid.
        run(std::vector<std::string>(argv + 1, argv + argc));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
