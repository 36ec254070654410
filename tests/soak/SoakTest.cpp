// The seeded player's short stretch. For a long one, name the first seed, the number of seeds and
// the minutes of game time for each:
//
//   SOAK_SEED=100 SOAK_SEEDS=20 SOAK_MINUTES=30 build/tests/soak-tests --gtest_filter='*Soak*'

#include "tests/soak/Request.h"
#include "tests/soak/SeededPlayer.h"
#include "tests/support/GameTest.h"

namespace kelvora {
namespace {

const long FIRST_SEED = requested("SOAK_SEED", 0);
const long SEEDS = requested("SOAK_SEEDS", 7);
const long MINUTES = requested("SOAK_MINUTES", 4);

class SoakTest : public GameTest, public testing::WithParamInterface<long> {};

TEST_P(SoakTest, NothingBreaks) {
    SeededPlayer player(*this, GetParam());
    player.begin();
    EXPECT_NO_THROW(player.playFor(MINUTES * 60.0)) << player.describe();
    fmt::print("{}: {}\n", player.describe(), player.getTally().toString());
    EXPECT_TRUE(player.getTally().events.contains("move"));
}

INSTANTIATE_TEST_SUITE_P(Seed, SoakTest, testing::Range(FIRST_SEED, FIRST_SEED + SEEDS),
                         testing::PrintToStringParamName());

Tally playAfresh(long seed) {
    GameDriver driver;
    SeededPlayer player(driver, seed);
    player.begin();
    player.playFor(MINUTES * 20.0);
    return player.getTally();
}

TEST(Soak, TheSameSeedGivesTheSameGame) {
    const long seed = FIRST_SEED + 4;
    const Tally first = playAfresh(seed);
    EXPECT_NE(playAfresh(seed + 14).fingerprint, first.fingerprint);
    const Tally again = playAfresh(seed);
    EXPECT_TRUE(again == first) << first.toString() << '\n' << again.toString();
}

} // namespace
} // namespace kelvora
