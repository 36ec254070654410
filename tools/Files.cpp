/*
 * Writes outputs, dependency rules and stamps, and clears away what a stamp lists. The writers all
 * go through writeFile, so a failed write becomes an Error.
 */
#include "tools/Files.h"

#include "tools/Error.h"

#include <fstream>

namespace kelvora::packager {

namespace {

std::string escapeForMake(const std::filesystem::path& file) {
    std::string result;
    for (const char c : file.string()) {
        // Make reads `$$` as one dollar, and wants a backslash before a space or #.
        if (c == ' ' || c == '#' || c == '$')
            result += c == '$' ? '$' : '\\';
        result += c;
    }
    return result;
}

} // namespace

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary);
    // Flushed before the test, so that a disk that fills up is noticed here.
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

void writeStamp(const std::filesystem::path& stamp, std::span<const std::string> names) {
    std::string lines;
    for (const std::string& name : names)
        lines += name + '\n';
    writeFile(stamp, lines);
}

void removeStamped(const std::filesystem::path& stamp) {
    std::ifstream lines(stamp);
    for (std::string name; std::getline(lines, name);) {
        const auto file = stamp.parent_path() / name;
        // A listed file that is gone is passed over. The stamp's own time is needed here, so the
        // stamp goes last; without a stamp nothing happens.
        if (is_regular_file(file) && last_write_time(file) <= last_write_time(stamp))
            remove(file);
    }
    remove(stamp);
}

} // namespace kelvora::packager
