#pragma once

#include <string>

struct zlib_filefunc64_def_s;

namespace kelvora {

/// A file in memory for minizip, so that an archive meets the disk only as a whole.
struct MemoryFile {
    std::string bytes;
    std::size_t position = 0;

    /// minizip's file operations, whatever the file's name, on this object.
    zlib_filefunc64_def_s operations();
};

} // namespace kelvora
