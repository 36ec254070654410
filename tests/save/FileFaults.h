#pragma once

#include <cerrno>

namespace kelvora {

/// While it lives, one of the process's file operations (open, write, fsync, close, rename, unlink
/// and link) goes wrong. This program defines those functions in place of the C library's.
class FileFault {
public:
    enum class Kind {
        failOnce,
        /// That operation and every later one, as on a disk that has given up.
        failFromThenOn,
        kill,
    };

    /// Operations are counted from 0. Writes are also cut short, so that a file takes several.
    /// A failed operation sets errno to `error`. With `only` ("open", "write" ...), the fault
    /// counts and strikes calls of that function alone, and the others go through.
    FileFault(Kind kind, int operation, int error = EIO, const char* only = nullptr);
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;
    ~FileFault();

    bool hasStruck() const { return countdown < 0; }
    int getError() const { return error; }
    /// Counts an operation of that function, and answers whether it has to fail.
    bool strikes(const char* function);

private:
    Kind kind;
    int countdown;
    int error;
    const char* only;
};

} // namespace kelvora
