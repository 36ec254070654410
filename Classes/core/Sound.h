/*
 * Gives each effect a record of its resource key and its latest playing, with a play and a stop
 * method on top, while the background tracks all go through one shared method. Creating the object
 * already preloads the sounds by their mapped names, so the resource mapping has to be loaded
 * before that.
 */
#pragma once

#include "engine/audio/Audio.h"

#include <string_view>

namespace kelvora {

/// The values of GameStates::getCurBackgroundMusic.
enum BACKGROUND_TRACK { TRACK_HOME = 0, TRACK_GAME_1 = 1, TRACK_GAME_2 = 2 };

/// Plays the game's effects and tracks. It does not look at the settings: its callers do.
class Sound {
public:
    // The Effect members below are initialised before this body runs, so their keys are set by the
    // time they are preloaded.
    Sound() { preloadAllEffect(); }

    void preloadAllEffect();
    // Reaches every effect of the shared audio engine, whichever object started it.
    void stopAllEffect();
    void resumeAllEffect();

    // A track loops, and is noted in the game state as the one that is playing.
    void playHomeBackground() { playTrack(TRACK_HOME); }
    void playGameBackground1() { playTrack(TRACK_GAME_1); }
    void playGameBackground2() { playTrack(TRACK_GAME_2); }
    void pauseSoundBackground();
    /// Starts the noted track again from its beginning.
    void resumeSoundBackground();
    /// Leaves the game state as it is.
    void stopSoundBackground();

    // Stopping an effect stops its latest playing only.
    void playSoundClick();
    void stopSoundClick() { click.stop(); }
    // The play methods take nothing and return nothing, which lets playIfSoundsOn accept a pointer
    // to any of them. A parameter added to one would shut it out there.
    void playSoundRowBomb() { rowBomb.play(); }
    void stopSoundRowBomb() { rowBomb.stop(); }
    void playSoundJewelsDown() { jewelsDown.play(); }
    void stopSoundJewelsDown() { jewelsDown.stop(); }
    void playSoundPressTime1Disapp() { pressTime1Disapp.play(); }
    void stopSoundPressTime1Disapp() { pressTime1Disapp.stop(); }
    void playSoundPressTime2Disapp() { pressTime2Disapp.play(); }
    void stopSoundPressTime2Disapp() { pressTime2Disapp.stop(); }
    void playSoundPressTime3Disapp() { pressTime3Disapp.play(); }
    void stopSoundPressTime3Disapp() { pressTime3Disapp.stop(); }
    void playSoundPressTime4Disapp() { pressTime4Disapp.play(); }
    void stopSoundPressTime4Disapp() { pressTime4Disapp.stop(); }
    void playSoundPressTime5Disapp() { pressTime5Disapp.play(); }
    void stopSoundPressTime5Disapp() { pressTime5Disapp.stop(); }
    void playSoundFireDisapp() { fireDisapp.play(); }
    void stopSoundFireDisapp() { fireDisapp.stop(); }
    void playSoundFireGenerate() { fireGenerate.play(); }
    void stopSoundFireGenerate() { fireGenerate.stop(); }
    void playSoundSpecialDisapp() { specialDisapp.play(); }
    void stopSoundSpecialDisapp() { specialDisapp.stop(); }
    void playSoundSpecialGenerate() { specialGenerate.play(); }
    void stopSoundSpecialGenerate() { specialGenerate.stop(); }
    void playSoundNewRecore() { newRecore.play(); }
    void stopSoundNewRecore() { newRecore.stop(); }
    void playSoundTimeUp() { timeUp.play(); }
    void stopSoundTimeUp() { timeUp.stop(); }
    void playSoundHurryUp() { hurryUp.play(); }
    void stopSoundHurryUp() { hurryUp.stop(); }
    void playSoundFeverTime() { feverTime.play(); }
    void stopSoundFeverTime() { feverTime.stop(); }
    void playSoundMinerFlash() { minerFlash.play(); }
    void stopSoundMinerFlash() { minerFlash.stop(); }

private:
    // Each effect remembers its own playing, so stopping one leaves the others sounding. It stays
    // an aggregate, so that the members below can be set up from a key alone.
    struct Effect {
        // A view and not a copy, so the text must outlive the object, as the literals below do.
        std::string_view key;
        // Overwritten by each play: after two quick plays, stop reaches the second and the first
        // runs on.
        Audio::EffectId latest = 0;

        void preload() const;
        void play();
        // Keeps the id, so a second stop passes the same one again.
        void stop() const;
    };

    // Used by the three track methods and by resumeSoundBackground, so that volume, playing flag
    // and noted track are set alike for all.
    void playTrack(BACKGROUND_TRACK track);

    // The keys must match the resource mapping letter for letter, odd spellings included; a key
    // that is missing there yields an empty name.
    Effect click{"music_button_click"};
    Effect rowBomb{"music_row_bomb"};
    Effect jewelsDown{"music_jew_down"};
    Effect pressTime1Disapp{"music_press_time1_disapp"};
    Effect pressTime2Disapp{"music_press_time2_disapp"};
    Effect pressTime3Disapp{"music_press_time3_disapp"};
    Effect pressTime4Disapp{"music_press_time4_disapp"};
    Effect pressTime5Disapp{"music_press_time5_disapp"};
    Effect fireDisapp{"music_disapp4"};
    Effect fireGenerate{"music_fire_gea"};
    Effect specialDisapp{"music_disapp5"};
    Effect specialGenerate{"music_spe_gea"};
    Effect newRecore{"music_new_record"};
    Effect timeUp{"music_time_up"};
    Effect hurryUp{"music_hurry_up"};
    Effect feverTime{"music_ferever_time"};
    Effect minerFlash{"music_miner_flash"};
};

} // namespace kelvora
