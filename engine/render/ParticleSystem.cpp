/*
 * Simulates and draws a particle emitter. Each frame Update passes the scaled frame time to
 * Simulate, which first ages and moves the live particles, then works out how many are due from
 * the rate and the bursts, and lets Spawn add them. Draw and Bounds only read the resulting list.
 * Spawned particles always have an age below their lifetime and Simulate removes those that reach
 * it, which keeps the age / lifetime fractions used for fading below 1 and free of division by
 * zero.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Start() {
    if (playOnAwake && !touched_) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Seed() {
    if (seeded_) return;
    seeded_ = true;
    // Seeding waits for the first spawn, so randomSeed can be set until then; later changes to it
    // have no effect.
    rng_.seed(randomSeed ? randomSeed : static_cast<std::uint32_t>(InstanceId() * 2654435761u + 1));
}

void ParticleSystem::Play() {
    touched_ = true;
    // Without this return a second Play would rewind the cycle and fire the bursts at time 0
    // again.
    if (playing_) return;
    playing_ = true;
    fresh_ = true;
    cycleTime_ = 0;
    owed_ = 0;
}

void ParticleSystem::Stop() {
    touched_ = true;
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count, 0);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;

    // Age and move the live particles; the dead go in order, so drawing order stays birth order.
    Vec2 g{0, -kGravity * gravityModifier};
    // Velocities are kept in the object's frame here, so world-down gravity has to be turned into
    // that frame to keep pulling down when the object is rotated.
    if (simulationSpace == SimulationSpace::Local) g = transform().InverseTransformDirection(g);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        p.vel += g * dt;
        p.pos += p.vel * dt;
        return false;
    });

    if (!playing_) return;
    // Emission over the part of the frame inside the cycle (a non-looping system ends with it).
    double t0 = cycleTime_;
    double t1 = t0 + dt;
    double emitSpan = dt;
    // With a duration of 5, a cycle time of 4.9 and a step of 0.2, only the 0.1 s before the end
    // emits.
    if (!loop && t1 >= duration) emitSpan = std::max(0.0, duration - t0);

    owed_ += std::max(0.f, rateOverTime) * emitSpan;
    // A rate of 10 with steps of 0.04 s adds 0.4 each time: the third step reaches 1.2, emits one
    // particle and carries 0.2 on.
    int n = static_cast<int>(owed_);
    owed_ -= n;

    const bool includeStart = fresh_;
    fresh_ = false;
    auto burstsIn = [&](double a, double b, bool withA) {
        // The interval leaves out its start and includes its end, so a burst on the border of two
        // steps fires once. The start counts only when a cycle begins, or a burst at time 0 would
        // never fire.
        for (const Burst& bu : bursts)
            if ((bu.time > a || (withA && bu.time == a)) && bu.time <= b) n += bu.count;
    };
    if (duration > 0 && t1 >= duration) {
        burstsIn(t0, duration, includeStart);
        if (loop) {
            // A step from 4.9 to 5.1 in a cycle of 5 covers the bursts after 4.9 up to 5, then
            // those from 0 to 0.1.
            double wrapped = std::fmod(t1, static_cast<double>(duration));
            burstsIn(0, wrapped, true);
            cycleTime_ = wrapped;
        } else {
            cycleTime_ = duration;
            playing_ = false;
        }
    } else {
        burstsIn(t0, t1, includeStart);
        cycleTime_ = t1;
    }
    Spawn(n, static_cast<float>(emitSpan));
}

void ParticleSystem::Spawn(int count, float dt) {
    // Births beyond maxParticles are dropped, not postponed.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) return;
    Seed();
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const Transform& tr = transform();
    const bool local = simulationSpace == SimulationSpace::Local;
    // Emit along up: the local up axis in Local space, the object's world up in World space.
    const Vec2 up = local ? Vec2{0, 1} : tr.up();
    const Vec3 origin = tr.position();
    for (int i = 0; i < count; ++i) {
        float angle = (unit(rng_) * 2 - 1) * coneAngle * kDeg2Rad;
        float cs = std::cos(angle), sn = std::sin(angle);
        Vec2 dir{up.x * cs - up.y * sn, up.x * sn + up.y * cs};
        Particle p;
        p.vel = dir * startSpeed;
        Vec2 offset{};
        if (shapeRadius > 0) {
            // The square root spreads points evenly over the disc's area; a plain random radius
            // would crowd them at the centre.
            float r = shapeRadius * std::sqrt(unit(rng_)), a = unit(rng_) * 2 * kPi;
            offset = {r * std::cos(a), r * std::sin(a)};
        }
        p.pos = local ? offset : origin.xy() + offset;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        // Spread the births of one frame over the frame so a fast stream does not clump.
        p.age = dt * (static_cast<float>(count - i) - 0.5f) / static_cast<float>(count);
        // Moves the particle along by its head start. Four births in a 0.02 s step get ages
        // 0.0175, 0.0125, 0.0075 and 0.0025, oldest first, so the list stays in birth order. Emit
        // passes 0 and its particles start at age 0.
        p.pos += p.vel * p.age;
        if (p.age < p.lifetime) particles_.push_back(p);
    }
}

Vec2 ParticleSystem::WorldPos(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World) return p.pos;
    return transform().TransformPoint(Vec3(p.pos, 0)).xy();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.size;
    return p.size * Lerp(sizeOverLifetime.start, sizeOverLifetime.end, p.age / p.lifetime);
}

void ParticleSystem::Draw(DrawList& out) {
    if (particles_.empty()) return;
    const Affine2 m = transform().localToWorld();
    const bool local = simulationSpace == SimulationSpace::Local;
    // Built here and handed over in one call: the list grows once per system, not per particle.
    verts_.clear();
    verts_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // In Local space only the centre goes through the object's matrix; the quad itself stays
        // upright with its side in world units.
        Vec2 c = local ? m.Point(p.pos) : p.pos;
        float h = SizeOf(p) * 0.5f;
        Color col = p.color;
        if (colorOverLifetime.enabled) {
            Color k = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, p.age / p.lifetime);
            col = {col.r * k.r, col.g * k.g, col.b * k.b, col.a * k.a};
        }
        const DrawVertex bl{{c.x - h, c.y - h}, {0, 1}, col}, br{{c.x + h, c.y - h}, {1, 1}, col},
            tr{{c.x + h, c.y + h}, {1, 0}, col}, tl{{c.x - h, c.y + h}, {0, 0}, col};
        verts_.insert(verts_.end(), {bl, br, tr, bl, tr, tl});
    }
    out.AddTriangles(texture.get(), verts_.data(), static_cast<int>(verts_.size()));
}

Rect ParticleSystem::Bounds() const {
    if (particles_.empty()) {
        Vec3 o = transform().position();
        return {o.x, o.y, 0, 0};
    }
    // Infinite starting limits make the first particle set all four sides; the empty case has
    // already returned.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Particle& p : particles_) {
        Vec2 c = WorldPos(p);
        float h = SizeOf(p) * 0.5f;
        x0 = std::min(x0, c.x - h);
        y0 = std::min(y0, c.y - h);
        x1 = std::max(x1, c.x + h);
        y1 = std::max(y1, c.y + h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
