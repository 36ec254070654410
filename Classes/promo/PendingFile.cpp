#include "Classes/promo/PendingFile.h"

#include <fmt/core.h>

#include <utility>

namespace kelvora {
namespace {

// Short however long the target's name is, and the same at every try, so that what a killed
// process has left is used again.
std::filesystem::path temporaryFor(const std::filesystem::path& target) {
    return target.parent_path() / fmt::format(".pending-{:x}", hash_value(target.filename()));
}

} // namespace

PendingFile::PendingFile(std::filesystem::path path)
    : target(std::move(path)), temporary(temporaryFor(target)),
      file(std::fopen(temporary.c_str(), "wbe")) {}

PendingFile::~PendingFile() {
    if (file)
        std::fclose(file);
    std::remove(temporary.c_str());
}

bool PendingFile::commit() {
    if (!file || std::ferror(file))
        return false;
    return std::fclose(std::exchange(file, nullptr)) == 0 &&
           std::rename(temporary.c_str(), target.c_str()) == 0;
}

} // namespace kelvora
