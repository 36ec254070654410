/*
 * Stands in for several C library file functions across the whole test program, so that a living
 * FileFault can make a chosen call fail or kill the process. Each replacement goes through
 * perform, which asks the fault first and otherwise passes the call on.
 */
#include "tests/save/FileFaults.h"

#include <dlfcn.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kelvora {
namespace {

// Holds one fault at a time, so their lifetimes must not overlap.
FileFault* active = nullptr;

template <class Result, class... Arguments>
Result perform(const char* name, Arguments... arguments) {
    if (active && active->strikes(name)) {
        errno = active->getError();
        return -1;
    }
    // RTLD_NEXT finds the definition behind this one, where a plain call would come straight back
    // here. The argument types must match the real function's, since the cast is built from them.
    return reinterpret_cast<Result (*)(Arguments...)>(dlsym(RTLD_NEXT, name))(arguments...);
}

} // namespace

FileFault::FileFault(Kind kind, int operation, int error, const char* only)
    : kind(kind), countdown(operation), error(error), only(only) {
    active = this;
}

FileFault::~FileFault() {
    active = nullptr;
}

bool FileFault::strikes(const char* function) {
    if (only && std::strcmp(function, only) != 0)
        return false;
    // With operation 2, the calls see 2, 1 and 0, and the third strikes. The count then stays
    // negative, which is what hasStruck reads.
    const bool due = countdown-- == 0;
    if (due && kind == Kind::kill)
        std::raise(SIGKILL);
    return due || (hasStruck() && kind == Kind::failFromThenOn);
}

// The linker names are given apart, since the system headers declare these in several ways.
int faultyOpen(const char* path, int flags, mode_t mode) __asm__("open");
ssize_t faultyWrite(int file, const void* bytes, size_t size) __asm__("write");
int faultySync(int file) __asm__("fsync");
int faultyClose(int file) __asm__("close");
int faultyRename(const char* from, const char* to) __asm__("rename");
int faultyUnlink(const char* path) __asm__("unlink");
int faultyLink(const char* from, const char* to) __asm__("link");

int faultyOpen(const char* path, int flags, mode_t mode) {
    return perform<int>("open", path, flags, mode);
}

ssize_t faultyWrite(int file, const void* bytes, size_t size) {
    // While a fault lives, 400 bytes take three writes: 150, 150 and 100.
    return perform<ssize_t>("write", file, bytes, active ? std::min<size_t>(size, 150) : size);
}

int faultySync(int file) {
    return perform<int>("fsync", file);
}

int faultyClose(int file) {
    return perform<int>("close", file);
}

int faultyRename(const char* from, const char* to) {
    return perform<int>("rename", from, to);
}

int faultyUnlink(const char* path) {
    return perform<int>("unlink", path);
}

int faultyLink(const char* from, const char* to) {
    return perform<int>("link", from, to);
}

} // namespace kelvora
