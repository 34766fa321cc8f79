#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Physics.hpp"
#include "engine/platform/Application.hpp"

// The physics step through the engine against the same world built straight on Box2D 2.4, in one run:
// 500 dynamic boxes and circles in five piles on a ground, and 20 hanging chains of 30 hinged links.
// Both sides use the same shapes, densities, frictions, masses (1 kg a body), anchors and step settings
// (0.02 s, 8 velocity and 3 position iterations), and both collect the contacts that begin and end; the
// engine also hands them to the components that listen.

namespace {

using namespace engine;

constexpr float kFriction = 0.4f;
constexpr float kStep = 0.02f;

Vec2 PiecePos(int pile, int i) {
    const float x0 = -40.f + pile * 12.f;
    return {x0 + (i % 10) * 0.55f + (i / 10 % 2) * 0.2f, 0.3f + (i / 10) * 0.55f};
}
Vec2 LinkPos(int chain, int i) {
    return {-50.f + chain * 5.f + i * 0.2f, 20};
}

void BuildEngineScene(Scene& scene) {
    BuildBatch batch;
    auto& ground = GameObject::Create("Ground", &scene);
    BuildGroundFromPath(ground, {{-60, 0}, {60, 0}});
    for (int pile = 0; pile < 5; ++pile)
        for (int i = 0; i < 100; ++i) {
            auto& g = GameObject::Create("Piece", &scene);
            g.transform().SetPosition(PiecePos(pile, i));
            g.AddComponent<Rigidbody2D>();
            if (i % 2)
                g.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
            else
                g.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        }
    for (int chain = 0; chain < 20; ++chain) {
        Rigidbody2D* prev = nullptr;
        for (int i = 0; i < 30; ++i) {
            auto& link = GameObject::Create("chain " + std::to_string(i + 1), &scene);
            link.transform().SetPosition(LinkPos(chain, i));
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

// The contact records a wrapper collects during the step.
class Recorder : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), true}); }
    void EndContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), false}); }
    struct Event {
        b2Fixture* a;
        b2Fixture* b;
        bool begin;
    };
    std::vector<Event> events;
};

// A dynamic body of mass 1 kg whose inertia keeps its shape's proportion (what the engine does).
void SetMassOne(b2Body* body) {
    b2MassData md;
    body->GetMassData(&md);
    const float iCenter = md.I - md.mass * b2Dot(md.center, md.center);
    const float scale = md.mass > 0 ? 1.f / md.mass : 0.f;
    md.I = iCenter * scale + b2Dot(md.center, md.center);
    md.mass = 1;
    body->SetMassData(&md);
}

struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};
    Recorder recorder;

    RawWorld() {
        world.SetContactListener(&recorder);
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2Vec2 pts[2] = {{60, 0}, {-60, 0}};  // right to left: solid side up
        b2ChainShape chain;
        chain.CreateChain(pts, 2, 2.f * pts[0] - pts[1], 2.f * pts[1] - pts[0]);
        b2FixtureDef gf;
        gf.shape = &chain;
        gf.friction = kFriction;
        ground->CreateFixture(&gf);

        for (int pile = 0; pile < 5; ++pile)
            for (int i = 0; i < 100; ++i) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                const Vec2 p = PiecePos(pile, i);
                def.position.Set(p.x, p.y);
                b2Body* body = world.CreateBody(&def);
                b2PolygonShape box;
                box.SetAsBox(0.25f, 0.25f);
                b2CircleShape circle;
                circle.m_radius = 0.25f;
                b2FixtureDef fd;
                fd.shape = (i % 2) ? static_cast<b2Shape*>(&box) : static_cast<b2Shape*>(&circle);
                fd.friction = kFriction;
                fd.density = 1;
                body->CreateFixture(&fd);
                SetMassOne(body);
            }
        for (int c = 0; c < 20; ++c) {
            b2Body* prev = nullptr;
            for (int i = 0; i < 30; ++i) {
                b2BodyDef def;
                def.type = i == 0 ? b2_kinematicBody : b2_dynamicBody;
                const Vec2 p = LinkPos(c, i);
                def.position.Set(p.x, p.y);
                b2Body* body = world.CreateBody(&def);
                b2PolygonShape box;
                box.SetAsBox(0.1f, 0.025f);
                b2FixtureDef fd;
                fd.shape = &box;
                fd.friction = kFriction;
                fd.density = 1;
                body->CreateFixture(&fd);
                if (i > 0) SetMassOne(body);
                if (prev) {
                    b2RevoluteJointDef jd;
                    jd.bodyA = prev;
                    jd.bodyB = body;
                    const b2Vec2 anchor(p.x - 0.1f, p.y);
                    jd.localAnchorA = prev->GetLocalPoint(anchor);
                    jd.localAnchorB = body->GetLocalPoint(anchor);
                    world.CreateJoint(&jd);
                }
                prev = body;
            }
        }
    }
    void Step() {
        recorder.events.clear();
        world.Step(kStep, 8, 3);
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Steps both worlds in turn, each timed on its own; reports both medians and their ratio.
void BM_PhysicsStep_EngineVsBox2D(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "farm-bench-ratio-physics";
    EngineOptions opt;
    opt.dataDir = data;
    Log::SetEcho(false);
    Engine engine(opt);
    Boot(engine);
    SceneManager::RegisterScene("PhysicsRatio", BuildEngineScene);
    SceneManager::LoadScene("PhysicsRatio");
    PhysicsWorld& world = SceneManager::activeScene()->Ext<PhysicsWorld>();
    RawWorld raw;
    for (int i = 0; i < 50; ++i) {  // let the piles land and the chains start swinging, on both sides
        world.Step(kStep);
        raw.Step();
    }
    std::vector<double> engineMs, rawMs;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        world.Step(kStep);
        auto t1 = std::chrono::steady_clock::now();
        raw.Step();
        auto t2 = std::chrono::steady_clock::now();
        engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        rawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double e = Median(engineMs), r = Median(rawMs);
    state.counters["engine_ms"] = e;
    state.counters["box2d_ms"] = r;
    state.counters["ratio"] = r > 0 ? e / r : 0;
    state.counters["raw_contacts"] = static_cast<double>(raw.world.GetContactCount());
    Shutdown(engine);
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_PhysicsStep_EngineVsBox2D)
    ->UseManualTime()
    ->Iterations(400)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
