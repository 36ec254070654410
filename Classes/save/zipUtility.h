#pragma once

#include "Classes/save/MemoryFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

namespace kelvora {

/// Writes or reads one save archive: a zip file of one deflated entry, encrypted unless the
/// password is empty. An object serves one archive, and forgets the password when it is closed.
class zipUtility {
public:
    /// For an archive and for its entry alike; a save is a few kilobytes.
    static constexpr std::size_t SIZE_LIMIT = 4 << 20;

    bool createZipFile(const std::filesystem::path& path, std::string_view archivePassword);
    bool addFileToZipWithMemory(std::string_view content, const std::string& entryName);
    /// Only now is the file replaced, and only by an archive whose entry was added.
    bool closeZipFile();

    bool unzipOpenFile(const std::filesystem::path& path, std::string_view archivePassword);
    /// Why the last unzipOpenFile could not read its file, as files::read tells it; nothing when
    /// the file was read, whether or not it held an archive.
    const std::error_code& getReadError() const { return readError; }
    bool unzipOpenMemory(std::string archive, std::string_view archivePassword);
    /// The content of the last entry; nothing when it is damaged or the password is wrong.
    std::optional<std::string> unzipFileToMemory();
    bool unzipCloseFile();

private:
    using ArchiveHandle = std::unique_ptr<void, int (*)(void*)>;

    MemoryFile file;
    ArchiveHandle writing{nullptr, nullptr};
    ArchiveHandle reading{nullptr, nullptr};
    std::filesystem::path target;
    std::string password;
    bool entryAdded = false;
    std::error_code readError;
};

} // namespace kelvora
