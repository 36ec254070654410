#pragma once

namespace kelvora {

/// What the calling thread has had from `new`, and given back, since it started.
struct Allocations {
    long made = 0;
    long freed = 0;

    static Allocations soFar();
    long live() const { return made - freed; }
};

} // namespace kelvora
