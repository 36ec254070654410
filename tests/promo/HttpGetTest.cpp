#include "Classes/promo/HttpGet.h"

#include "tests/promo/TestServer.h"
#include "tests/support/GameDriver.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kelvora {
namespace {

enum Outcome { LOADED_AT_THE_FIRST_TRANSFER, LOADED_WITH_THE_GAME, NOT_LOADED_BY_THE_TRANSFER };

bool isTransferLibraryLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/libcurl") != std::string::npos)
            return true;
    }
    return false;
}

std::size_t ignore(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

Outcome launchAndTransfer() {
    {
        GameDriver game;
        game.launch();
        game.draw();
        game.tickSeconds(1); // the splash
        game.draw();
        if (isTransferLibraryLoaded())
            return LOADED_WITH_THE_GAME;
    }
    TestServer server;
    server.serve("/good", Reply::ok("{}"));
    const auto code = httpGet(server.url("/good"), {ignore, nullptr}, {}, std::stop_token());
    return code == 200 && isTransferLibraryLoaded() ? LOADED_AT_THE_FIRST_TRANSFER
                                                    : NOT_LOADED_BY_THE_TRANSFER;
}

// The transfer library brings some thirty libraries along, which the launch has no use for. The
// test runs in a process of its own, so that no test before it has made a transfer.
TEST(HttpGetDeathTest, LoadsTheTransferLibraryAtTheFirstTransfer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(launchAndTransfer()),
                testing::ExitedWithCode(LOADED_AT_THE_FIRST_TRANSFER), "");
}

} // namespace
} // namespace kelvora
