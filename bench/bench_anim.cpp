/*
 * Measures the cost of animation at three depths: a whole engine frame, the animation module's
 * pass alone, and particle simulation with drawing alone. Each benchmark builds its own World,
 * which boots an engine, fills a scene with tweens, animators and particle systems, and warms it
 * up before the timed loop starts. The load is set up to go on without end, so that late
 * iterations do about the same work as early ones.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Anim.hpp"
#include "engine/Core.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace engine;

namespace {

// A cheap target for animated sprites and colours: it counts or stores what it is given and draws
// nothing, so the cost of real sprites stays out of the figures.
class BenchSprite : public Component, public SpriteTarget, public ColorTarget {
public:
    int changes = 0;
    Color c = Color::White();
    bool SetSpriteByName(std::string_view) override {
        ++changes;
        return true;
    }
    void SetSprite(std::shared_ptr<Sprite>) override { ++changes; }
    Color color() const override { return c; }
    void SetColor(Color v) override { c = v; }
};

// Flips its animator's bool now and then so transitions keep happening.
class Flipper : public Component {
public:
    // Must be set before the first Update, which uses it unchecked on every fortieth frame.
    Animator* anim = nullptr;
    int frames = 0;
    void Update() override {
        if (++frames % 40 == 0) anim->SetBool("Walk", !anim->GetBool("Walk"));
    }
};

std::shared_ptr<AnimatorController> MakeController() {
    auto walk = std::make_shared<AnimationClip>("Walk");
    for (int i = 0; i < 8; ++i)
        walk->AddSpriteFrame(i * 0.1f, "walk_" + std::to_string(i));
    // The last of the eight sprite frames starts at 0.7 s, so a length of 0.8 s shows it for 0.1 s
    // like the others before the loop restarts.
    walk->length = 0.8f;
    walk->loop = true;
    walk->SetCurve(AnimatedProperty::PositionY, AnimationCurve::Polyline({{0, 0}, {0.4f, 0.1f}, {0.8f, 0}}));
    walk->AddEvent(0.4f, "Step");
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->length = 1;
    idle->loop = true;
    idle->SetCurve(AnimatedProperty::ScaleY, AnimationCurve::EaseInOut(0, 1, 1, 1.05f));
    auto ctrl = std::make_shared<AnimatorController>("Bench");
    ctrl->AddParameter("Walk", AnimatorParameterType::Bool);
    ctrl->AddState("Idle", idle);
    ctrl->AddState("Walk", walk);
    ctrl->AddTransition("Idle", "Walk").When("Walk");
    ctrl->AddTransition("Walk", "Idle").When("Walk", AnimatorConditionMode::IfNot);
    return ctrl;
}

struct World {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::vector<ParticleSystem*> systems;

    World() {
        dir = std::filesystem::temp_directory_path() / "farm-bench-anim";
        std::filesystem::create_directories(dir / "assets");
        EngineOptions opt;
        opt.assetsDir = dir / "assets";
        opt.dataDir = dir / "data";
        engine = std::make_unique<Engine>(opt);
        Boot(*engine);
        SceneManager::RegisterScene("Bench", [](Scene&) {});
        SceneManager::LoadScene("Bench");

        using S = UITweener::Style;
        for (int i = 0; i < 50; ++i) {
            auto& g = GameObject::Create("tween" + std::to_string(i));
            g.AddComponent<BenchSprite>();
            UITweener* tw = nullptr;
            switch (i % 4) {
                case 0: {
                    auto& t = g.AddComponent<TweenPosition>();
                    t.to = {1, 2, 0};
                    tw = &t;
                    break;
                }
                case 1: {
                    auto& t = g.AddComponent<TweenScale>();
                    t.to = {1.2f, 1.2f, 1};
                    tw = &t;
                    break;
                }
                case 2: {
                    auto& t = g.AddComponent<TweenRotation>();
                    t.to = 360;
                    tw = &t;
                    break;
                }
                default: {
                    auto& t = g.AddComponent<TweenAlpha>();
                    t.from = 1;
                    t.to = 0;
                    tw = &t;
                }
            }
            // Durations run from 0.5 s to 0.99 s, which keeps the tweens from all turning round on
            // the same frame. Loop and PingPong never finish, so all 50 are still running however
            // many iterations are timed.
            tw->duration = 0.5f + 0.01f * i;
            tw->style = i % 2 ? S::PingPong : S::Loop;
            tw->method = static_cast<UITweener::Method>(i % 6);
        }
        auto ctrl = MakeController();
        for (int i = 0; i < 10; ++i) {
            auto& g = GameObject::Create("animal" + std::to_string(i));
            g.AddComponent<BenchSprite>();
            auto& a = g.AddComponent<Animator>();
            a.SetController(ctrl);
            auto& f = g.AddComponent<Flipper>();
            f.anim = &a;
            f.AddHook("Step", [] {});
            // Staggers the flips: the counters start at 0, 4, 8 up to 36, so within a period of 40
            // frames the ten animators change state on different frames.
            f.frames = i * 4;
        }
        for (int i = 0; i < 5; ++i) {
            auto& ps = GameObject::Create("smoke" + std::to_string(i)).AddComponent<ParticleSystem>();
            // At 1000 particles a second, each living 1 s, a system would hold about 1000, so the
            // cap of 500 is what limits it. It is reached after about 0.5 s, well inside the 2 s
            // of warm-up below.
            ps.maxParticles = 500;
            ps.rateOverTime = 1000;
            ps.startLifetime = 1;
            ps.gravityModifier = -0.2f;
            ps.colorOverLifetime.enabled = true;
            ps.sizeOverLifetime.enabled = true;
            systems.push_back(&ps);
        }
        for (int i = 0; i < 120; ++i)
            engine->Step(1.f / 60.f);  // warm up: every system at its cap
    }
    ~World() {
        // The engine is shut down and freed by hand because members are destroyed after this body,
        // which would be too late for removing its folder. The error code keeps a failed removal
        // from throwing out of the destructor.
        Shutdown(*engine);
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A whole engine frame (every installed module included): 50 running tweens, 10 animators, 5 particle systems
// of 500 particles each.
void BM_AnimFrame(benchmark::State& state) {
    Log::SetEcho(false);
    World w;
    for (auto _ : state)
        w.engine->Step(1.f / 60.f);
    int particles = 0;
    for (auto* ps : w.systems)
        particles += ps->particleCount();
    // Shows whether the load was as intended: 2500 when all five systems are at their cap.
    state.counters["particles"] = particles;
}
// Nine repetitions are run and just their summary, such as mean, median and deviation, is printed.
BENCHMARK(BM_AnimFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The anim module's own pass: 50 tweens and 10 animators advanced by one frame.
void BM_TweensAndAnimators(benchmark::State& state) {
    Log::SetEcho(false);
    World w;
    AnimModule* anim = AnimModule::Instance();
    for (auto _ : state)
        anim->OnAnimate(1.f / 60.f, 1.f / 60.f);
}
BENCHMARK(BM_TweensAndAnimators)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The particle systems alone: simulate and build their quads.
void BM_ParticlesSimulateAndDraw(benchmark::State& state) {
    Log::SetEcho(false);
    World w;
    DrawList dl;
    for (auto _ : state) {
        // One list is reused and emptied on each pass; otherwise the quads of earlier iterations
        // would pile up.
        dl.Clear();
        for (auto* ps : w.systems) {
            ps->Simulate(1.f / 60.f);
            ps->Draw(dl);
        }
        // Makes the result count as used, so the compiler cannot drop the work that built it.
        benchmark::DoNotOptimize(dl.batches().data());
    }
}
BENCHMARK(BM_ParticlesSimulateAndDraw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
