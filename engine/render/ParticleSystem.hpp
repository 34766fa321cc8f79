#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Texture;

// A particle emitter drawn as one square quad per particle (the texture stretched over it; null is
// plain white). Simulated once per frame by scaled time, in the component's frame callback.
//
// Emission: rateOverTime particles per second accumulate fractionally (0.5 gives one every 2 s; a
// changed rate applies from the next simulation step, with what had accumulated kept), plus bursts at times
// of each cycle of `duration` seconds. A looping system repeats the cycle; a non-looping one stops
// emitting after one. Particles leave along the object's world up direction, spread at random
// within ±coneAngle degrees, at startSpeed, from a random point within shapeRadius of the object.
// Start values (lifetime, speed, size, colour) are taken per particle when it is born; the gravity
// modifier (a multiple of 9.81 units/s² downwards; negative rises) acts on all live particles.
// Local simulation space keeps particles in the object's frame (they move, turn and scale with it);
// World leaves them where they were born.
class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { Local, World };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 1;
    };
    // Optional multipliers over each particle's life, from birth (start) to death (end).
    struct ColorOverLifetime {
        bool enabled = false;
        Color start = Color::White();
        Color end = {1, 1, 1, 0};
    };
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1;
        float end = 0;
    };

    bool loop = true;
    float duration = 5;       // seconds of one emission cycle
    bool playOnAwake = true;  // plays when the object starts, unless Play or Stop came first
    float startLifetime = 5;  // seconds
    float startSpeed = 5;     // world units per second
    float startSize = 1;      // world units (side of the quad)
    Color startColor = Color::White();
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
    float coneAngle = 25;   // degrees either side of the emission direction
    float shapeRadius = 0;  // world units
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    std::shared_ptr<Texture> texture;
    std::uint32_t randomSeed = 0;  // 0: a seed from the object's id (repeatable per run)

    // Starts emitting from the beginning of a cycle; nothing when already playing.
    void Play();
    // Stops emitting; live particles live out their lives.
    void Stop();
    // Removes every live particle (emission goes on if playing).
    void Clear();
    // Emits `count` particles at once (within maxParticles), playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }

    // Advances by dt seconds (the frame does this with the scaled frame time).
    void Simulate(float dt);

    void Draw(DrawList& out) override;
    Rect Bounds() const override;

protected:
    void Start() override;
    void Update() override;

private:
    struct Particle {
        Vec2 pos;  // world, or the object's local frame in Local space
        Vec2 vel;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    void Spawn(int count, float dt);
    void Seed();
    Vec2 WorldPos(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    std::vector<Particle> particles_;
    std::vector<DrawVertex> verts_;  // scratch for Draw
    bool playing_ = false;
    bool touched_ = false;  // Play or Stop was called before the start step
    bool fresh_ = false;    // the cycle has just begun: bursts at 0 are due
    double cycleTime_ = 0;
    double owed_ = 0;  // fraction of a particle carried between frames
    std::minstd_rand rng_;
    bool seeded_ = false;
};

}  // namespace engine
