#include "tools/Files.h"

#include "tools/Error.h"

#include <fstream>

namespace kelvora::packager {

namespace {

std::string escapeForMake(const std::filesystem::path& file) {
    std::string result;
    for (const char c : file.string()) {
        if (c == ' ' || c == '#' || c == '$')
            result += c == '$' ? '$' : '\\';
        result += c;
    }
    return result;
}

} // namespace

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary);
    if (!(stream << bytes << std::flush))
        throw Error("cannot write {}", file.string());
}

void writeDepfile(const std::filesystem::path& file, const std::filesystem::path& target,
                  std::span<const std::filesystem::path> sources) {
    std::string rule = escapeForMake(target) + ':';
    for (const auto& source : sources)
        rule += " \\\n  " + escapeForMake(source);
    writeFile(file, rule + '\n');
}

} // namespace kelvora::packager
