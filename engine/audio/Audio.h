#pragma once

#include <memory>
#include <string>

namespace kelvora {

/// Plays sound files of the package. This base class is the silent one, for a machine without a
/// sound device; the host installs a real one.
class Audio {
public:
    /// Names one playing of an effect; 0 names none.
    using EffectId = unsigned;

    static Audio& shared();
    /// Null brings the silent one back.
    static void install(std::unique_ptr<Audio> audio);

    virtual ~Audio() = default;

    /// Preloading a file again costs nothing.
    virtual void preloadEffect(const std::string& /*file*/) {}
    virtual EffectId playEffect(const std::string& /*file*/) { return 0; }
    /// Does nothing when that playing has ended.
    virtual void stopEffect(EffectId) {}
    virtual void stopAllEffects() {}
    virtual void resumeAllEffects() {}

    virtual void preloadMusic(const std::string& /*file*/) {}
    /// Loops the track from its beginning, in place of the one before.
    virtual void playMusic(const std::string& /*file*/) {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    /// Also releases the track's data.
    virtual void stopMusic() {}
    /// From 0 to 1.
    virtual void setMusicVolume(float) {}
};

} // namespace kelvora
