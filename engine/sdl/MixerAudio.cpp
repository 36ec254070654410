/*
 * Plays effects and music through SDL_mixer. A sound is loaded when it is first asked for and kept
 * in a cache by file name; one that cannot be loaded stays there as null, so it is neither played
 * nor tried again while the entry lasts. Each effect that starts gets a number, kept with its
 * mixer channel, by which it can be stopped later. openMixerAudio opens the device before it makes
 * the object, and the object's destructor closes what was opened there.
 */
#include "engine/sdl/MixerAudio.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/base/StringMap.h"
#include "engine/files/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace kelvora {
namespace {

constexpr int SAMPLE_RATE = 44100;
// At 44100 samples a second this is about 23 milliseconds of sound. A smaller buffer lets effects
// start sooner but leaves less time to refill it.
constexpr int BUFFER_SAMPLES = 1024;
constexpr int CHANNELS = 32;
// Dozens of copies of one effect, started together, would clip and crowd out every other sound.
constexpr int MOST_COPIES_OF_AN_EFFECT = 4;

/// Mutes standard error, where the system's sound libraries complain at length of a missing device.
class QuietErrors {
public:
    // The real standard error lives on under a second descriptor, from which the destructor puts
    // it back.
    QuietErrors() : saved(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
    ~QuietErrors() {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved;
};

bool openDevice() {
    const QuietErrors quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // On success both the mixer and SDL's audio stay open for ~MixerAudio to close. On failure the
    // audio system started above is given back, so that starts and quits stay in balance.
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

class MixerAudio : public Audio {
public:
    // The number of channels must equal the size of the playing array, which is indexed by the
    // channel that the mixer returns.
    MixerAudio() { Mix_AllocateChannels(CHANNELS); }

    // Members are destroyed only after this body, so the caches are emptied by hand: sounds must
    // be freed while the mixer is still open.
    ~MixerAudio() override {
        tracks.clear();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadEffect(const std::string& file) override { effect(file); }

    EffectId playEffect(const std::string& file) override {
        Mix_Chunk* chunk = effect(file);
        const int channel = chunk ? Mix_PlayChannel(channelFor(chunk), chunk, 0) : -1;
        // The new number replaces the one the channel held before, so the number of an effect that
        // was cut off or followed by another no longer matches anything. Zero tells that nothing
        // was started; real numbers begin at 1.
        return channel < 0 ? 0 : playing[static_cast<std::size_t>(channel)] = ++lastId;
    }

    void stopEffect(EffectId id) override {
        const auto found = std::ranges::find(playing, id);
        // Zero also marks the channels that have not played yet, so without the first test a zero
        // would find one of them.
        if (id != 0 && found != playing.end())
            Mix_HaltChannel(static_cast<int>(found - playing.begin()));
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

    void preloadMusic(const std::string& file) override { track(file); }

    void playMusic(const std::string& file) override {
        Mix_HaltMusic();
        // The name is noted even if loading fails, so that stopMusic drops the null entry and a
        // later call tries the file again.
        currentTrack = file;
        if (Mix_Music* music = track(file))
            Mix_PlayMusic(music, -1);
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

    void stopMusic() override {
        Mix_HaltMusic();
        tracks.erase(currentTrack);
    }

    void setMusicVolume(float volume) override {
        // Half volume gives 0.5 * 128 = 64.
        Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

private:
    template <class Cache, class Load>
    static auto fetch(Cache& cache, const std::string& file, Load load) {
        // One lookup both finds the entry and makes an empty one for a new file. The resolved path
        // is a temporary that lives until the load has returned.
        const auto [entry, isNew] = cache.try_emplace(file);
        if (isNew) {
            entry->second.reset(load(files::resolve(file).c_str()));
            if (!entry->second)
                logErrorOnce("Cannot load the sound \"{}\": {}", file, Mix_GetError());
        }
        return entry->second.get();
    }

    Mix_Chunk* effect(const std::string& file) {
        // Some SDL_mixer releases define Mix_LoadWAV as a macro, which cannot be passed by name,
        // hence the lambda.
        return fetch(effects, file, [](const char* path) { return Mix_LoadWAV(path); });
    }

    Mix_Music* track(const std::string& file) { return fetch(tracks, file, Mix_LoadMUS); }

    /// That of the effect's oldest copy when there are too many, or else -1 for any free one.
    int channelFor(const Mix_Chunk* chunk) const {
        int copies = 0;
        std::size_t oldest = 0;
        for (std::size_t channel = 0; channel < playing.size(); ++channel) {
            const auto number = static_cast<int>(channel);
            if (!Mix_Playing(number) || Mix_GetChunk(number) != chunk)
                continue;
            // Numbers only grow, so the smallest is the oldest copy. With copies numbered 9, 7, 8
            // and 12 on channels 0 to 3 the result is channel 1, whose sound gives way to the new
            // one.
            if (copies++ == 0 || playing[channel] < playing[oldest])
                oldest = channel;
        }
        return copies < MOST_COPIES_OF_AN_EFFECT ? -1 : static_cast<int>(oldest);
    }

    StringMap<Handle<Mix_Chunk, Mix_FreeChunk>> effects;
    StringMap<Handle<Mix_Music, Mix_FreeMusic>> tracks;
    std::string currentTrack;
    // The number last started on each channel, kept after the sound has ended; zero where nothing
    // has played.
    std::array<EffectId, CHANNELS> playing{};
    EffectId lastId = 0;
};

} // namespace

std::unique_ptr<Audio> openMixerAudio() {
    if (openDevice())
        return std::make_unique<MixerAudio>();
    logInfo("Playing without sound: {}", SDL_GetError());
    return nullptr;
}

} // namespace kelvora
