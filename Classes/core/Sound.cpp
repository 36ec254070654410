/*
 * Hands effects and tracks to the audio engine under the names that their resource keys map to.
 * Starting a track notes it in the game state, and resuming reads that note back, so the caller
 * need not know which track it was.
 */
#include "Classes/core/Sound.h"

#include "Classes/core/Services.h"

#include <array>

namespace kelvora {
namespace {

// By BACKGROUND_TRACK.
constexpr std::array TRACK_KEYS{"music_homepage_audio", "music_background", "music_background2"};

} // namespace

void Sound::Effect::preload() const {
    Audio::shared().preloadEffect(resourceName(key));
}

void Sound::Effect::play() {
    latest = Audio::shared().playEffect(resourceName(key));
}

void Sound::Effect::stop() const {
    Audio::shared().stopEffect(latest);
}

void Sound::preloadAllEffect() {
    Audio::shared().setMusicVolume(1);
    for (const BACKGROUND_TRACK track : {TRACK_GAME_1, TRACK_GAME_2, TRACK_HOME})
        Audio::shared().preloadMusic(resourceName(TRACK_KEYS[track]));
    // Written out by hand: a new Effect member must be added here too, or it is not loaded ahead.
    for (const Effect* effect :
         {&click, &fireDisapp, &specialDisapp, &feverTime, &fireGenerate, &hurryUp, &jewelsDown,
          &minerFlash, &newRecore, &pressTime1Disapp, &pressTime2Disapp, &pressTime3Disapp,
          &pressTime4Disapp, &pressTime5Disapp, &rowBomb, &specialGenerate, &timeUp})
        effect->preload();
}

void Sound::stopAllEffect() {
    Audio::shared().stopAllEffects();
}

void Sound::resumeAllEffect() {
    Audio::shared().resumeAllEffects();
}

void Sound::playSoundClick() {
    click.preload();
    click.play();
}

void Sound::playTrack(BACKGROUND_TRACK track) {
    Audio::shared().setMusicVolume(1);
    Audio::shared().playMusic(resourceName(TRACK_KEYS[track]));
    states().setIsPlayingMusics(true);
    states().setCurBackgroundMusic(track);
}

// Clears the playing flag but keeps the noted track, which resumeSoundBackground needs.
void Sound::pauseSoundBackground() {
    Audio::shared().pauseMusic();
    states().setIsPlayingMusics(false);
}

void Sound::resumeSoundBackground() {
    // The state holds a plain number, so it is checked before it serves as an index into the
    // table. Values 0 to 2 start a track; any other leaves the music and the state as they were.
    const int track = states().getCurBackgroundMusic();
    if (track >= 0 && track < std::ssize(TRACK_KEYS))
        playTrack(static_cast<BACKGROUND_TRACK>(track));
}

void Sound::stopSoundBackground() {
    Audio::shared().stopMusic();
}

} // namespace kelvora
