/*
 * Implements minizip's file callbacks on a string and a position. The object travels as the opaque
 * pointer to openFile, which returns it as the stream for the other callbacks, so it must stay at
 * its address while minizip uses the table. Its position must not pass the end of the bytes, or
 * the string calls would throw.
 */
#include "Classes/save/MemoryFile.h"

#include <minizip/zip.h>

namespace kelvora {
namespace {

MemoryFile& fileOf(void* stream) {
    return *static_cast<MemoryFile*>(stream);
}

void* openFile(void* file, const void* /*name*/, int /*mode*/) {
    // Opening rewinds but keeps the bytes, whatever the mode.
    fileOf(file).position = 0;
    return file;
}

uLong readBytes(void*, void* stream, void* buffer, uLong size) {
    MemoryFile& file = fileOf(stream);
    const std::size_t count = file.bytes.copy(static_cast<char*>(buffer), size, file.position);
    file.position += count;
    return count;
}

uLong writeBytes(void*, void* stream, const void* buffer, uLong size) {
    MemoryFile& file = fileOf(stream);
    // Overwrites what is there and grows the string for the rest: 4 bytes written at position 8 of
    // 10 replace 2 and make the size 12.
    file.bytes.replace(file.position, size, static_cast<const char*>(buffer), size);
    file.position += size;
    return size;
}

ZPOS64_T tellPosition(void*, void* stream) {
    return fileOf(stream).position;
}

long seekPosition(void*, void* stream, ZPOS64_T offset, int origin) {
    MemoryFile& file = fileOf(stream);
    const std::size_t start = origin == ZLIB_FILEFUNC_SEEK_END   ? file.bytes.size()
                              : origin == ZLIB_FILEFUNC_SEEK_CUR ? file.position
                                                                 : 0;
    // Refusing offsets past the end keeps the position valid; the end itself is allowed, for
    // appending.
    if (offset > file.bytes.size() - start)
        return -1;
    file.position = start + offset;
    return 0;
}

int succeed(void*, void*) {
    return 0;
}

} // namespace

zlib_filefunc64_def MemoryFile::operations() {
    return {.zopen64_file = openFile,
            .zread_file = readBytes,
            .zwrite_file = writeBytes,
            .ztell64_file = tellPosition,
            .zseek64_file = seekPosition,
            .zclose_file = succeed,
            .zerror_file = succeed,
            .opaque = this};
}

} // namespace kelvora
