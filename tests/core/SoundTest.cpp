/*
 * Drives the game's sound object through the launched test game and compares the lists kept by the
 * test's audio object with the calls made. A sound reaches those lists after the settings and the
 * noted track have had their say, so the tests change both between calls.
 */
#include "tests/support/GameTest.h"

#include <set>

namespace kelvora {
namespace {

using testing::ElementsAre;
using SoundTest = GameTest;

TEST_F(SoundTest, PreloadsEverySoundAtLaunchAndOnReturn) {
    launch();
    EXPECT_EQ(std::set(audio.preloaded.begin(), audio.preloaded.end()).size(), 20u);
    goToBackground();
    comeToForeground();
    // The list grows by 20 for the launch and 20 for the return.
    EXPECT_EQ(audio.preloaded.size(), 40u);
}

TEST_F(SoundTest, StoppingAnEffectStopsItsLatestPlayingOnly) {
    launch();
    sound().stopSoundFeverTime();
    playClick();
    playClick();
    playIfSoundsOn(&Sound::playSoundFeverTime);
    sound().stopSoundClick();
    sound().stopSoundFeverTime();
    // The first stop comes before any fever sound and passes 0; the clicks are then 1 and 2, the
    // fever sound 3.
    EXPECT_THAT(audio.stoppedEffects, ElementsAre(0, 2, 3));

    states().setIsSounds(false);
    playClick();
    const std::string& click = resourceName("music_button_click");
    EXPECT_THAT(audio.effects, ElementsAre(click, click, resourceName("music_ferever_time")));
}

TEST_F(SoundTest, ResumingStartsTheNotedTrackAgain) {
    launch();
    sound().resumeSoundBackground();
    sound().playGameBackground2();
    sound().pauseSoundBackground();
    EXPECT_FALSE(states().getIsPlayingMusics());
    sound().resumeSoundBackground();
    for (const int track : {1, 3, -1}) {
        states().setCurBackgroundMusic(track);
        sound().resumeSoundBackground();
    }
    const std::string& second = resourceName("music_background2");
    EXPECT_THAT(audio.tracks, ElementsAre(resourceName("music_homepage_audio"), second, second,
                                          resourceName("music_background")));
    sound().stopSoundBackground();
    EXPECT_FALSE(audio.musicPlaying);
    EXPECT_TRUE(states().getIsPlayingMusics());
}

} // namespace
} // namespace kelvora
