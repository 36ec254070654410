/*
 * Decodes the sounds of the mapping and measures their samples. SetUp opens the mixer on a silent
 * device and sorts the "music_" keys into tracks, which are .ogg files, and effects, which are the
 * rest. The tests decode a key to its left channel and hand it to the free functions, which work
 * out peak, level and pitch.
 */
#include "engine/base/Handle.h"
#include "engine/files/Files.h"
#include "tests/package/Mapping.h"
#include "tests/support/EngineTest.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <span>

namespace kelvora {
namespace {

using testing::AllOf;
using testing::Gt;
using testing::Lt;
using Samples = std::span<const float>;

constexpr int RATE = 44100;
// 4410 samples, a tenth of a second.
constexpr size_t MOMENT = RATE / 10;
constexpr size_t TRACK_COUNT = 3, EFFECT_COUNT = 17;

// The larger swing to either side: samples from -0.6 to 0.4 give 0.6. There must be at least one
// sample.
float peakOf(Samples samples) {
    const auto [low, high] = std::ranges::minmax(samples);
    return std::max(-low, high);
}

double decibelsOf(Samples samples) {
    // The start value 0.0 makes the sum a double; a float would lose precision over millions of
    // samples.
    const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    // Decibels of the mean square, so a steady 0.1 gives -20 and silence gives minus infinity.
    return 10 * std::log10(energy / static_cast<double>(samples.size()));
}

std::vector<double> momentsOf(Samples samples) {
    std::vector<double> levels;
    // Windows overlap by half: 8820 samples give three, from 0, 2205 and 4410. Fewer samples than
    // one window give an empty list.
    for (size_t start = 0; start + MOMENT <= samples.size(); start += MOMENT / 2)
        levels.push_back(decibelsOf(samples.subspan(start, MOMENT)));
    return levels;
}

/// The mean of the piano's notes, each weighted by how strongly it sounds, as a MIDI number.
double pitchOf(Samples samples) {
    double weighted = 0, total = 0;
    for (int note = 48; note <= 108; ++note) {
        // The angle that a note advances per sample. Note 69 is 440 Hz, and twelve notes double
        // the frequency.
        const double step = 2 * std::numbers::pi * 440 * std::exp2((note - 69) / 12.0) / RATE;
        std::complex<double> sum;
        for (size_t i = 0; i < samples.size(); ++i)
            sum += std::polar(1.0, step * static_cast<double>(i)) * double{samples[i]};
        // std::norm is the squared magnitude, so a note twice as strong weighs four times as much.
        weighted += note * std::norm(sum);
        total += std::norm(sum);
    }
    return weighted / total;
}

/// Decodes with the mixer that plays the game's sounds, on a device that makes none.
class Sounds : public EngineTest {
protected:
    void SetUp() override {
        // Has to come before the device is opened, which is when the driver is chosen.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // With no changes to the format allowed, chunks arrive as stereo floats at RATE, and
        // decode() counts on that.
        ASSERT_EQ(Mix_OpenAudioDevice(RATE, AUDIO_F32SYS, 2, 1024, nullptr, 0), 0)
            << Mix_GetError();
        for (const auto& [key, file] : mapping)
            if (key.starts_with("music_"))
                (file.ends_with(".ogg") ? tracks : effects).push_back(key);
    }

    ~Sounds() override { Mix_CloseAudio(); }

    /// The left channel.
    std::vector<float> decode(const std::string& key) {
        const Handle<Mix_Chunk, Mix_FreeChunk> chunk(
            Mix_LoadWAV(files::resolve(mapping.at(key)).c_str()));
        if (!chunk || chunk->alen == 0)
            throw std::runtime_error(key + " does not decode: " + Mix_GetError());
        // The length is in bytes, eight for each stereo pair: 352800 bytes make 44100 samples.
        std::vector<float> left(chunk->alen / sizeof(float) / 2);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = reinterpret_cast<const float*>(chunk->abuf)[2 * i];
        return left;
    }

    const StringMap<std::string> mapping = readMapping();
    std::vector<std::string> tracks, effects;
};

TEST_F(Sounds, TracksAreLongAndLoopWithoutAGapOrAClick) {
    ASSERT_EQ(tracks.size(), TRACK_COUNT);
    for (const std::string& key : tracks) {
        SCOPED_TRACE(key);
        const std::vector<float> track = decode(key);
        ASSERT_GE(track.size(), 45u * RATE);
        EXPECT_LT(peakOf(track), 0.8);
        const double level = decibelsOf(track);
        EXPECT_NEAR(level, -23, 2);
        EXPECT_GT(decibelsOf(Samples(track).last(MOMENT)), level - 12) << "dies away at the end";
        // The first 88 samples, about two milliseconds.
        EXPECT_GT(decibelsOf(Samples(track).first(MOMENT / 50)), level - 20) << "starts in silence";
        // In a loop these two samples are neighbours, and a jump between them would click.
        EXPECT_NEAR(track.back(), track.front(), 0.02);
    }
}

TEST_F(Sounds, EffectsAreShortEvenAndUnclipped) {
    ASSERT_EQ(effects.size(), EFFECT_COUNT);
    for (const std::string& key : effects) {
        SCOPED_TRACE(key);
        const std::vector<float> effect = decode(key);
        // The lower bound also gives momentsOf() at least one window, without which the maximum
        // below would be undefined.
        ASSERT_THAT(effect.size(), AllOf(Gt(MOMENT), Lt(3u * RATE)));
        EXPECT_LT(peakOf(effect), 0.8);
        EXPECT_LT(peakOf(Samples(effect).last(32)), 0.001) << "is cut off";
        // Sixteen of these may sound together, so they are judged by their sum: one alone must
        // peak between 0.00625 and 0.0625. That is too quiet for the level asked of the others.
        if (key == "music_jew_down")
            EXPECT_THAT(16 * peakOf(effect), AllOf(Gt(0.1), Lt(1))) << "two rows land at once";
        else
            EXPECT_NEAR(std::ranges::max(momentsOf(effect)), -19, 6);
    }
}

TEST_F(Sounds, TheChainRisesInPitch) {
    double previous = 0;
    for (const char step : std::string_view("12345")) {
        const double pitch = pitchOf(decode(std::string("music_press_time") + step + "_disapp"));
        // More than a semitone above the step before.
        EXPECT_GT(pitch, previous + 1) << "step " << step;
        previous = pitch;
    }
}

} // namespace
} // namespace kelvora
