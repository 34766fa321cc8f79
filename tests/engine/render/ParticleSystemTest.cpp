/*
 * Runs particle systems in a simulated world and checks how many particles they hold, whether they
 * are playing, where they are and which vertices they draw. Each test builds its own TestWorld,
 * takes an emitter from the shared helper and overrides public fields. It then advances time with
 * Step or StepSeconds before reading the result. Results come from particleCount, Bounds or a
 * DrawList, so no screen pixels are read.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// The default lifetime of 100 outlasts the time simulated in these tests, so the count equals the
// particles emitted unless a test passes a shorter one.
ParticleSystem& Emitter(TestWorld& w, float rate, float lifetime = 100) {
    auto& ps = w.Create("smoke").AddComponent<ParticleSystem>();
    ps.rateOverTime = rate;
    ps.startLifetime = lifetime;
    ps.startSpeed = 1;
    return ps;
}

}  // namespace

TEST(ParticleSystem, RateAccumulatesFractionsOfParticles) {
    struct Case {
        float rate, seconds;
        int count;
    };
    // Durations sit just off the moment a particle falls due, so rounding cannot decide the count:
    // 0.5/s gives 0.95 particles after 1.9 s, hence 0, and 1.025 after 2.05 s, hence 1.
    const Case cases[] = {{0.5f, 1.9f, 0}, {0.5f, 2.05f, 1}, {0.5f, 4.05f, 2}, {0, 4, 0},
                          {10, 1.01f, 10}, {60, 1.99f, 120}, {3.3f, 1.01f, 3}};
    for (const Case& c : cases) {
        TestWorld w;
        auto& ps = Emitter(w, c.rate);
        w.StepSeconds(c.seconds);
        EXPECT_EQ(ps.particleCount(), c.count) << c.rate << "/s for " << c.seconds << " s";
        EXPECT_TRUE(ps.isPlaying());
    }
}

TEST(ParticleSystem, ARateChangeTakesEffectAtOnce) {
    TestWorld w;
    auto& ps = Emitter(w, 0);
    w.StepSeconds(2);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.rateOverTime = 30;
    w.StepSeconds(1.01f);
    EXPECT_EQ(ps.particleCount(), 30);
    ps.rateOverTime = 0;
    w.StepSeconds(1);
    EXPECT_EQ(ps.particleCount(), 30);
}

TEST(ParticleSystem, StopEndsEmissionButLiveParticlesFinishTheirLives) {
    TestWorld w;
    auto& ps = Emitter(w, 20, 2);
    w.StepSeconds(1.01f);
    ASSERT_EQ(ps.particleCount(), 20);
    ps.Stop();
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.isPlaying());
    w.Step();
    EXPECT_EQ(ps.particleCount(), 20);
    // About 1.5 s have passed, less than the 2 s lifetime, so even the oldest particle is still
    // alive.
    w.StepSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 20);
    w.StepSeconds(1.2f);  // the oldest were born at 0, the youngest near 1 s: all gone after 3 s
    EXPECT_LT(ps.particleCount(), 20);
    w.StepSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    w.StepSeconds(0.51f);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, MaxParticlesCapsTheCount) {
    TestWorld w;
    auto& ps = Emitter(w, 1000);
    ps.maxParticles = 50;
    w.StepSeconds(1);
    EXPECT_EQ(ps.particleCount(), 50);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 50);
}

TEST(ParticleSystem, ANonLoopingSystemEmitsOneCycleAndStops) {
    TestWorld w;
    auto& ps = Emitter(w, 10);
    ps.loop = false;
    ps.duration = 1;
    // Runs well past the one-second cycle: 10/s for 1 s gives 10 particles, and the system must
    // reach the stopped state without a Stop call.
    w.StepSeconds(3);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_TRUE(ps.isStopped());
}

TEST(ParticleSystem, BurstsComeOncePerCycle) {
    TestWorld w;
    auto& ps = Emitter(w, 0);
    ps.duration = 1;
    // Each entry is a time within the cycle and a count. With a zero rate, bursts are the only
    // source of particles.
    ps.bursts = {{0, 5}, {0.5f, 2}};
    w.Step();
    EXPECT_EQ(ps.particleCount(), 5);
    w.StepSeconds(2.3f);  // bursts at 0, 0.5, 1, 1.5, 2
    EXPECT_EQ(ps.particleCount(), 3 * 5 + 2 * 2);
}

TEST(ParticleSystem, PlayOnAwakeAndAnEarlyStop) {
    TestWorld w;
    auto& quiet = Emitter(w, 10);
    quiet.playOnAwake = false;
    auto& stopped = Emitter(w, 10);
    stopped.Stop();  // before its start step: it stays stopped
    w.StepSeconds(1);
    EXPECT_EQ(quiet.particleCount(), 0);
    EXPECT_EQ(stopped.particleCount(), 0);
    EXPECT_TRUE(quiet.isStopped());
}

TEST(ParticleSystem, ParticlesLeaveAlongTheObjectsRotationWithinTheCone) {
    TestWorld w;
    auto& ps = Emitter(w, 50);
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.coneAngle = 10;
    ps.gameObject().transform().SetPosition(Vec3{3, 2, 0});
    ps.gameObject().transform().SetRotation(90);  // up now points to -x
    w.StepSeconds(1);
    // Makes sure there are enough particles for the bounds checks below to mean something.
    ASSERT_GT(ps.particleCount(), 40);
    Rect b = ps.Bounds();
    EXPECT_LT(b.x, 3 - 0.5f);
    EXPECT_LE(b.x + b.w, 3 + 0.5f + 1e-3f);  // nothing went right (half a quad of slack)
    // Within ±10°: the sideways spread is at most tan(10°) of the distance travelled (1 unit).
    EXPECT_LT(b.h, 2 * 0.18f + 1.f + 1e-3f);
}

TEST(ParticleSystem, LocalParticlesFollowTheObjectWorldOnesStay) {
    TestWorld w;
    auto& local = Emitter(w, 10);
    auto& world = Emitter(w, 10);
    world.simulationSpace = ParticleSystem::SimulationSpace::World;
    // Without speed the particles stay where they were born, so the bounds depend only on the
    // simulation space.
    for (auto* ps : {&local, &world})
        ps->startSpeed = 0;
    w.StepSeconds(1);
    for (auto* ps : {&local, &world})
        ps->gameObject().transform().SetPosition(Vec3{10, 0, 0});
    local.Stop();
    world.Stop();
    w.Step();
    EXPECT_NEAR(local.Bounds().x, 10 - 0.5f, 1e-3f);
    EXPECT_NEAR(world.Bounds().x, -0.5f, 1e-3f);
}

TEST(ParticleSystem, GravityModifierPullsOrLiftsLiveParticles) {
    TestWorld w;
    auto& ps = Emitter(w, 0);
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.startSpeed = 0;
    ps.Emit(1);
    ps.gravityModifier = -0.2f;  // smoke rises
    w.StepSeconds(1);
    float y1 = ps.Bounds().y + 0.5f;
    // Distance is half of g times t squared: 0.5 * 9.81 * 0.2 = 0.98 after 1 s. Bounds gives the
    // lower edge, so half a quad is added to reach the centre.
    EXPECT_NEAR(y1, 0.5f * 9.81f * 0.2f, 0.05f);
    ps.gravityModifier = 1;  // changes act on live particles
    w.StepSeconds(1);
    EXPECT_LT(ps.Bounds().y + 0.5f, y1);
}

TEST(ParticleSystem, TimeScaleZeroFreezesTheSystem) {
    TestWorld w;
    // With a lifetime of 1, three unfrozen seconds would both add and expire particles.
    auto& ps = Emitter(w, 10, 1);
    w.StepSeconds(0.55f);
    int n = ps.particleCount();
    Time::SetTimeScale(0);
    w.StepSeconds(3);
    EXPECT_EQ(ps.particleCount(), n);
}

TEST(ParticleSystem, DrawsOneQuadPerParticleWithItsColour) {
    TestWorld w;
    auto& ps = Emitter(w, 0, 2);
    ps.startColor = Color{1, 0, 0, 1};
    ps.startSize = 0.5f;
    // The gradient multiplies the start colour: red stays red while alpha falls from 1 to 0,
    // reaching 0.5 after 1 s of the 2 s life.
    ps.colorOverLifetime = {true, Color::White(), Color{1, 1, 1, 0}};
    ps.Emit(3);
    w.StepSeconds(1);
    DrawList dl;
    ps.Draw(dl);
    ASSERT_EQ(dl.batches().size(), 1u);
    EXPECT_EQ(dl.batches()[0].tex, nullptr);
    // Three particles at two triangles each, six vertices per quad.
    ASSERT_EQ(dl.batches()[0].verts.size(), 18u);
    const DrawVertex& v = dl.batches()[0].verts[0];
    EXPECT_FLOAT_EQ(v.color.r, 1.f);
    EXPECT_FLOAT_EQ(v.color.g, 0.f);
    EXPECT_NEAR(v.color.a, 0.5f, 0.02f);  // half its life gone
    const auto& q = dl.batches()[0].verts;
    EXPECT_NEAR(q[1].pos.x - q[0].pos.x, 0.5f, 1e-4f);
    EXPECT_NEAR(q[2].pos.y - q[1].pos.y, 0.5f, 1e-4f);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    auto run = [] {
        TestWorld w;
        auto& ps = Emitter(w, 40);
        ps.randomSeed = 7;
        // A wide cone and a radius let the random numbers affect the bounds, which must then match
        // exactly between two separate worlds.
        ps.coneAngle = 60;
        ps.shapeRadius = 0.3f;
        w.StepSeconds(1);
        return ps.Bounds();
    };
    EXPECT_EQ(run(), run());
}
