#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Physics.hpp"
#include "engine/platform/Application.hpp"

// The physics step through the engine against the same world built straight on Box2D 2.4, in one run:
// 500 dynamic boxes and circles in five piles on a ground, and 20 hanging chains of 30 hinged links.
// Both sides use the same shapes, densities, frictions, masses (1 kg a body), anchors and step settings
// (0.02 s, 8 velocity and 3 position iterations). Every tenth piece carries a listening script; each
// step both sides hand it the collisions that began, every one still touching (with its contact points
// and the relative velocity) and the ones that ended, as a script on Box2D alone would need them: a
// contact listener for begin and end, and a walk over the listening bodies' contacts for the rest.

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

constexpr int kListenEvery = 10;

// What a listening script does with a contact: count it and read its points.
struct Tally {
    long events = 0;
    long points = 0;
    float sum = 0;
    void Add(int n, float x) {
        ++events;
        points += n;
        sum += x;
    }
};
Tally g_engineTally, g_rawTally;

class ContactListener : public Component {
public:
    void OnCollisionEnter2D(Collision2D& c) override { Take(c); }
    void OnCollisionStay2D(Collision2D& c) override { Take(c); }
    void OnCollisionExit2D(Collision2D& c) override { Take(c); }

private:
    static void Take(const Collision2D& c) {
        float x = c.relativeVelocity.x;
        for (const ContactPoint2D& p : c.contacts)
            x += p.point.y;
        g_engineTally.Add(static_cast<int>(c.contacts.size()), x);
    }
};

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
            if (i % kListenEvery == 0) g.AddComponent<ContactListener>();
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

// A script listening on a body of its own (body user data points at it).
struct RawListener {
    virtual ~RawListener() = default;
    virtual void OnContact(const b2WorldManifold& wm, int n, b2Vec2 relativeVelocity) {
        float x = relativeVelocity.x;
        for (int i = 0; i < n; ++i)
            x += wm.points[i].y;
        g_rawTally.Add(n, x);
    }
};

RawListener* ListenerOf(b2Body* b) {
    return reinterpret_cast<RawListener*>(b->GetUserData().pointer);
}

// Begin and end of the contacts with a listening side, recorded during the step (begin with its
// points, as they are when the touch starts), handed out after it.
class Recorder : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override { Record(c, true); }
    void EndContact(b2Contact* c) override { Record(c, false); }
    struct Event {
        RawListener* listener;
        b2Vec2 relativeVelocity;
        int n;
        bool begin;
        b2WorldManifold wm;
    };
    std::vector<Event> events;

private:
    void Record(b2Contact* c, bool begin) {
        b2Body* a = c->GetFixtureA()->GetBody();
        b2Body* b = c->GetFixtureB()->GetBody();
        for (b2Body* self : {a, b})
            if (RawListener* l = ListenerOf(self)) {
                b2Body* other = self == a ? b : a;
                Event e{l, self->GetLinearVelocity() - other->GetLinearVelocity(), 0, begin, {}};
                if (begin && c->GetManifold()->pointCount > 0) {
                    c->GetWorldManifold(&e.wm);
                    e.n = c->GetManifold()->pointCount;
                }
                events.push_back(e);
            }
    }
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
    std::vector<std::unique_ptr<RawListener>> listeners;
    std::vector<b2Body*> listening;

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
                if (i % kListenEvery == 0) {
                    listeners.push_back(std::make_unique<RawListener>());
                    body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(listeners.back().get());
                    listening.push_back(body);
                }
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
        // Begins, then every touching contact of a listening body, then ends (the engine's order).
        for (auto& e : recorder.events)
            if (e.begin) e.listener->OnContact(e.wm, e.n, e.relativeVelocity);
        for (b2Body* body : listening)
            for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
                b2Contact* c = edge->contact;
                if (!c->IsTouching() || !c->IsEnabled()) continue;
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                ListenerOf(body)->OnContact(wm, c->GetManifold()->pointCount,
                                            body->GetLinearVelocity() - edge->other->GetLinearVelocity());
            }
        for (auto& e : recorder.events)
            if (!e.begin) e.listener->OnContact(e.wm, 0, e.relativeVelocity);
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
    // What the listening scripts were handed per step on each side (they should be close).
    const double steps = static_cast<double>(engineMs.size() + 50);
    state.counters["engine_heard"] = static_cast<double>(g_engineTally.events) / steps;
    state.counters["raw_heard"] = static_cast<double>(g_rawTally.events) / steps;
    g_engineTally = {};
    g_rawTally = {};
    Shutdown(engine);
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_PhysicsStep_EngineVsBox2D)
    ->UseManualTime()
    ->Iterations(400)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
