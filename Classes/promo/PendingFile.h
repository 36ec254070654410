#pragma once

#include <cstdio>
#include <filesystem>

namespace kelvora {

/// A file that is written under a hidden name and takes the place of its target only when it is
/// complete. Without a commit it leaves nothing behind, and the target as it was.
class PendingFile {
public:
    explicit PendingFile(std::filesystem::path target);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    /// Null when the file could not be made.
    std::FILE* stream() const { return file; }
    /// False when anything that was written has not reached the file.
    bool commit();

private:
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::FILE* file;
};

} // namespace kelvora
