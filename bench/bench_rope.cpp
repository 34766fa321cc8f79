/*
 * Measures the logic cost of a frame with four hanging link ropes, one of them kept in motion by a
 * child hanging on it, with no renderer. BuildRopeFrame makes the ropes and the child; the
 * benchmark then attaches the child by hand, lets the scene settle, holds a key down and times
 * single steps. The order matters: the attachment needs the built links, and the settling must be
 * over before timing starts.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/scenery/RopeScenes.hpp"
#include "engine/Core.hpp"
#include "engine/Physics.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Input.hpp"
#include "scenery/rope/ChainRopeBuilder.hpp"
#include "scenery/rope/PlayerControl.hpp"
#include "scenery/rope/RopeControl.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// Four ropes of 30 breakable, line-drawn links hanging from pins, the child hanging on the first and
// swinging it.
void BuildRopeFrame(Scene& s) {
    // Static, so the builders outlive this call; the benchmark loads the scene anew on every run,
    // and each builder is therefore reset below before use.
    static ChainRopeBuilder builders[4];
    GameObject* chain = Templates::Instantiate(kBreakableRopeLinkTemplate, &s);
    chain->SetActive(false);
    auto material = std::make_shared<Material>();
    material->mainTextureScale = {30, 1};
    for (int i = 0; i < 4; ++i) {
        ChainRopeBuilder& b = builders[i];
        b = ChainRopeBuilder{};
        b.InitLinkPool(*chain, 30);
        auto& a = GameObject::Create("Pin", &s);
        // The pins stand at x = -6, -2, 2 and 6, kinematic so that the weight of the ropes does
        // not pull them down.
        a.transform().SetPosition(Vec3{-6.f + 4 * i, 6, 0});
        a.AddComponent<Rigidbody2D>().SetKinematic(true);
        a.AddComponent<DistanceJoint2D>();
        auto& end = GameObject::Create("End", &s);
        end.transform().SetPosition(Vec3{-6.f + 4 * i, 6 - 12.3f, 0});  // 29 steps of 0.42
        auto& holder = GameObject::Create("Chains Holder", &s);
        RopeOptions o;
        o.connectToB = false;
        o.useLineRenderer = true;
        o.ropeMaterial = material;
        o.ropeWidth = 0.14f;
        b.BuildRope(holder, *chain, a, end, o);
    }
    BuildBatch batch;
    auto& kid = GameObject::Create("Kid", &s);
    // Same x as the first pin, so the child starts in line with that rope.
    kid.transform().SetPosition(Vec3{-6, 0, 0});
    auto& body = kid.AddComponent<Rigidbody2D>();
    body.SetFixedRotation(true);
    kid.AddComponent<BoxCollider2D>().SetSize({0.5f, 1.2f});
    kid.AddComponent<PlayerControl>();
    kid.AddComponent<RopeControl>();
}

void BM_RopeFrame_Logic(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "farm-bench-rope";
    // Clears what an interrupted run may have left, so that every run starts from empty data.
    std::filesystem::remove_all(data);
    EngineOptions opt;
    opt.renderer = RendererKind::None;
    opt.dataDir = data;
    Log::SetEcho(false);
    {
        Engine e(opt);
        Boot(e);
        RegisterRopeContent();
        SceneManager::RegisterScene("rope bench", BuildRopeFrame);
        SceneManager::LoadScene("rope bench");
        e.Step(kFrame);
        GameObject* first = GameObject::Find("Chains Holder");
        auto* kid = GameObject::Find("Kid")->GetComponent<RopeControl>();
        Collision2D c;
        // Child 15 is about halfway along the 30 links. The contact is made up and passed straight
        // to the handler, so grabbing the rope does not depend on the physics bringing the two
        // together.
        c.gameObject = &first->transform().GetChild(15)->gameObject();
        kid->OnCollisionEnter2D(c);
        // 120 frames are two seconds of game time.
        for (int i = 0; i < 120; ++i)  // past the links' second of grace, settled
            e.Step(kFrame);
        // After SkipWithError the timed loop below runs no iterations, but control still reaches
        // Shutdown and the clean-up.
        if (!kid->isHanging()) state.SkipWithError("the child is not hanging");
        // The child swings its rope the whole time, so that rope never falls asleep.
        Input::InjectKey(KeyCode::RightArrow, true);
        for (auto _ : state)
            e.Step(kFrame);
        Shutdown(e);
    }
    std::filesystem::remove_all(data);
}

BENCHMARK(BM_RopeFrame_Logic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
