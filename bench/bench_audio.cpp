/*
 * Measures how the cost of an engine frame grows with the number of playing sounds. It writes a
 * short tone to a temporary folder, boots an engine on that folder, and lets 0, 8 or 32 sources
 * share the one loaded clip. Only the steps after that setup are timed.
 */
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/Core.hpp"
#include "engine/platform/Application.hpp"

namespace {

// One 1/60 s frame of the silent loopback mixer with N looping sources playing.
void BM_LoopbackFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, so the cleanup of one cannot delete the tone of
    // another.
    const fs::path dir = fs::temp_directory_path() / ("farm-bench-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((dir / "tone.wav").c_str(), SFM_WRITE, &info);
        std::vector<float> data(44100);
        // 44100 samples make one second, and 0.0627 rad a sample gives about 440 Hz.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = 0.5f * std::sin(0.0627f * static_cast<float>(i));
        sf_writef_float(f, data.data(), static_cast<sf_count_t>(data.size()));
        sf_close(f);
    }
    {
        engine::EngineOptions opt;
        opt.assetsDir = dir;
        opt.dataDir = dir;
        engine::Engine e(opt);
        engine::Boot(e);
        auto clip = engine::AudioClip::LoadFile(dir / "tone.wav");
        engine::SceneManager::RegisterScene("Bench", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bench");
        e.Step(1.f / 60.f);
        for (int i = 0; i < state.range(0); ++i) {
            auto& src = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
            src.clip = clip;
            src.loop = true;
            // Pitches run from 0.5 to 1.45 and repeat after 20 sources, so with 32 sources the
            // first 12 pitches occur twice.
            src.SetPitch(0.5f + 0.05f * static_cast<float>(i % 20));
            src.Play();
        }
        for (auto _ : state)
            e.Step(1.f / 60.f);
        engine::Shutdown(e);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LoopbackFrame)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
