#include "Classes/core/BuildSettings.h"
#include "desktop/Allocator.h"
#include "desktop/DataDirectory.h"
#include "desktop/Host.h"
#include "desktop/Options.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/sdl/Alert.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace kelvora {
namespace {

constexpr Size DEFAULT_WINDOW{640, 960};
constexpr int BAD_USAGE = 2;

void apply(const Options& options) {
    setLogSink([verbose = options.verbose](LogLevel level, const std::string& line) {
        if (verbose || level == LogLevel::error)
            std::fprintf(stderr, "kelvora: %s\n", line.c_str());
    });
    if (options.dataDirectory)
        files::setWritableDirectory(std::filesystem::absolute(*options.dataDirectory));
    if (options.promoServer)
        buildSettings().promotionServer = *options.promoServer;
}

void requirePackage() {
    if (!std::filesystem::is_regular_file(files::resolve("ResourcesMapping.plist"))) {
        throw std::runtime_error(fmt::format("the game's package is missing from {}",
                                             files::getPackageDirectory().string()));
    }
}

void play(const Options& options) {
    // A server that hangs up on a download must not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    // A script's background job starts out ignoring this one, and the window would leave it so.
    std::signal(SIGINT, SIG_DFL);
    returnLargeBlocksAtOnce();
    apply(options);
    requirePackage();
    const DataDirectory dataDirectory(files::getWritableDirectory());
    Host({.title = "Kelvora",
          .size = options.size.value_or(DEFAULT_WINDOW),
          .fitScreen = !options.size})
        .run();
}

/// Tells why the program ends before its time, and answers the exit status. A player who started
/// the game from a desktop menu sees no standard error, so where a display opens, the platform's
/// message box says the same, and the program ends once the player has closed it. A mistyped option
/// is told only to whoever typed it, in the terminal.
int refuse(const std::exception& fault) {
    std::fprintf(stderr, "kelvora: %s\n", fault.what());
    if (dynamic_cast<const std::invalid_argument*>(&fault))
        return BAD_USAGE;
    std::string sentence = fault.what();
    if (!sentence.empty())
        sentence.front() =
            static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    showAlertAndWait("Kelvora", sentence);
    return EXIT_FAILURE;
}

int runProgram(const std::vector<std::string>& arguments) {
    try {
        const Options options = Options::parse(arguments);
        if (options.help)
            fmt::print("{}", Options::usage());
        else if (options.version)
            fmt::print("Kelvora {}\n", buildSettings().version);
        else
            play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& fault) {
        return refuse(fault);
    }
}

} // namespace
} // namespace kelvora

int main(int argc, char** argv) {
    return kelvora::runProgram({argv + 1, argv + argc});
}
