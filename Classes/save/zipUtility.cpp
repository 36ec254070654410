/*
 * Packs content into a zip archive held in memory and puts it in place of the target, or takes
 * such an archive apart again. Writing goes through createZipFile, addFileToZipWithMemory and
 * closeZipFile; the target path is not used before the last of them. Reading goes through
 * unzipOpenFile or unzipOpenMemory, then unzipFileToMemory, then unzipCloseFile. Content is
 * deflated and then encrypted on the way in, so reading decrypts first and inflates second, and
 * then checks size and CRC. Both directions share the in-memory file and the password, which is
 * why one object must not do both at once.
 */
#include "Classes/save/zipUtility.h"

#include "Classes/save/AtomicFile.h"
#include "Classes/save/ZipCipher.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cerrno>
#include <ctime>

// minizip only does the container here, in its raw mode: an entry is encrypted after it is packed,
// and the encryption is ours, so the packing has to be ours too.

namespace kelvora {
namespace {

constexpr int MEMORY_LEVEL = 8;
// Negative window bits make zlib leave out its own header and trailer, since a zip entry holds a
// bare deflate stream.
constexpr int RAW_STREAM = -MAX_WBITS;
constexpr int RAW_MODE = 1;
constexpr int STORED = 0;
constexpr uLong ENCRYPTED_FLAG = 1;

std::uint32_t crcOf(std::string_view bytes) {
    return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

/// Runs a whole stream through zlib in one go, into at most `room` bytes.
std::optional<std::string> convert(z_stream& stream, int (*step)(z_streamp, int),
                                   int (*end)(z_streamp), std::string_view input,
                                   std::size_t room) {
    // The whole output has to fit in `room`: zlib then reports the end of the stream, and anything
    // else counts as failure. zlib's counters are narrower than size_t, so callers must keep sizes
    // small, which SIZE_LIMIT does.
    std::string output(room, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = input.size();
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = output.size();
    const bool finished = step(&stream, Z_FINISH) == Z_STREAM_END;
    output.resize(stream.total_out);
    // Runs after failure too, because zlib's internal state is freed only here.
    end(&stream);
    return finished ? std::optional(std::move(output)) : std::nullopt;
}

std::optional<std::string> pack(std::string_view content) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RAW_STREAM, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // The bound is asked for after the initialisation because it depends on the stream's settings.
    // With that much room a single deflate call can finish.
    return convert(stream, deflate, deflateEnd, content, deflateBound(&stream, content.size()));
}

std::optional<std::string> unpack(std::string_view packed, std::size_t size) {
    z_stream stream{};
    if (inflateInit2(&stream, RAW_STREAM) != Z_OK)
        return std::nullopt;
    // The room is exactly the size the entry declares, so a stream that unpacks to more fails
    // instead of growing the buffer.
    return convert(stream, inflate, inflateEnd, packed, size);
}

zip_fileinfo datedNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = local.tm_sec;
    info.tmz_date.tm_min = local.tm_min;
    info.tmz_date.tm_hour = local.tm_hour;
    info.tmz_date.tm_mday = local.tm_mday;
    info.tmz_date.tm_mon = local.tm_mon;
    // The C library counts years from 1900 and minizip takes the full year, so 124 becomes 2024.
    // Months count from 0 in both and pass unchanged.
    info.tmz_date.tm_year = local.tm_year + 1900;
    return info;
}

// Gives zipClose the one-argument form that the handle's deleter needs; the null stands for no
// archive comment.
int finishArchive(zipFile archive) {
    return zipClose(archive, nullptr);
}

// Raw mode makes minizip store the bytes as they come. It gets no password, so the encrypted bit
// has to be set through `flags` for other zip tools to know.
bool beginRawEntry(zipFile archive, const std::string& name, uLong flags) {
    const zip_fileinfo info = datedNow();
    return zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_BEST_COMPRESSION, RAW_MODE, RAW_STREAM,
                                   MEMORY_LEVEL, Z_DEFAULT_STRATEGY, /*password=*/nullptr,
                                   /*crcForCrypting=*/0, /*versionMadeBy=*/0, flags,
                                   /*zip64=*/0) == ZIP_OK;
}

bool goToLastEntry(unzFile archive) {
    int moved = unzGoToFirstFile(archive);
    if (moved != UNZ_OK)
        return false;
    // Stepping past the end leaves the last entry current, so reaching the end of the list is the
    // success here; another error means that the directory could not be followed.
    while (moved == UNZ_OK)
        moved = unzGoToNextFile(archive);
    return moved == UNZ_END_OF_LIST_OF_FILE;
}

/// The open entry's bytes as they are stored.
std::optional<std::string> readRawEntry(unzFile archive, const unz_file_info64& entry) {
    // Both sizes come from the archive itself, so they are checked before any memory is taken on
    // their word.
    if (std::max(entry.compressed_size, entry.uncompressed_size) > zipUtility::SIZE_LIMIT)
        return std::nullopt;
    std::string stored(entry.compressed_size, '\0');
    if (unzReadCurrentFile(archive, stored.data(), stored.size()) != std::ssize(stored))
        return std::nullopt;
    return stored;
}

std::optional<std::string> readEntry(unzFile archive, const unz_file_info64& entry,
                                     std::string_view password) {
    std::optional<std::string> bytes = readRawEntry(archive, entry);
    // Whether to decrypt depends on the password alone, not on the entry's flag. A wrong password
    // is not noticed here but by the unpacking or the check below.
    if (bytes && !password.empty())
        bytes = decryptZipEntry(*bytes, password);
    if (bytes && entry.compression_method != STORED)
        bytes = unpack(*bytes, entry.uncompressed_size);
    // Raw reading skips minizip's own CRC check, so it is made here. It also covers stored
    // entries, which never pass through unpack, and streams that end short of the declared size.
    if (bytes && bytes->size() == entry.uncompressed_size && crcOf(*bytes) == entry.crc)
        return bytes;
    return std::nullopt;
}

// Returning nullopt_t lets a caller log and return an empty optional of its own type in one
// statement.
std::nullopt_t refuse(const char* reason) {
    logInfo("{}", reason);
    return std::nullopt;
}

} // namespace

bool zipUtility::createZipFile(const std::filesystem::path& path,
                               std::string_view archivePassword) {
    target = path;
    password = archivePassword;
    zlib_filefunc64_def operations = file.operations();
    writing =
        ArchiveHandle(zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &operations), finishArchive);
    return writing != nullptr;
}

bool zipUtility::addFileToZipWithMemory(std::string_view content, const std::string& entryName) {
    if (content.size() > SIZE_LIMIT) {
        errno = EFBIG; // as a file system answers a file that outgrows its limit
        return false;
    }
    std::optional<std::string> stored = writing ? pack(content) : std::nullopt;
    if (!stored)
        return false;
    // The CRC is that of the plain content, as the zip format demands, and not of the packed or
    // encrypted bytes.
    const std::uint32_t crc = crcOf(content);
    if (!password.empty())
        stored = encryptZipEntry(*stored, password, crc);
    // The first step that fails stops the rest and leaves entryAdded false, which keeps
    // closeZipFile from replacing the target. The size and CRC are passed at the end because
    // minizip saw only finished bytes.
    entryAdded = beginRawEntry(writing.get(), entryName, password.empty() ? 0 : ENCRYPTED_FLAG) &&
                 zipWriteInFileInZip(writing.get(), stored->data(), stored->size()) == ZIP_OK &&
                 zipCloseFileInZipRaw64(writing.get(), content.size(), crc) == ZIP_OK;
    return entryAdded;
}

bool zipUtility::closeZipFile() {
    password.clear();
    // The order matters: zipClose writes the central directory, without which the bytes are no
    // archive, so it comes before the replacement. It also comes before the entryAdded test, so
    // that the archive is closed even when its entry failed. release() keeps the handle from
    // closing it twice.
    return writing && finishArchive(writing.release()) == ZIP_OK && entryAdded &&
           replaceFile(target, file.bytes);
}

bool zipUtility::unzipOpenFile(const std::filesystem::path& path,
                               std::string_view archivePassword) {
    std::optional<std::string> archive = files::read(path, SIZE_LIMIT, readError);
    return archive && unzipOpenMemory(std::move(*archive), archivePassword);
}

bool zipUtility::unzipOpenMemory(std::string archive, std::string_view archivePassword) {
    // The bytes must be in place before minizip opens the archive, since it looks for the
    // directory at once.
    file.bytes = std::move(archive);
    password = archivePassword;
    zlib_filefunc64_def operations = file.operations();
    reading = ArchiveHandle(unzOpen2_64("", &operations), unzClose);
    unz_global_info64 info{};
    // The count is only logged; failing to get it does not make the opening fail.
    if (reading && unzGetGlobalInfo64(reading.get(), &info) == UNZ_OK)
        logInfo("{} entries in the zip file", info.number_entry);
    return reading != nullptr;
}

std::optional<std::string> zipUtility::unzipFileToMemory() {
    unzFile archive = reading.get();
    if (!goToLastEntry(archive))
        return refuse("error uncompress zip file");
    unz_file_info64 entry{};
    if (unzGetCurrentFileInfo64(archive, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return refuse("Error occurs while getting file info");
    if (unzOpenCurrentFile2(archive, nullptr, nullptr, RAW_MODE) != UNZ_OK)
        return refuse("error unzip fail file");
    std::optional<std::string> content = readEntry(archive, entry, password);
    // The result can be ignored, since readEntry has already judged the content. The entry is
    // closed before a failure is reported.
    unzCloseCurrentFile(archive);
    if (!content)
        return refuse("Failed to reading zip file");
    return content;
}

bool zipUtility::unzipCloseFile() {
    password.clear();
    // Having nothing open counts as success, so this may follow a failed opening.
    return !reading || unzClose(reading.release()) == UNZ_OK;
}

} // namespace kelvora
