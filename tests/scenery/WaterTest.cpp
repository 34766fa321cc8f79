/*
 * Tests the simulated water surface: its shapes, idle waves, splashes, lift on floating bodies and
 * the camera window, and then the waterfall's sound and foam. The surface is a row of nodes with
 * parallel arrays for rest height, current height, bottom and velocity, and most checks read those
 * arrays directly. Splashes put velocity into a node, idle waves put in force, and the spring step
 * turns both into heights that the mesh then copies. Some tests call these stages by hand to look
 * at one alone, while others let the world step and watch bodies, sounds and child objects. Tests
 * that need prefabs, clips or a field start their world with the field content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "../field/FieldTestKit.hpp"
#include "SceneryTestKit.hpp"
#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Physics.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/io/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "scenery/Water.hpp"
#include "scenery/WaterFullAudio.hpp"
#include "scenery/WaterSplash.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// Fields are filled by designated initialisers, which must follow the declaration order, so a new
// field belongs where callers can still name it in order. With the defaults, 10 segments over a
// width of 10 put the nodes one unit apart, from x -5 to 5.
struct WaterSpec {
    WaterShape shape = WaterShape::Rectangle;
    WaterType type = WaterType::Interaction;
    Vec2 size{10, 2};
    int edges = 10;
    int idleWaves = 0;
    float idleForce = 0;
    float idleSpeed = 0;
};

// A water built as the scene builders build one, at the origin, with no camera (all nodes active).
Water& MakeWater(engine::TestWorld& w, const WaterSpec& spec) {
    auto& g = w.Create("Water");
    auto& water = g.AddComponent<Water>();
    water._Shape = spec.shape;
    water._Type = spec.type;
    water._Size = spec.size;
    water._EdgeCount = spec.edges;
    water._IdleWaveNum = spec.idleWaves;
    water._IdleWaveForce = spec.idleForce;
    water._IdleWavesSpeed = spec.idleSpeed;
    // Has to come after the fields above, since the nodes, mesh and colliders are built from them.
    water.Rebuild();
    water.SetCamera(nullptr);
    return water;
}

// The comparison adds 1 or 0, so this counts the edge triggers: one per segment for an interactive
// water and none for an animated one.
int TriggerChildren(const Water& water) {
    int n = 0;
    for (auto* c : water.transform().children())
        n += c->gameObject().name() == "Trigger";
    return n;
}

// One physics step of the water's own, in its order.
void WaterStep(Water& w) {
    w.UpdateActiveWindow();
    w.UpdateIdleWaves();
    w.SimulateSprings();
    w.UpdateMesh();
}

}  // namespace

TEST(Water, TheFiveShapesGiveTheirRestAndBottomHeights) {
    struct Case {
        WaterShape shape;
        float top0, top5, top10;
        float bottom0, bottom5, bottom10;
    };
    // W 10, H 2, 10 segments: nodes at x -5, 0, 5 for i 0, 5, 10.
    const float r3 = 1 - std::sqrt(3.f);
    const Case cases[] = {
        {WaterShape::Rectangle, 1, 1, 1, -1, -1, -1},
        {WaterShape::BottomEllipse, 1, 1, 1, 1, -1, 1},
        {WaterShape::RightHalfBottomEllipse, 1, 1, 1, -1, r3, 1},
        {WaterShape::LeftHalfBottomEllipse, 1, 1, 1, 1, r3, -1},
        {WaterShape::TopEllipse, -1, 1, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        engine::TestWorld world;
        auto& w = MakeWater(world, {.shape = c.shape});
        ASSERT_EQ(w.NodeCount(), 11);
        EXPECT_NEAR(w._Tops[0], c.top0, 1e-4f);
        EXPECT_NEAR(w._Tops[5], c.top5, 1e-4f);
        EXPECT_NEAR(w._Tops[10], c.top10, 1e-4f);
        EXPECT_NEAR(w._Bottoms[0], c.bottom0, 1e-4f);
        EXPECT_NEAR(w._Bottoms[5], c.bottom5, 1e-4f);
        EXPECT_NEAR(w._Bottoms[10], c.bottom10, 1e-4f);
        // A flat surface is built at rest; an arched one sags a little in the warm-up.
        if (c.shape != WaterShape::TopEllipse) {
            EXPECT_EQ(w._NodeYs, w._Tops) << "built at rest";
        }
        // The mesh: bottom and surface vertex per node, two triangles per segment.
        auto& mesh = *w.SurfaceRenderer()->mesh;
        ASSERT_EQ(mesh.vertices.size(), 22u);
        // The size counts indices, not triangles: 10 segments * 2 triangles * 3 corners = 60.
        EXPECT_EQ(mesh.triangles.size(), 60u);
        EXPECT_EQ(mesh.vertices, w._Vectors);
        // Vertices alternate, with the bottom of node i at 2i and its surface at 2i + 1, so index
        // 10 is the bottom of node 5.
        EXPECT_FLOAT_EQ(mesh.vertices[10].y, w._Bottoms[5]);
        const bool top = c.shape == WaterShape::TopEllipse;
        // Exactly one of the two colliders is on: the polygon for an arched surface and the box
        // for a flat one.
        EXPECT_EQ(w.GetComponent<engine::PolygonCollider2D>()->enabled(), top);
        EXPECT_EQ(w.GetComponent<engine::BoxCollider2D>()->enabled(), !top);
        if (top) {
            EXPECT_EQ(w._ColliderPoints.size(), 11u);
        } else {
            EXPECT_EQ(w.GetComponent<engine::BoxCollider2D>()->size(), Vec2(10, 2));
        }
        EXPECT_EQ(TriggerChildren(w), 10);
    }
}

TEST(Water, EllipseEndsStayFiniteWhateverTheSize) {
    // Sizes whose last node lands a rounding error beyond the half width.
    for (WaterShape shape : {WaterShape::BottomEllipse, WaterShape::RightHalfBottomEllipse,
                             WaterShape::LeftHalfBottomEllipse, WaterShape::TopEllipse})
        for (Vec2 size : {Vec2{0.7f, 0.3f}, Vec2{6.1f, 0.6f}, Vec2{12.3f, 1.3f}, Vec2{0.1f, 0.1f}})
            for (int edges : {3, 7, 60, 96}) {
                engine::TestWorld world;
                auto& w = MakeWater(world, {.shape = shape, .size = size, .edges = edges});
                // Just beyond the half width, the term under the ellipse's square root drops below
                // zero and the height becomes NaN unless it is limited. The end nodes are where
                // this would show.
                for (int i = 0; i < w.NodeCount(); ++i) {
                    ASSERT_TRUE(std::isfinite(w._Tops[i]) && std::isfinite(w._Bottoms[i]))
                        << static_cast<int>(shape) << " " << size.x << " " << edges << " node " << i;
                }
            }
}

TEST(Water, IdleWavesTravelNodeByNodeAndNeedTenNodesAWave) {
    struct Case {
        int edges;
        bool waves;
    };
    // Three waves need 3 * 10 = 30 nodes. 30 segments give 31 nodes, which is enough; 28 give 29,
    // which is one too few.
    for (Case c : {Case{30, true}, Case{28, false}}) {
        SCOPED_TRACE(c.edges);
        engine::TestWorld world;
        // Half a node per step.
        auto& w = MakeWater(world, {.edges = c.edges, .idleWaves = 3, .idleForce = 0.5f, .idleSpeed = 25});
        // Rebuilding runs a warm-up when there are waves, so heights that differ from rest before
        // any step show that it ran.
        bool moved = false;
        for (int i = 0; i < w.NodeCount(); ++i)
            moved |= w._NodeYs[i] != w._Tops[i];
        EXPECT_EQ(moved, c.waves) << "the warm-up runs only where the waves fit";
        std::vector<int> pushed;
        for (int step = 0; step < 40; ++step) {
            // Only the wave stage is called, so the forces can be read before a spring step uses
            // them.
            w.UpdateIdleWaves();
            std::set<int> at;
            for (int i = 0; i < w.NodeCount(); ++i)
                if (w.Forces()[i] != 0) {
                    EXPECT_FLOAT_EQ(w.Forces()[i], -0.5f);
                    at.insert(i);
                }
            // At half a node per step a wave reaches a new node on every second step. The steps
            // between push nothing and are skipped, leaving about 20 of the 40.
            if (at.empty()) continue;
            ASSERT_EQ(at.size(), 3u);
            const int k = *at.begin();
            // All three waves move together, so the lowest pushed node k fixes the others at k +
            // 10 and k + 20.
            EXPECT_EQ(at, (std::set<int>{k, k + 10, k + 20}));
            pushed.push_back(k);
        }
        if (!c.waves) {
            EXPECT_TRUE(pushed.empty());
            continue;
        }
        // 31 nodes, three waves 10 apart; k runs 0..9 and starts again (from where the warm-up left it).
        ASSERT_GE(pushed.size(), 12u);
        // The modulo covers the wrap: after node 9 the first wave is back at node 0.
        for (std::size_t i = 1; i < pushed.size(); ++i)
            EXPECT_EQ(pushed[i], (pushed[i - 1] + 1) % 10) << i;
    }
}

TEST(Water, TheSixOutermostNodesArePinnedTowardRest) {
    engine::TestWorld world;
    auto& w = MakeWater(world, {.edges = 30});
    const int n = w.NodeCount();
    // Lifting every node by exactly 1 makes the remaining offset equal to the pinning factor.
    for (int i = 0; i < n; ++i)
        w._NodeYs[i] = w._Tops[i] + 1;
    w.PinEdges();
    for (int k = 0; k < 6; ++k) {
        // Node k keeps k/6 of its offset: node 0 none, node 3 half, node 5 five sixths. The right
        // end mirrors this, and node 6 is the first left untouched.
        EXPECT_NEAR(w._NodeYs[k] - w._Tops[k], k / 6.f, 1e-5f) << k;
        EXPECT_NEAR(w._NodeYs[n - 1 - k] - w._Tops[n - 1 - k], k / 6.f, 1e-5f) << k;
    }
    EXPECT_FLOAT_EQ(w._NodeYs[6] - w._Tops[6], 1);
    // Whatever hits the ends, they are back at rest after every step.
    w.Splash(w._NodeXs[0], {0, -50});
    w.Splash(w._NodeXs[n - 1], {0, -50});
    for (int step = 0; step < 20; ++step) {
        WaterStep(w);
        EXPECT_FLOAT_EQ(w._NodeYs[0], w._Tops[0]);
        EXPECT_FLOAT_EQ(w._NodeYs[n - 1], w._Tops[n - 1]);
    }
}

TEST(Water, ACrossingSplashesAtTheFirstAndLastNodeAndNothingOutside) {
    struct Case {
        float x;   // in node spacings from the first node
        int node;  // -1: nothing
    };
    // Inside the water a hit goes to the nearest node, so 0.4 lands on node 0 and 9.6 on node 10.
    // Positions -0.05 and 10.05 are nearest to an end node too, but lie outside and must do
    // nothing.
    for (Case c :
         {Case{0, 0}, Case{10, 10}, Case{0.4f, 0}, Case{9.6f, 10}, Case{-0.05f, -1}, Case{10.05f, -1}}) {
        SCOPED_TRACE(c.x);
        engine::TestWorld world(fieldtest::WithContent());
        auto& w = MakeWater(world, {});
        w._Splash = "Scenery/WaterDrops";
        w._SplashRate = 1.01f;  // every crossing throws drops
        w.Splash(w._NodeXs[0] + w.NodeSpacing() * c.x, {2, -10});
        // No spring step has run since the splash, so the velocity sits in the hit node alone and
        // its neighbours still have 0.
        for (int i = 0; i < w.NodeCount(); ++i)
            EXPECT_FLOAT_EQ(w._Velocities[i], i == c.node ? -0.76f : 0) << i;
        EXPECT_EQ(w.transform().Find("WaterDrops(Clone)") != nullptr, c.node >= 0);
    }
}

TEST(Water, SplashSoundsComeNoCloserThanFifteenHundredthsOfASecond) {
    engine::TestWorld world(fieldtest::WithContent());
    scenerytest::KeepLogOn();
    scenerytest::MainCameraAt({0, 0, -10});
    auto& w = MakeWater(world, {});
    w._Splash = "Scenery/WaterDrops";
    w._SplashAudio = "water_surface_splash";
    w._SplashRate = 1.01f;
    world.Step(2);
    // Stops here if the camera does not see the water, before the sound checks rely on that setup.
    ASSERT_TRUE(w.SurfaceRenderer()->isVisible());
    std::vector<double> sounded;
    // A sound's object lives for several frames, so remembering its address counts it once, in the
    // frame when it first appears.
    std::set<const engine::GameObject*> seen;
    for (int frame = 0; frame < 120; ++frame) {
        // Splashes on every frame, far more often than sounds are allowed, so the gaps measured
        // below come from the limit and not from the test.
        w.Splash(0, {30, -30});
        for (auto* c : w.transform().children())
            if (c->gameObject().name() == "Audio:water_surface_splash" &&
                seen.insert(&c->gameObject()).second) {
                sounded.push_back(engine::Time::time());
                auto* source = c->gameObject().GetComponent<engine::AudioSource>();
                ASSERT_NE(source, nullptr);
                // The volume must stay within 1 even for a hard hit such as this one.
                EXPECT_LE(source->volume(), 1);
            }
        world.Step();
    }
    ASSERT_GE(sounded.size(), 5u) << "two seconds of splashing";
    // With gaps of 0.15 s, two seconds hold sounds at 0, 0.15 and so on up to 1.95, which makes 14
    // at most.
    EXPECT_LE(sounded.size(), 14u);
    for (std::size_t i = 1; i < sounded.size(); ++i)
        EXPECT_GE(sounded[i] - sounded[i - 1], 0.15 - 1e-6) << i;
    EXPECT_FALSE(world.SawWarning("There is no this audio clip"));
}

TEST(Water, LiftGoesFromNoneAtTheSurfaceToFullOneBoxBelow) {
    struct Case {
        float bottom;  // of a box 0.5 high, the rest surface at 0
        float sink;
        float fraction;
    };
    // The fraction is the depth of the box's bottom below the surface, less the sink, divided by
    // the height and held between 0 and 1. Bottom -0.5 with sink 0.25 gives (0.5 - 0.25) / 0.5 =
    // 0.5; bottom -0.2 with the same sink would be negative and gives 0.
    const Case cases[] = {{0, 0, 0},  {0.3f, 0, 0},         {-0.25f, 0, 0.5f}, {-0.5f, 0, 1},
                          {-2, 0, 1}, {-0.5f, 0.25f, 0.5f}, {-0.2f, 0.25f, 0}};
    for (auto c : cases)
        EXPECT_NEAR(Water::LiftFraction(0, c.bottom + 0.25f, 0.5f, c.sink), c.fraction, 1e-5f)
            << c.bottom << " " << c.sink;
}

namespace {

// Both pointers refer to parts of an object created in the world and are valid only while it
// lives.
struct Floater {
    engine::GameObject* obj;
    engine::Rigidbody2D* body;
};

// A 1 x 0.4 wooden box with two colliders side by side, in a pond 10 wide whose surface is at y 1.
Floater MakeFloater(engine::TestWorld& w, Vec2 at, bool floats = true, float density = 0.5f) {
    auto& g = w.Create("Log");
    g.transform().SetPosition(Vec3(at, 0));
    auto& body = g.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1);
    // Half-width boxes at -0.25 and 0.25 together cover x -0.5 to 0.5, the same 1 x 0.4 as the
    // floating size. Two colliders mean two enter and two exit events for one body.
    for (float x : {-0.25f, 0.25f}) {
        auto& box = g.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.5f, 0.4f});
        box.SetOffset({x, 0});
    }
    // Without this component the body is an ordinary falling one, which serves as the
    // counterexample.
    if (floats) {
        auto& f = g.AddComponent<FloatingObject>();
        f._Size = {1, 0.4f};
        f._Density = density;
        f._FixRotation = true;
    }
    return {&g, &body};
}

}  // namespace

TEST(Water, AFloatingLogSettlesAtTheSurfaceAndALogWithoutFloatSinks) {
    for (bool floats : {true, false}) {
        SCOPED_TRACE(floats);
        engine::TestWorld world(fieldtest::WithContent());
        auto& w = MakeWater(world, {.size = {10, 2}, .edges = 40});
        w.SetCamera(nullptr);
        auto log = MakeFloater(world, {0, 1.6f}, floats);
        // Starts tilted, so that ending near 0 degrees proves a righting force and not just an
        // undisturbed drop.
        log.body->SetRotation(30);
        world.StepSeconds(6);
        const float y = log.body->position().y;
        if (floats) {
            // Density 0.5: half the box under the surface.
            EXPECT_NEAR(y, 1, 0.08f);
            // The angle is wrapped first because the body's rotation may have gone through whole
            // turns; 359 degrees then counts as -1.
            EXPECT_NEAR(engine::WrapAngle180(log.body->rotation()), 0, 3) << "pulled back upright";
            EXPECT_EQ(w.Bodies().size(), 1u);
        } else {
            // The water's bottom is at y -1, so below -5 the log has fallen right through.
            EXPECT_LT(y, -5) << "nothing holds it up";
            EXPECT_TRUE(w.Bodies().empty());
        }
    }
}

TEST(Water, AFloaterStaysInTheWaterUntilItsLastColliderLeaves) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& w = MakeWater(world, {});
    // Placed at y 5, well above the water, and the world is never stepped, so the enter and exit
    // calls below are the only ones the water gets.
    auto log = MakeFloater(world, {0, 5});
    auto colliders = log.obj->GetComponents<engine::BoxCollider2D>();
    w.OnTriggerEnter2D(*colliders[0]);
    w.OnTriggerEnter2D(*colliders[1]);
    EXPECT_EQ(w.Bodies().size(), 1u) << "tracked once";
    // Contacts are counted per body: two enters make 2, the first exit leaves 1, and the body goes
    // at 0. Dropping it at the first exit would end the lift while half the log is still in the
    // water.
    w.OnTriggerExit2D(*colliders[0]);
    ASSERT_EQ(w.Bodies().size(), 1u) << "the other collider still touches";
    EXPECT_EQ(w.Floaters().size(), 1u);
    w.OnTriggerExit2D(*colliders[1]);
    EXPECT_TRUE(w.Bodies().empty());
    EXPECT_TRUE(w.Floaters().empty());
}

TEST(Water, ADestroyedFloaterLeavesTheLists) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& w = MakeWater(world, {.size = {10, 2}, .edges = 40});
    auto log = MakeFloater(world, {0, 1.2f});
    world.StepSeconds(0.5f);
    ASSERT_EQ(w.Bodies().size(), 1u);
    // The test sends no exit call for the destroyed log, yet both lists must have let go of it a
    // few steps later, or the water would keep working with a dead body.
    engine::DestroyImmediate(*log.obj);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(w.Bodies().empty());
    EXPECT_TRUE(w.Floaters().empty());
}

TEST(Water, AnAnimationWaterMovesButNeverSplashesLiftsOrDetects) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& w = MakeWater(
        world,
        {.type = WaterType::Animation, .edges = 30, .idleWaves = 1, .idleForce = 0.01f, .idleSpeed = 20});
    w._Splash = "Scenery/WaterDrops";
    w._SplashRate = 1.01f;
    w._IntoWaterAudio = "water_drop_in";
    EXPECT_EQ(TriggerChildren(w), 0) << "no edge triggers";
    // Copied after the rebuild, whose warm-up may already have moved the surface, so later
    // differences come from this test alone.
    const auto before = w._NodeYs;
    const auto speeds = w._Velocities;
    w.Splash(0, {0, -20});
    // The splash has to be ignored completely: no velocity in any node and, below, no drops.
    EXPECT_EQ(w._Velocities, speeds);
    EXPECT_EQ(w.transform().Find("WaterDrops(Clone)"), nullptr);
    world.StepSeconds(0.5f);
    EXPECT_NE(w._NodeYs, before) << "the idle waves go on";
    auto log = MakeFloater(world, {0, 1.2f});
    world.StepSeconds(3);
    EXPECT_LT(log.body->position().y, -5) << "no lift";
    EXPECT_EQ(w.transform().Find("Audio:water_drop_in"), nullptr);
}

TEST(Water, TheSurfaceStandsStillOutsideTheCameraWindow) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& cam = world.Create("Cam");
    // 400 segments, 200 simulated around the camera.
    auto& w = MakeWater(world, {.size = {40, 2}, .edges = 400});
    w.SetCamera(&cam);
    cam.transform().SetPosition({0, 0, -10});
    w.UpdateActiveWindow();
    // A hundred nodes to either side of node 200.
    EXPECT_EQ(w.ActiveStart(), 100);
    EXPECT_EQ(w.ActiveEnd(), 300);
    // This is node 5. The window would begin at -95 and is cut to 0, while its end stays at 5 +
    // 100 = 105, so it shrinks instead of shifting.
    cam.transform().SetPosition({-19.5f, 0, -10});
    w.UpdateActiveWindow();
    EXPECT_EQ(w.ActiveStart(), 0);
    EXPECT_EQ(w.ActiveEnd(), 105);

    // Waves running near the right end, pinned nodes included, when the camera leaves.
    cam.transform().SetPosition({18, 0, -10});
    // x 19.8 is node 398 of 0 to 400, among the six pinned at the right end. It matters because
    // pinning alone would change the heights if it still ran on a frozen surface.
    w.Splash(19.8f, {0, -20});
    w.Splash(18, {0, -20});
    world.StepSeconds(0.1f);
    cam.transform().SetPosition({w.WindowMax() + 1, 0, -10});
    world.StepSeconds(0.05f);
    // Splashed while the window is empty: the velocity is stored in the node but must not move
    // anything until the camera returns.
    w.Splash(18, {0, -20});
    const auto still = w._NodeYs;
    const auto mesh = w.SurfaceRenderer()->mesh->vertices;
    ASSERT_NE(still[w.NodeCount() - 3], w._Tops[w.NodeCount() - 3]) << "a pinned node is off its rest";
    world.StepSeconds(1);
    // An empty window, start equal to end, is how a water out of view is expressed.
    EXPECT_EQ(w.ActiveStart(), w.ActiveEnd());
    // Compared exactly, since even a tiny drift would show that some stage still runs.
    EXPECT_EQ(w._NodeYs, still) << "frozen exactly as it was";
    EXPECT_EQ(w.SurfaceRenderer()->mesh->vertices, mesh);
    cam.transform().SetPosition({18, 0, -10});
    world.StepSeconds(0.2f);
    EXPECT_NE(w._NodeYs, still) << "the kept splash moves the surface once the camera is back";
}

TEST(Water, TooFewNodesNeitherHangNorReadOutOfRange) {
    // -3 and 0 give no nodes. With 1, 2 or 4 segments the two pinned groups of six overlap, and
    // with 11 the 12 nodes are just enough for them to meet.
    for (int edges : {-3, 0, 1, 2, 4, 11}) {
        SCOPED_TRACE(edges);
        engine::TestWorld world(fieldtest::WithContent());
        auto& w = MakeWater(world, {.edges = edges, .idleWaves = 1, .idleForce = 0.1f, .idleSpeed = 30});
        w._Splash = "Scenery/WaterDrops";
        w._SplashRate = 1.01f;
        // Both ends and the middle, where a wrong index would most likely leave the short arrays.
        for (float x : {-5.f, 0.f, 5.f})
            w.Splash(x, {3, -20});
        world.StepSeconds(0.5f);
        for (float y : w._NodeYs)
            EXPECT_TRUE(std::isfinite(y));
        // A count below 1 yields an empty water, not a negative or single-node one.
        EXPECT_EQ(w.NodeCount(), edges >= 1 ? edges + 1 : 0);
    }
}

TEST(WaterFullAudio, TheWaterfallRoarsOnlyWhileItIsOnScreen) {
    engine::TestWorld world(fieldtest::WithContent());
    scenerytest::KeepLogOn();
    scenerytest::MainCameraAt({0, 0, -10});
    auto& fall = world.Create("WaterFall");
    auto& sr = fall.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(
        engine::Sprite::Create(engine::Texture::LoadOrPlaceholder("Textures/Props/waterfall"), {0.5f, 0}));
    fall.AddComponent<WaterFullAudio>();
    // The steps give the renderer time to notice whether it is in view, which is what starts and
    // stops the loop.
    world.Step(2);
    EXPECT_TRUE(App::Audio()->IsPlaying("water_fall_loop"));
    // Far outside the camera's view at the origin, while the object itself stays active.
    fall.transform().SetPosition({500, 0, 0});
    world.Step(2);
    EXPECT_FALSE(App::Audio()->IsPlaying("water_fall_loop"));
    fall.transform().SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_TRUE(App::Audio()->IsPlaying("water_fall_loop")) << "and again when it comes back";
    EXPECT_FALSE(world.SawWarning("There is no this audio clip"));
}

TEST(WaterSplash, AWaterfallFoamsWhileTouchedAndLetsTheToughHullAndSoilTriggersThrough) {
    struct Case {
        const char* name;
        const char* tag;
        bool splashes;
    };
    for (Case c : {Case{"Wheel", "Wheel", true}, Case{"Hull", "ToughCar", false},
                   Case{"LeftSpwanTrigger", "SpwanSoil", false}}) {
        SCOPED_TRACE(c.name);
        engine::TestWorld world(fieldtest::WithContent());
        scenerytest::KeepLogOn();
        scenerytest::KeepLogOn();
        auto& zone = world.Create("WaterSplash");
        auto& foam = world.Create("Foam");
        foam.transform().SetParent(&zone.transform(), false);
        auto& ps = foam.AddComponent<engine::ParticleSystem>();
        // Off at the start, so that playing particles can only come from the trigger call.
        ps.playOnAwake = false;
        auto& splash = zone.AddComponent<WaterSplash>();
        world.Step();
        // These values were not set by the test; after one step the splash component has written
        // them to the particle system of its child.
        EXPECT_TRUE(ps.loop);
        EXPECT_FLOAT_EQ(ps.startLifetime, 2);
        auto& other = world.Create(c.name);
        other.SetTag(c.tag);
        auto& box = other.AddComponent<engine::BoxCollider2D>();
        splash.OnTriggerEnter2D(box);
        bool clip = false;
        // Accepts any clip of the list, so the check does not depend on which one was picked.
        for (const char* n : splash.SplashClips)
            clip |= App::Audio()->IsPlaying(n);
        EXPECT_EQ(clip, c.splashes);
        EXPECT_EQ(ps.isPlaying(), c.splashes);
        splash.OnTriggerExit2D(box);
        // Holds in all three cases: the wheel's exit stops the foam, and for the other two it
        // never started.
        EXPECT_FALSE(ps.isPlaying());
        EXPECT_FALSE(world.SawWarning("There is no this audio clip"));
    }
}

TEST(Water, AWaterTakenOutOfItsFieldTakesItsSplashesWithIt) {
    engine::TestWorld world(fieldtest::WithContent());
    // Set before the field is loaded, because the field is built from the stored state and the
    // ditch is expected in it.
    engine::Settings::SetString("scene4LandState", "Waste");
    auto& car = fieldtest::LoadField(world, "car04", "犁工具1");
    auto* ditch = engine::GameObject::Find("Ditch");
    ASSERT_NE(ditch, nullptr);
    engine::Destroy(*ditch);
    // The car is moved only after the ditch has been destroyed, and four seconds of driving
    // physics then follow, long enough for anything still referring to the ditch to be used.
    car.transform().SetPosition({44.2f, 1.2f, 0});
    world.StepSeconds(4);
    EXPECT_EQ(engine::GameObject::Find("Ditch"), nullptr);
}
