#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/Audio.hpp"
#include "engine/platform/Application.hpp"
#include "support/RunMain.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

struct Start {
    std::string err;   // all that reached stderr
    int warnings = 0;  // "No sound device" warnings heard by the console
    bool hadDevice = false;
};

// Starts an engine that asks for the sound device, plays a few frames with the log on or off (the debug
// or the release model, chosen before the first frame as the game does) until the device search has
// ended, with stderr caught.
Start StartAskingForADevice(bool logOn) {
    TempDir data;
    Start out;
    char name[] = "/tmp/farm-audio-XXXXXX";
    const int fd = ::mkstemp(name);
    ::unlink(name);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    Log::SetEcho(true);
    const int sub = Log::Subscribe([&](LogLevel l, const std::string& m) {
        if (l == LogLevel::Warning && m.find("No sound device") != std::string::npos) ++out.warnings;
    });
    {
        EngineOptions eo;
        eo.dataDir = data.path();
        eo.renderer = RendererKind::None;
        eo.audio = AudioKind::Device;
        Engine e(eo);
        Boot(e);
        Log::SetEnabled(logOn);
        e.Step(1.f / 60);
        // The device is looked for once the first frame is shown; the frame after takes the answer.
        AudioModule::Current()->WaitUntilOpened();
        e.Step(1.f / 60);
        e.Step(1.f / 60);
        out.hadDevice = AudioModule::Current()->backend() == AudioModule::Backend::Device;
        Log::SetEnabled(true);
        Shutdown(e);
    }
    Log::Unsubscribe(sub);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    Log::SetEcho(false);
    out.err = ReadFromStart(fd);
    ::close(fd);
    return out;
}

}  // namespace

// Without a sound card the game starts silently: nothing from ALSA or OpenAL on the terminal, and the
// fallback is one warning in the debug model and nothing at all in the release model.
TEST(SilentStart, NoSoundCardIsOneWarningInDebugAndSilenceInRelease) {
    const Start debug = StartAskingForADevice(true);
    if (debug.hadDevice) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(debug.err.find("ALSA lib"), std::string::npos) << debug.err;
    EXPECT_EQ(debug.err.find("AL lib"), std::string::npos) << debug.err;
    EXPECT_EQ(debug.warnings, 1);
    EXPECT_EQ(debug.err, "warning: No sound device: the game plays silently\n");

    const Start release = StartAskingForADevice(false);
    EXPECT_EQ(release.err, "");
    EXPECT_EQ(release.warnings, 0);
}

}  // namespace engine
