/*
 * Checks that a link is a plain web address, and starts xdg-open with it as a separate process.
 */
#include "desktop/Browser.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>

namespace kelvora {

bool isWebLink(std::string_view link) {
    const auto hasScheme = [link](std::string_view scheme) {
        return link.size() > scheme.size() &&
               strncasecmp(link.data(), scheme.data(), scheme.size()) == 0;
    };
    // Taken as unsigned, so bytes from 0x80 up pass.
    const auto isPlain = [](unsigned char byte) { return byte > ' ' && byte != 0x7F; };
    return (hasScheme("http://") || hasScheme("https://")) && std::ranges::all_of(link, isPlain);
}

bool openInBrowser(const std::string& link) {
    if (!isWebLink(link))
        return false;
    // Links come from the network, so the link is one argument and no shell ever parses it.
    std::string program = "xdg-open";
    std::string argument = link;
    const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // True from here on means that xdg-open started, not that a page was shown.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    // Collects the child's exit status, so that no zombie stays behind, without holding up the
    // caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace kelvora
