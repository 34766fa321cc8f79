#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <future>
#include <vector>

#include "engine/Audio.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

// A pretend sound card for a game asking for the sound device: a loopback device (nothing reaches a
// speaker, and nothing renders it, so its sources stand where they were put), handed over once the test
// releases it, or no device at all.
class PretendCard {
public:
    explicit PretendCard(bool present) : present_(present) {
        AudioModule::SetDeviceOpener([this] { return Open(); });
    }
    ~PretendCard() {
        Release();
        AudioModule::SetDeviceOpener(nullptr);
    }
    void Release() {
        if (!released_) release_.set_value();
        released_ = true;
    }

private:
    AudioModule::OpenedDevice Open() {
        waitFor_.wait();
        if (!present_) return {};
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (!open) return {};
        ALCdevice* dev = open(nullptr);
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_SHORT_SOFT,
                                ALC_FREQUENCY,
                                44100,
                                0};
        ALCcontext* ctx = dev ? alcCreateContext(dev, attrs) : nullptr;
        if (!ctx) {
            if (dev) alcCloseDevice(dev);
            return {};
        }
        return {dev, ctx};
    }

    bool present_;
    std::promise<void> release_;
    std::shared_future<void> waitFor_ = release_.get_future().share();
    bool released_ = false;
};

// A 0.5 s tone at "Audios/tone" in a temporary resource root.
std::shared_ptr<AudioClip> ToneIn(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Audios");
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open((root / "Audios" / "tone.wav").c_str(), SFM_WRITE, &info);
    if (!f) return nullptr;
    std::vector<float> data(22050);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = 0.5f * std::sin(2.f * 3.14159265f * 440.f * static_cast<float>(i) / 44100.f);
    sf_writef_float(f, data.data(), static_cast<sf_count_t>(data.size()));
    sf_close(f);
    if (!Resources::Mount(root)) return nullptr;
    return AudioClip::Load("Audios/tone");
}

struct DeviceStart : ::testing::Test {
    void Start(bool cardPresent) {
        card = std::make_unique<PretendCard>(cardPresent);
        TestWorld::Options opt;
        opt.audio = AudioKind::Device;
        world = std::make_unique<TestWorld>(opt);
        clip = ToneIn(assets.path());
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        clip.reset();
        world.reset();
        card.reset();
    }
    AudioModule& module() { return *AudioModule::Current(); }
    AudioSource& Speaker(const char* name, bool loop) {
        auto& s = world->Create(name).AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // The card answers; the frame after takes its answer.
    void CardAnswers() {
        card->Release();
        module().WaitUntilOpened();
        world->Step();
    }
    int NoDeviceWarnings() const {
        int n = 0;
        for (const auto& w : world->warnings())
            n += w == "No sound device: the game plays silently";
        return n;
    }

    TempDir assets;
    std::unique_ptr<PretendCard> card;
    std::unique_ptr<TestWorld> world;
    std::shared_ptr<AudioClip> clip;
};

// Sounds played in the first frames, before the card has answered, keep their time on the clock and go
// on in the device from the same place: playing, paused or stopped.
TEST_F(DeviceStart, SoundsPlayedBeforeTheDeviceIsOpenGoOnInItFromWhereTheyStand) {
    Start(true);
    world->Step();  // the first frame is shown: the card is asked
    EXPECT_TRUE(module().opening());
    EXPECT_EQ(module().backend(), AudioModule::Backend::Clock);

    AudioSource& playing = Speaker("Playing", true);
    AudioSource& paused = Speaker("Paused", false);
    AudioSource& stopped = Speaker("Stopped", false);
    playing.Play();
    paused.Play();
    stopped.Play();
    world->Step(6);
    paused.Pause();
    stopped.Stop();
    world->Step(12);
    const float playingAt = playing.time();
    const float pausedAt = paused.time();
    EXPECT_NEAR(playingAt, 18 / 60.f, 1e-3f);
    EXPECT_NEAR(pausedAt, 6 / 60.f, 1e-3f);

    CardAnswers();
    ASSERT_EQ(module().backend(), AudioModule::Backend::Device);
    EXPECT_FALSE(module().opening());
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_NEAR(playing.time(), playingAt, 1e-3f) << "goes on where the clock stood";
    EXPECT_FALSE(paused.isPlaying());
    EXPECT_NEAR(paused.time(), pausedAt, 1e-3f);
    EXPECT_FALSE(stopped.isPlaying());
    paused.UnPause();
    EXPECT_TRUE(paused.isPlaying());
    stopped.Play();
    EXPECT_TRUE(stopped.isPlaying());
    EXPECT_EQ(NoDeviceWarnings(), 0);
}

// A card that is not there after all: the game plays silently from then on, the sounds already
// playing go on, and it is said once.
TEST_F(DeviceStart, NoCardFallsBackToSilenceWithOneWarning) {
    Start(false);
    world->Step();
    AudioSource& playing = Speaker("Playing", true);
    playing.Play();
    world->Step(9);
    const float before = playing.time();

    CardAnswers();
    EXPECT_EQ(module().backend(), AudioModule::Backend::Loopback);
    EXPECT_FALSE(module().opening());
    world->Step(6);
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_NEAR(playing.time(), before + 7 / 60.f, 2e-3f) << "the silent mixer takes it on from there";
    world->Step(60);
    EXPECT_EQ(NoDeviceWarnings(), 1);
}

}  // namespace
}  // namespace engine
