/*
 * Finds the package and writable directories, reads whole files and makes new ones. A directory
 * that was set wins over its default, which comes from the library's place or the environment.
 * Both forms of read() end in readOpenFile(), which examines the open descriptor and not the path,
 * so the file that is checked is the one that is read.
 */
#include "engine/files/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace kelvora::files {
namespace {

namespace fs = std::filesystem;

auto& packageDirectory = *new fs::path;
auto& writableDirectory = *new fs::path;

// Asks the dynamic loader which file holds this very function. On failure the answer is empty, and
// the default package directory becomes the relative path "package".
fs::path libraryDirectory() {
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&libraryDirectory), &library) == 0)
        return {};
    std::error_code ignored;
    return fs::canonical(library.dli_fname, ignored).parent_path();
}

fs::path fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

fs::path xdgDataDirectory() {
    const fs::path given = fromEnvironment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, as does an empty one.
    return given.is_absolute() ? given : fromEnvironment("HOME") / ".local" / "share";
}

std::optional<std::string> readOpenFile(int file, std::size_t sizeLimit, std::error_code& why) {
    struct stat status {};
    if (fstat(file, &status) != 0) {
        why.assign(errno, std::generic_category());
        return std::nullopt;
    }
    // cmp_greater compares the signed size with the unsigned limit without converting either.
    if (!S_ISREG(status.st_mode) || std::cmp_greater(status.st_size, sizeLimit)) {
        why = std::make_error_code(S_ISREG(status.st_mode) ? std::errc::file_too_large
                                                           : std::errc::invalid_argument);
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t got = ::read(file, content.data() + done, content.size() - done);
        // A signal interrupted the call before any byte came, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // A file that shrinks while it is read is as good as one that cannot be.
            why.assign(got < 0 ? errno : EIO, std::generic_category());
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    why.clear();
    return content;
}

/// A directory goes only if it is empty, since nothing of value can be lost with it then.
bool removeLeftover(const fs::path& path) {
    // unlink() goes first because it takes a link itself and not its target. Linux answers EISDIR
    // for a directory, and only then is rmdir() tried.
    return unlink(path.c_str()) == 0 || (errno == EISDIR && rmdir(path.c_str()) == 0);
}

} // namespace

fs::path getPackageDirectory() {
    static const fs::path besideLibrary = libraryDirectory() / "package";
    return packageDirectory.empty() ? besideLibrary : packageDirectory;
}

void setPackageDirectory(fs::path directory) {
    packageDirectory = std::move(directory);
}

fs::path getWritableDirectory() {
    return writableDirectory.empty() ? xdgDataDirectory() / "kelvora" : writableDirectory;
}

void setWritableDirectory(fs::path directory) {
    writableDirectory = std::move(directory);
}

fs::path resolve(std::string_view name) {
    // The path operator drops its left side when the name is absolute.
    return getPackageDirectory() / name;
}

std::optional<std::string> read(const fs::path& path, std::size_t sizeLimit) {
    std::error_code ignored;
    return read(path, sizeLimit, ignored);
}

std::optional<std::string> read(const fs::path& path, std::size_t sizeLimit, std::error_code& why) {
    // Not blocking keeps a pipe under the name from holding the caller up.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        why.assign(errno, std::generic_category());
        return std::nullopt;
    }
    std::optional<std::string> content = readOpenFile(file, sizeLimit, why);
    // The error is already in `why`, so it does not matter if close() changes errno.
    close(file);
    return content;
}

// The caller owns the descriptor and has to close it. When the removal fails, errno is from that
// attempt, for instance ENOTEMPTY for a directory with content.
int createAnew(const fs::path& path, unsigned permissions) {
    // O_EXCL refuses any existing name, even a link that points nowhere.
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int file = open(path.c_str(), FLAGS, permissions);
    // Another try after the removal, but no more: a name that comes back at once is not a leftover.
    if (file < 0 && errno == EEXIST && removeLeftover(path))
        file = open(path.c_str(), FLAGS, permissions);
    return file;
}

} // namespace kelvora::files
