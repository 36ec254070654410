/*
 * Runs a command line through popen and gathers what it prints; only an exit status of zero counts
 * as success.
 */
#include "tests/support/Shell.h"

#include <cstdio>
#include <stdexcept>

namespace kelvora {

ShellResult runShell(const std::filesystem::path& directory, const std::string& command) {
    // The brackets make the redirection cover every part of a compound command.
    const std::string line = "cd '" + directory.string() + "' && (" + command + ") 2>&1";
    std::FILE* pipe = popen(line.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    ShellResult result;
    for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe))
        result.output += static_cast<char>(byte);
    result.succeeded = pclose(pipe) == 0;
    return result;
}

} // namespace kelvora
