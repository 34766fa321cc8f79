/*
 * Checks sound playback and clip loading with tone files written on the spot, so the expected
 * lengths, rates and sample values follow from arithmetic. The fixture picks a backend, builds a
 * world on it, mounts a temporary folder and loads one clip from there. The parameterised tests
 * play that clip, step the world and compare the source's state with the time stepped. They run on
 * both backends, so a test branches on the parameter where the two differ. The clip tests at the
 * end build their own world and cover lookup, the cache and failed loads.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/audio/detail/AudioVoice.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

// Writes a sine tone with libsndfile; `format` is a libsndfile major|minor format.
void WriteTone(const std::filesystem::path& file, float seconds, int rate, int channels, int format) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // Rounding sets the frame count: 0.5 s at 44100 gives 22050 frames, and 0.75 s at 22050 gives
    // 16537.5, written as 16538.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> data(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[i * channels + c] = 0.5f * std::sin(2.f * 3.14159265f * 440.f * i / rate);
    // The count passed is in frames, not floats: a stereo file of 16538 frames takes 33076 floats
    // from the buffer.
    sf_writef_float(f, data.data(), static_cast<sf_count_t>(frames));
    sf_close(f);
}

enum class Backend { Loopback, Clock };

// A headless world whose resource root is a temp folder holding "Audios/tone.wav" (0.5 s, mono).
class AudioTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The switch is set before the world is built and cleared right after, so it decides this
        // world's backend and does not carry over to worlds made later.
        AudioModule::ForceClock(GetParam() == Backend::Clock);
        std::filesystem::create_directories(assets.path() / "Audios");
        WriteTone(assets.path() / "Audios" / "tone.wav", 0.5f, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        world = std::make_unique<TestWorld>();
        AudioModule::ForceClock(false);
        // Mounting has to come before the load, because the clip is asked for by a path relative
        // to the resource root, without its extension.
        ASSERT_TRUE(Resources::Mount(assets.path()));
        clip = AudioClip::Load("Audios/tone");
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        clip.reset();
        world.reset();
    }
    AudioModule& module() { return *world->engine().FindModule<AudioModule>(); }
    // The source is returned unstarted, so a test can still change it before calling Play. The
    // world owns the object, and the reference is good only until that object is destroyed.
    AudioSource& MakeSource(float pitch = 1, bool loop = false) {
        auto& src = world->Create("Speaker").AddComponent<AudioSource>();
        src.clip = clip;
        src.loop = loop;
        src.SetPitch(pitch);
        return src;
    }

    // Declared first and therefore destroyed last: the folder outlives the world and the clip that
    // use it.
    TempDir assets;
    std::unique_ptr<TestWorld> world;
    std::shared_ptr<AudioClip> clip;
};

TEST_P(AudioTest, RunsOnTheBackendAsked) {
    EXPECT_EQ(module().backend(),
              GetParam() == Backend::Clock ? AudioModule::Backend::Clock : AudioModule::Backend::Loopback);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 44100);
}

TEST_P(AudioTest, ASoundIsDecodedWhenADeviceFirstPlaysIt) {
    // Loaded, a clip knows its length from the file but holds no samples yet; the mixer decodes it on
    // its first play, the silent clock never does.
    ASSERT_TRUE(clip->data);
    EXPECT_TRUE(clip->data->samples.empty());
    // 0.5 s at 44100 Hz; the count is already known while the sample list is empty.
    EXPECT_EQ(clip->frames(), 22050);
    auto& src = MakeSource();
    src.Play();
    world->Step();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    if (GetParam() == Backend::Clock) {
        EXPECT_TRUE(clip->data->samples.empty());
        return;
    }
    const auto& samples = clip->data->samples;
    ASSERT_EQ(samples.size(), 22050u);
    // Dividing by 32767 brings the 16-bit samples back to the range of the sine. One cycle lasts
    // about 100 samples (44100 / 440), so index 25 sits near the first peak, where a wrong scale
    // shows most; 0 and 22049 are the two ends.
    for (std::size_t i : {0u, 25u, 1000u, 22049u})
        EXPECT_NEAR(samples[i] / 32767.f, 0.5f * std::sin(2.f * 3.14159265f * 440.f * i / 44100), 2e-3f) << i;
    // A second source playing the clip shares the decoded samples.
    const auto* first = samples.data();
    auto& other = MakeSource();
    other.Play();
    world->Step();
    // An equal address shows that the second play neither decoded again nor replaced the buffer.
    EXPECT_EQ(clip->data->samples.data(), first);
}

TEST_P(AudioTest, LoopingSourceKeepsPlayingPastItsLength) {
    auto& src = MakeSource(1, true);
    src.Play();
    // 1.6 s is three whole passes of the clip and 0.1 s of a fourth, so the time must have wrapped
    // to stay under 0.5.
    world->StepSeconds(1.6f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_GE(src.time(), 0.f);
    EXPECT_LT(src.time(), 0.5f);
    src.loop = false;
    // 0.6 s is longer than the whole clip, so the pass under way ends wherever it stood.
    world->StepSeconds(0.6f);
    EXPECT_FALSE(src.isPlaying()) << "turning loop off lets the clip run out";
}

TEST_P(AudioTest, OneShotPlaysForLengthOverPitch) {
    struct Case {
        float pitch;
        float endsAfter;
    };
    for (Case c : {Case{1, 0.5f}, Case{2, 0.25f}, Case{0.5f, 1.f}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        auto& src = MakeSource(c.pitch);
        src.Play();
        // Each case is probed 0.05 s before and 0.05 s after its expected end. The source's time
        // counts seconds of the clip, not of the world: at pitch 2, 0.2 s of stepping reads as
        // 0.4.
        world->StepSeconds(c.endsAfter - 0.05f);
        EXPECT_TRUE(src.isPlaying());
        EXPECT_NEAR(src.time(), (c.endsAfter - 0.05f) * c.pitch, 0.02f);
        world->StepSeconds(0.1f);
        EXPECT_FALSE(src.isPlaying());
        Destroy(src.gameObject(), 0);
    }
}

TEST_P(AudioTest, VolumeAndPitchAreClamped) {
    auto& src = MakeSource();
    src.SetVolume(3.f);
    EXPECT_EQ(src.volume(), 1.f);
    src.SetVolume(-0.5f);
    EXPECT_EQ(src.volume(), 0.f);
    src.SetVolume(0.25f);
    EXPECT_EQ(src.volume(), 0.25f);
    // Only the sign is pinned down, not the value chosen in place of zero; at pitch zero, length
    // over pitch would have no finite result.
    src.SetPitch(0);
    EXPECT_GT(src.pitch(), 0.f);
}

TEST_P(AudioTest, PauseKeepsPositionAndStopRewinds) {
    auto& src = MakeSource();
    src.Play();
    world->StepSeconds(0.2f);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    const float at = src.time();
    // The paused second is twice the clip's length, so if it counted, the source could not still
    // be playing after UnPause.
    world->StepSeconds(1.f);
    EXPECT_NEAR(src.time(), at, 1e-3f);
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    world->StepSeconds(0.2f);
    EXPECT_TRUE(src.isPlaying()) << "0.4 s of a 0.5 s clip";
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.time(), 0.f);
    src.Play();
    // Had the source gone on from its old 0.4 s, it would have run out 0.1 s into this stretch.
    world->StepSeconds(0.4f);
    EXPECT_TRUE(src.isPlaying()) << "Play after Stop starts from the beginning";
}

TEST_P(AudioTest, GamePauseHoldsPlayingSoundsButNotNewOnes) {
    auto& music = MakeSource(1, true);
    music.Play();
    world->StepSeconds(0.1f);
    Time::SetTimeScale(0);
    // One frame at scale zero lets the pause take hold before the position is read.
    world->Step();
    const float held = music.time();
    auto& click = MakeSource();
    click.Play();
    // Stepping still moves real time while the scale is zero, which is how the 0.5 s click can end
    // here.
    world->StepSeconds(0.6f);
    EXPECT_TRUE(music.isPlaying()) << "a held sound still counts as playing";
    EXPECT_NEAR(music.time(), held, 1e-3f);
    EXPECT_FALSE(click.isPlaying()) << "a sound started during the pause plays out";
    Time::SetTimeScale(1);
    world->StepSeconds(0.1f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), held + 0.1f, 0.02f);
}

TEST_P(AudioTest, DisablingStopsTheSource) {
    auto& src = MakeSource(1, true);
    src.Play();
    world->Step();
    // No step follows, so the call itself has to stop the source.
    src.SetEnabled(false);
    EXPECT_FALSE(src.isPlaying());
}

TEST_P(AudioTest, ClipAtPointGoesAwayAfterItsLength) {
    AudioSource::PlayClipAtPoint(clip, Vec3(1, 2, 0));
    world->Step();
    // The helper makes its own object, so the test finds it by name. It must exist after one frame
    // and be gone once the 0.5 s clip has run out.
    GameObject* obj = world->scene().Find("One shot audio");
    ASSERT_NE(obj, nullptr);
    ASSERT_NE(obj->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(obj->GetComponent<AudioSource>()->isPlaying());
    world->StepSeconds(0.6f);
    EXPECT_EQ(world->scene().Find("One shot audio"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, ::testing::Values(Backend::Loopback, Backend::Clock),
                         [](const auto& info) {
                             // The returned word becomes the suffix of the test name and has to be
                             // unique within the suite.
                             return info.param == Backend::Clock ? "Clock" : "Loopback";
                         });

TEST(AudioClipTest, FindsOggOrWavAndWarnsWhenMissing) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Audios");
    WriteTone(assets.path() / "Audios" / "moo.ogg", 0.75f, 22050, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    TestWorld world;
    ASSERT_TRUE(Resources::Mount(assets.path()));

    auto moo = AudioClip::Load("Audios/moo");
    ASSERT_NE(moo, nullptr);
    // The tolerance is wider than for the WAV tone, whose length is checked to 1e-4.
    EXPECT_NEAR(moo->length(), 0.75f, 0.01f);
    EXPECT_EQ(moo->channels(), 2);
    EXPECT_EQ(moo->sampleRate(), 22050);
    EXPECT_EQ(AudioClip::Load("Audios/moo"), moo) << "decoded once, then shared from the cache";

    EXPECT_EQ(AudioClip::Load("Audios/baa"), nullptr);
    EXPECT_TRUE(world.SawWarning("Audios/baa"));
}

TEST(AudioClipTest, DamagedFileGivesNullAndAWarning) {
    TestWorld world;
    // The bytes open like a WAV header but hold no valid file. The second argument is the name the
    // warning has to show.
    EXPECT_EQ(AudioClip::Decode("RIFF....WAVEnot really", "broken.wav"), nullptr);
    EXPECT_TRUE(world.SawWarning("broken.wav"));
    EXPECT_EQ(AudioClip::LoadFile(world.dataDir() / "nothing.wav"), nullptr);
    EXPECT_TRUE(world.SawWarning("nothing.wav"));
}

}  // namespace
}  // namespace engine
