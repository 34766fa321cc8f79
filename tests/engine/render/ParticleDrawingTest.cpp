#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderFixture.hpp"

namespace engine::test {

// Through the drawing module on a headless surface (100 px per unit, origin at 160,90).
TEST(ParticleDrawing, ParticlesAreDrawnAsTintedSquaresWhereTheyAre) {
    HeadlessWorld w;
    MakeCamera(w, Color{0, 0, 1, 1});
    auto& g = w.Create("puffs");
    g.transform().SetPosition(Vec3{0.5f, 0, 0});
    auto& ps = g.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps.startSpeed = 0;
    ps.startSize = 0.4f;
    ps.startColor = Color{1, 0, 0, 1};
    ps.sortingOrder = 5;
    ps.Emit(1);
    MakeSprite(w, SolidTexture(100, 100, Color{0, 1, 0, 1}), {0.5f, 0, 0});  // under it: order 0
    w.Step();
    ExpectPixel(210, 90, {1, 0, 0});  // the particle's centre
    ExpectPixel(228, 90, {1, 0, 0});  // 18 px right: still inside its 40 px square
    ExpectPixel(236, 90, {0, 1, 0});  // beyond it: the sprite below
    ExpectPixel(120, 90, {0, 0, 1});  // background
    // A local particle moves with its object.
    g.transform().SetPosition(Vec3{-0.5f, 0, 0});
    w.Step();
    ExpectPixel(110, 90, {1, 0, 0});
    ExpectPixel(210, 90, {0, 1, 0});
}

}  // namespace engine::test
