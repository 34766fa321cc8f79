/*
 * Surrounds a test with a headless engine and turns unexpected logged errors into gtest failures.
 * The constructor subscribes to the log, prepares the data folder, boots the engine and loads a
 * scene; the destructor undoes this and resets the global log, time and network settings that the
 * next test would otherwise inherit.
 */
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "content/Register.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Network.hpp"

namespace engine {

namespace {

// Every test program starts offline: a test that runs the game by its command line, or talks to the
// network without a test world, reaches no host. A test world opens the network only when asked.
struct Offline : ::testing::Environment {
    void SetUp() override { Network::SetForceOffline(true); }
};
// Registered during static initialisation, so it is in place before the tests run; gtest owns and
// deletes the object.
[[maybe_unused]] ::testing::Environment* const g_offline = ::testing::AddGlobalTestEnvironment(new Offline);

std::filesystem::path MakeTemp() {
    // The process id separates test programs running at once and the counter separates calls
    // within one: process 123 gets farm-test-123-0, then farm-test-123-1. Leftovers under a reused
    // id are removed first.
    static std::atomic<int> counter{0};
    auto p = std::filesystem::temp_directory_path() /
             ("farm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
}  // namespace

TempDir::TempDir() : path_(MakeTemp()) {}
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options opt) : opt_(std::move(opt)) {
    Log::SetEnabled(true);
    Log::SetEcho(false);
    // Subscribed before the engine exists, so errors during startup count too.
    logSub_ = Log::Subscribe([this](LogLevel level, const std::string& msg) {
        if (level == LogLevel::Warning) warnings_.push_back(msg);
        if (level != LogLevel::Error) return;
        // Recorded even when expected, so SawError finds it. The match is by substring, and
        // ExpectError must come before the error is logged.
        errors_.push_back(msg);
        for (auto& e : expected_)
            if (msg.find(e) != std::string::npos) return;
        ADD_FAILURE() << "unexpected error logged: " << msg;
    });
    if (opt_.dataDir.empty()) {
        dataDir_ = MakeTemp();
        ownDataDir_ = true;
    } else {
        dataDir_ = opt_.dataDir;
    }
    EngineOptions eo;
    eo.dataDir = dataDir_;
    eo.renderer = RendererKind::None;
    eo.audio = opt_.audio;
    Network::SetForceOffline(!opt_.online);
    engine_ = std::make_unique<Engine>(eo);
    Boot(*engine_);
    if (opt_.registerContent) RegisterContent();
    if (!SceneManager::HasScene("Test")) SceneManager::RegisterScene("Test", [](Scene&) {});
    SceneManager::LoadScene("Test");
}

TestWorld::~TestWorld() {
    // Shutdown needs the live engine, and the log subscription outlasts both so that errors in
    // teardown are still caught. It must end before the members it writes to are destroyed.
    Shutdown(*engine_);
    engine_.reset();
    Log::Unsubscribe(logSub_);
    Log::SetEnabled(true);
    Time::SetTimeScale(1);
    Network::SetForceOffline(true);
    if (ownDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

Scene& TestWorld::scene() {
    return *SceneManager::activeScene();
}

void TestWorld::Step() {
    engine_->Step(opt_.frame);
}
void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}
void TestWorld::StepSeconds(float seconds) {
    // The small slack avoids an extra frame from rounding: if 30 frames of 1/60 s sum to a hair
    // under 0.5, no 31st is run.
    double end = Time::unscaledTime() + seconds - 1e-6;
    while (Time::unscaledTime() < end)
        Step();
}

bool TestWorld::SawWarning(const std::string& text) const {
    for (auto& w : warnings_)
        if (w.find(text) != std::string::npos) return true;
    return false;
}
bool TestWorld::SawError(const std::string& text) const {
    for (auto& w : errors_)
        if (w.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
