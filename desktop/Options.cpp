/*
 * Reads the command line from left to right into an Options, where a repeated option takes its
 * last value. The first bad name or value ends the parse with an exception whose text quotes what
 * was wrong.
 */
#include "desktop/Options.h"

#include "desktop/Browser.h"

#include <fmt/core.h>

#include <charconv>
#include <stdexcept>

namespace kelvora {
namespace {

constexpr int SMALLEST_SIDE = 120;
constexpr int LARGEST_SIDE = 8192;

// The parse must use up the whole text, so "640px" fails at the "p". Empty or overflowing digits
// leave the side at 0, which the lower limit then refuses.
std::optional<float> parseSide(std::string_view digits) {
    int side = 0;
    const char* const end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, side).ptr != end || side < SMALLEST_SIDE ||
        side > LARGEST_SIDE)
        return std::nullopt;
    return static_cast<float>(side);
}

// Splits at the first "x": "640x960" gives 640 and 960, while "640x960x2" fails because "960x2" is
// no number. Without an "x" there is no height, and the text is refused.
Size parseSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    const auto width = parseSide(text.substr(0, cross));
    const auto height = cross == text.npos ? std::nullopt : parseSide(text.substr(cross + 1));
    if (!width || !height) {
        throw std::invalid_argument(fmt::format("--size takes WxH, each from {} to {}, not \"{}\"",
                                                SMALLEST_SIDE, LARGEST_SIDE, text));
    }
    return {*width, *height};
}

std::string parseServer(const std::string& text) {
    if (!isWebLink(text)) {
        throw std::invalid_argument(
            fmt::format("--promo-server takes an http or https address, not \"{}\"", text));
    }
    return text;
}

} // namespace

Options Options::parse(const std::vector<std::string>& arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& name = *next++;
        // Takes the argument after the name and steps past it, so the loop doesn't read it as an
        // option. It is called only in the branches of options that need a value; an empty value
        // counts as missing.
        const auto value = [&]() -> const std::string& {
            if (next == arguments.end() || next->empty())
                throw std::invalid_argument(name + " needs a value");
            return *next++;
        };
        if (name == "--size")
            options.size = parseSize(value());
        else if (name == "--data-dir")
            options.dataDirectory = value();
        else if (name == "--promo-server")
            options.promoServer = parseServer(value());
        else if (name == "--verbose")
            options.verbose = true;
        else if (name == "--help")
            options.help = true;
        else if (name == "--version")
            options.version = true;
        else
            throw std::invalid_argument(fmt::format("unknown option \"{}\" (see --help)", name));
    }
    return options;
}

const char* Options::usage() {
    return R"(Usage: kelvora [options]

A match-3 puzzle game. Play with the mouse or a finger; Escape goes back.

  --size WxH          window size in pixels (default: 640x960, or what fits the screen)
  --data-dir DIR      where saves are kept (default: kelvora under the XDG data directory)
  --promo-server URL  server of the promotion banner's feed
  --verbose           print the whole engine log, not only its errors
  --help              print this text
  --version           print the version
)";
}

} // namespace kelvora
