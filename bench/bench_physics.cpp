#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Physics.hpp"
#include "engine/platform/Application.hpp"

namespace {

using namespace engine;

// 500 dynamic boxes and circles in five piles on a ground, and 20 hanging chains of 30 hinged links.
void BuildScene(Scene& scene) {
    BuildBatch batch;
    auto& ground = GameObject::Create("Ground", &scene);
    BuildGroundFromPath(ground, {{-60, 0}, {60, 0}});
    for (int pile = 0; pile < 5; ++pile) {
        const float x0 = -40.f + pile * 12.f;
        for (int i = 0; i < 100; ++i) {
            auto& g = GameObject::Create("Piece", &scene);
            g.transform().SetPosition(
                Vec2{x0 + (i % 10) * 0.55f + (i / 10 % 2) * 0.2f, 0.3f + (i / 10) * 0.55f});
            g.AddComponent<Rigidbody2D>();
            if (i % 2)
                g.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
            else
                g.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        }
    }
    for (int chain = 0; chain < 20; ++chain) {
        Rigidbody2D* prev = nullptr;
        const float x0 = -50.f + chain * 5.f;
        for (int i = 0; i < 30; ++i) {
            auto& link = GameObject::Create("chain " + std::to_string(i + 1), &scene);
            link.transform().SetPosition(Vec2{x0 + i * 0.2f, 20});
            auto& rb = link.AddComponent<Rigidbody2D>();
            if (i == 0) rb.SetBodyType(RigidbodyType2D::Kinematic);
            link.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.05f});
            if (prev) {
                auto& h = link.AddComponent<HingeJoint2D>();
                h.connectedBody = prev;
                h.anchor = {-0.1f, 0};
            }
            prev = &rb;
        }
    }
}

// Times `what` once per iteration on the bench scene after 50 settling steps; reports the median.
template <class Fn>
void RunOnScene(benchmark::State& state, Fn&& what) {
    const auto data = std::filesystem::temp_directory_path() / "farm-bench-physics";
    EngineOptions opt;
    opt.dataDir = data;
    Engine engine(opt);
    Boot(engine);
    SceneManager::RegisterScene("PhysicsBench", BuildScene);
    SceneManager::LoadScene("PhysicsBench");
    PhysicsWorld& world = SceneManager::activeScene()->Ext<PhysicsWorld>();
    for (int i = 0; i < 50; ++i)  // let the piles land and the chains start swinging
        world.Step(Time::fixedDeltaTime());

    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        what(world);
        const auto t1 = std::chrono::steady_clock::now();
        const double sec = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(sec);
        ms.push_back(sec * 1e3);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["bodies"] = 500 + 20 * 30;
    Shutdown(engine);
    std::filesystem::remove_all(data);
}

// A whole physics step: teleports and rebuild checks, the Box2D step, transforms, contact callbacks.
void BM_PhysicsStep(benchmark::State& state) {
    RunOnScene(state, [](PhysicsWorld& w) { w.Step(Time::fixedDeltaTime()); });
}

// The wrapper's own share before each step: transform and rebuild checks over every component.
void BM_PhysicsFlush(benchmark::State& state) {
    RunOnScene(state, [](PhysicsWorld& w) { w.Flush(); });
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsFlush)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
