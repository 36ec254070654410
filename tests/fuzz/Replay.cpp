// Stands in for libFuzzer in the ordinary builds, and tries each file that it is given. A seed that
// is no longer accepted would leave the fuzzer nothing to start from, so that is a failure too.

#include "engine/files/Files.h"
#include "tests/fuzz/Fuzzer.h"

int main(int count, char** arguments) {
    using namespace kelvora;
    require(count > 1, "there are seeds");
    for (int index = 1; index < count; ++index) {
        std::fprintf(stderr, "%s\n", arguments[index]);
        require(tryInput(files::read(arguments[index]).value()), "a seed is accepted");
    }
}
