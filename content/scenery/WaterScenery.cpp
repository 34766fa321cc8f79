#include "content/scenery/WaterScenery.hpp"

#include <cmath>
#include <string>

#include "content/field/FieldParts.hpp"
#include "content/scenery/Spots.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/UITexture.hpp"
#include "scenery/Cloud.hpp"
#include "scenery/ParticleShow.hpp"
#include "scenery/PhysicsMaterialChange.hpp"
#include "scenery/SkyBridge.hpp"
#include "scenery/UpBridge.hpp"
#include "scenery/Water.hpp"
#include "scenery/WaterFullAudio.hpp"
#include "scenery/WaterSplash.hpp"
#include "scenery/WoodAudio.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using fieldparts::Child;
using fieldparts::Picture;
using fieldparts::Place;

namespace scenery_content {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kTop{0.5f, 1.f};
constexpr const char* kDrops = "Scenery/WaterDrops";
constexpr Color kPondBlue = Color::Hex(0x4FB8E8B8);
constexpr Color kDitchBlue = Color::Hex(0x3FA6DCB0);
// In front of the wheels (17), behind the tool bag (19): the tractor wades in the water.
constexpr int kWaterOrder = 18;

// The splash particles a water throws (it sets their colour, speed and life).
GameObject& WaterDrops(Scene& s) {
    auto& g = GameObject::Create("WaterDrops", &s);
    auto& ps = g.AddComponent<engine::ParticleSystem>();
    ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Props/splash_drop");
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.3f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 6}};
    ps.startSize = 0.13f;
    ps.coneAngle = 22;
    ps.gravityModifier = 1.6f;
    ps.maxParticles = 12;
    ps.colorOverLifetime = {true, Color::White(), {1, 1, 1, 0}};
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.sizeOverLifetime = {true, 1, 0.4f};
    g.AddComponent<ParticleDepth>();
    return g;
}

// A still picture under the water's own object.
void WaterArt(GameObject& parent, const char* name, const char* picture, Vec3 at, Vec2 pivot, int order,
              Vec2 scale = {1, 1}) {
    auto& g = Child(parent, name, at);
    g.transform().SetLocalScale({scale.x, scale.y, 1});
    Picture(g, picture, pivot, order);
}

// The foam at a waterfall's foot or a ditch's surface: a trigger that sets the splash going.
void SplashZone(GameObject& parent, Vec3 at, Vec2 size, bool waterfall, int order) {
    auto& zone = Child(parent, "WaterSplash", at);
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    auto& foam = Child(zone, "Foam");
    auto& ps = foam.AddComponent<engine::ParticleSystem>();
    ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Props/water_drop");
    ps.playOnAwake = false;
    ps.rateOverTime = waterfall ? 18 : 30;
    ps.duration = waterfall ? 5 : 0.6f;
    ps.startSpeed = waterfall ? 2.2f : 3.5f;
    ps.startSize = 0.14f;
    ps.coneAngle = 35;
    ps.shapeRadius = size.x * 0.3f;
    ps.gravityModifier = 0.8f;
    ps.maxParticles = 60;
    ps.startColor = Color::Hex(0xE8F8FFFF);
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // A waterfall's foam loops while touched; a puddle's is one short burst.
    ps.loop = waterfall;
    auto& order_ = foam.AddComponent<ParticleShow>();
    order_.Order = order;
    zone.AddComponent<WaterSplash>().IsWaterFall = waterfall;
}

Water& NewWater(GameObject& g, WaterType type, WaterShape shape, Vec2 size, int edges, Color color,
                int order) {
    auto& w = g.AddComponent<Water>();
    w._Type = type;
    w._Shape = shape;
    w._Size = size;
    w._EdgeCount = edges;
    w._Color = color;
    w._Splash = kDrops;
    w._SplashAudio = "water_surface_splash";
    w._IntoWaterAudio = "water_drop_in";
    auto& r = g.GetOrAddComponent<engine::MeshRenderer>();
    r.sortingOrder = order;
    return w;
}

// Field 2: a pond behind the strip, fed by a waterfall on its left bank. Nothing of the field's own
// lane reaches it, so it is a surface of idle waves only; the ducks, the frog and the fish live on it.
void Pond(Scene& s) {
    const auto& p = scenery_spots::kField2Pond;
    const float w = p.right - p.left, h = p.surfaceY - p.bottomY;
    auto& pond = Place(s, "Pond", {(p.left + p.right) / 2, (p.surfaceY + p.bottomY) / 2, p.z});
    pond.SetLayer("Water");
    // Behind the field's ground (orders 1-2), in front of the hills (-50) and the decor (-10).
    auto& water = NewWater(pond, WaterType::Animation, WaterShape::BottomEllipse, {w, h}, 96, kPondBlue, -7);
    water._IdleWaveNum = 3;
    water._IdleWaveForce = 0.004f;
    water._IdleWavesSpeed = 12;
    water._Tension = 0.025f;
    WaterArt(pond, "Bed", "Props/pond_bed", {0, h / 2 + 0.12f, 0}, kTop, -8, {w / 12.f, 1});
    water.Rebuild();

    // The waterfall tumbles from a rock ledge into the pond's left end.
    auto& fall = Place(s, "WaterFall", {p.left + 0.9f, p.bottomY + 0.3f, p.z + 0.1f});
    Picture(fall, "Props/waterfall", kBottom, -6);
    fall.AddComponent<WaterFullAudio>();
    SplashZone(fall, {0.1f, h - 0.2f, 0}, {0.8f, 0.4f}, true, -5);
}

GameObject* RootNamed(Scene& s, const char* name) {
    for (GameObject* g : s.rootObjects())
        if (g->name() == name) return g;
    return nullptr;
}

// Field 3: past the flag, a cliff with a lift that takes the tractor up to the plateau (return ride,
// from its left end) and back down (outward ride, from its right end on top). The field's work ends at
// the flag, so the lift waits there for a tractor that comes on.
void LiftBridge(Scene& s) {
    const float cliff = kField3CliffX, top = kField3CliffTop;
    auto& rock = Place(s, "Cliff", {cliff, top, 0});
    fieldparts::Tiles(rock, "Props/cliff_block", 0, kField3PlateauTo - cliff, 2, 0.12f, kTop, 3);

    constexpr float kPlatform = 5;
    const float bottomX = kField3LiftFrom + kPlatform / 2, topX = cliff - kPlatform / 2;
    auto& bridge = Place(s, "UpBridge");
    // Two posts carry the rail the lift runs on.
    for (float x : {kField3LiftFrom - 0.3f, cliff - 0.25f}) {
        auto& post = Child(bridge, "Post", {x, -0.1f, 0.5f});
        post.transform().SetLocalScale({1, (top + 1) / 1.7f, 1});
        Picture(post, "Props/bridge_post", kBottom, -2);
    }
    auto& rail = Child(bridge, "Rail", {(kField3LiftFrom + cliff) / 2, top + 0.9f, 0.5f});
    rail.transform().SetLocalScale({(cliff - kField3LiftFrom + 0.6f) / 1.0f, 1, 1});
    Picture(rail, "Props/bridge_plank", kCentre, -1);
    // The carriage runs along the rail; the platform hangs from it and goes up and down.
    auto& carriage = Child(bridge, "Lift", {bottomX, 0, 0});
    auto& along = carriage.AddComponent<engine::TweenPosition>();
    along.from = {topX, 0, 0};
    along.to = {bottomX, 0, 0};
    along.duration = 1.6f;
    along.method = engine::UITweener::Method::EaseInOut;
    auto& platform = Child(carriage, "PT", {0, 0, 0});
    auto& lift = platform.AddComponent<engine::TweenPosition>();
    lift.from = {0, top, 0};
    lift.to = {0, 0, 0};
    lift.duration = 2.2f;
    lift.method = engine::UITweener::Method::EaseInOut;
    // At rest at the bottom left: both tweens at their ends, so the ride from the left plays them back.
    for (engine::TweenPosition* t : {&along, &lift}) {
        t->Play(false);
        t->ResetToBeginning();
        t->SetEnabled(false);
    }
    auto& deck = Child(platform, "Deck");
    deck.SetLayer("Ground");
    engine::BuildGroundFromPath(deck, {{-kPlatform / 2, 0}, {kPlatform / 2, 0}});
    auto& art = Child(platform, "Art", {0, 0.06f, 0});
    art.transform().SetLocalScale({kPlatform / 2.6f, 1, 1});
    Picture(art, "Props/bridge_lift", kTop, 4);
    // The two ends: the bottom one where a tractor from the left is fully on the platform, the top
    // one at the platform's left edge, clear of a tractor just let go there.
    auto& left = fieldparts::TriggerBox(s, "LiftLeft", "Untagged", {bottomX + kPlatform / 2 - 0.6f, 0.8f},
                                        {0.3f, 1.6f});
    auto& right = fieldparts::TriggerBox(s, "LiftRight", "Untagged",
                                         {topX - kPlatform / 2 + 0.2f, top + 0.8f}, {0.3f, 1.6f});
    auto& up = bridge.AddComponent<UpBridge>();
    up.HorTp = &along;
    up.VerTp = &lift;
    up.Left = &left;
    up.Right = &right;
    up.PT = &platform;
}

// The depth of field 4's ditch below the ground at x (a smooth dip).
float DitchY(float x) {
    const float u = (x - kField4DitchFrom) / (kField4DitchTo - kField4DitchFrom);
    if (u <= 0 || u >= 1) return 0;
    return -kField4DitchDepth * (1 - std::cos(2 * engine::kPi * u)) / 2;
}

// Field 4: a ditch after the strip with a plank bridge over it that gives way, a floating log, a
// wooden crate on the bridge, and splashing water the tractor drives through on its way to the flag.
void Ditch(Scene& s) {
    const float from = kField4DitchFrom, to = kField4DitchTo, mid = (from + to) / 2;
    // Where the dip reaches the still surface.
    const float t = std::acos(1 - 2 * -kField4WaterY / kField4DitchDepth) / (2 * engine::kPi);
    const float wetFrom = from + (to - from) * t, wetTo = to - (to - from) * t;
    const float depth = kField4DitchDepth + kField4WaterY;

    auto& bed = Place(s, "DitchBed", {mid, 0.1f, 0});
    Picture(bed, "Props/ditch_bed", kTop, 2);
    auto& ditch = Place(s, "Ditch", {(wetFrom + wetTo) / 2, kField4WaterY - depth / 2, 0});
    ditch.SetLayer("Water");
    auto& water = NewWater(ditch, WaterType::Interaction, WaterShape::BottomEllipse, {wetTo - wetFrom, depth},
                           30, kDitchBlue, kWaterOrder);
    water._SplashRate = 0.25f;
    // A ditch is small: a falling tractor makes waves, not a flood.
    water._VelocityScale = {0.06f, 0.06f};
    water._IdleWaveNum = 1;
    water._IdleWaveForce = 0.002f;
    water._IdleWavesSpeed = 10;
    water.Rebuild();
    SplashZone(ditch, {0, depth / 2, 0}, {wetTo - wetFrom - 1, 0.3f}, false, kWaterOrder);

    // The log floats on the far side; the crate waits on the bridge and goes in with it.
    auto floater = [&](const char* name, const char* picture, Vec3 at, Vec2 size,
                       float density) -> GameObject& {
        auto& g = Place(s, name, at);
        auto& body = g.AddComponent<engine::Rigidbody2D>();
        body.SetMass(1);
        body.SetAngularDrag(0.5f);
        auto& box = g.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        auto& f = g.AddComponent<FloatingObject>();
        f._Size = size;
        f._Density = density;
        f._FixRotation = true;
        g.AddComponent<WoodAudio>();
        Picture(g, picture, kCentre, 12);
        return g;
    };
    floater("Log", "Props/log", {wetTo - 1.3f, kField4WaterY + 0.05f, 0}, {1.8f, 0.4f}, 0.5f);
    floater("Crate", "Props/crate", {mid + 2.2f, 0.36f, 0}, {0.7f, 0.7f}, 0.6f);

    auto& bridge = Place(s, "SkyBridge", {mid, 0, 0});
    auto& sky = bridge.AddComponent<SkyBridge>();
    constexpr int kPlanks = 8;
    const float plank = (to - from) / kPlanks;
    for (int i = 0; i < kPlanks; ++i) {
        auto& p = Child(bridge, "Plank" + std::to_string(i), {from - mid + plank * (i + 0.5f), -0.12f, 0});
        auto& body = p.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = p.AddComponent<engine::BoxCollider2D>();
        box.SetSize({plank + 0.02f, 0.24f});
        auto& art = Child(p, "Art");
        art.transform().SetLocalScale({plank / 1.0f, 1, 1});
        Picture(art, "Props/bridge_plank", kCentre, 6);
        sky.Rgs.push_back(&body);
    }
    for (float x : {from - mid, to - mid}) {
        auto& post = Child(bridge, "Post", {x, -0.9f, 0});
        auto& sr = Picture(post, "Props/bridge_post", kBottom, 7);
        if (!sky.BridgeRender) sky.BridgeRender = &sr;
    }
    // The planks give way when the tractor's front is a little past the first third.
    auto& trigger = bridge.AddComponent<engine::BoxCollider2D>();
    trigger.SetTrigger(true);
    trigger.SetSize({0.4f, 1.6f});
    trigger.SetOffset({from - mid + (to - from) * 0.4f, 1.0f});
}

// The farm ground of a field takes its driving material from the land state.
void GroundMaterial(Scene& s) {
    if (GameObject* g = RootNamed(s, "Ground"); g && g->GetComponent<engine::EdgeCollider2D>())
        g->AddComponent<PhysicsMaterialChange>();
}

}  // namespace

std::vector<Vec2> Field3Ground() {
    return {
        {-20, 0.4f},           {-5, 0},
        {kField3CliffX, 0},    {kField3CliffX, kField3CliffTop},
        {kField3PlateauTo, kField3CliffTop}, {kField3PlateauTo + 3, 0},
        {130, 0}};
}

std::vector<Vec2> Field4Ground() {
    std::vector<Vec2> path{{-20, 0}};
    constexpr int kSteps = 20;
    for (int i = 0; i <= kSteps; ++i) {
        const float x =
            kField4DitchFrom + (kField4DitchTo - kField4DitchFrom) * static_cast<float>(i) / kSteps;
        path.push_back({x, DitchY(x)});
    }
    // On to the plane's strip, 45 past the flag.
    path.push_back({130, 0});
    return path;
}

void WaterScenery(Scene& s, int field) {
    GroundMaterial(s);
    switch (field) {
        case 2:
            Pond(s);
            break;
        case 3:
            LiftBridge(s);
            break;
        case 4:
            Ditch(s);
            break;
        default:
            break;
    }
}

void SmartClouds(GameObject& cloudSet) {
    for (engine::Transform* c : cloudSet.transform().children()) {
        auto& move = c->gameObject().AddComponent<CloudSmartMove>();
        // The band around the farm camera's view at the clouds' depth (about 15 units wide on 4:3).
        move._MoveWidth = 24;
        move._MinSpeed = 0.15f;
        move._MaxSpeed = 0.5f;
        // Behind the hills, so a low cloud sinks behind them instead of floating over the meadow.
        if (auto* sr = c->gameObject().GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = -60;
    }
}

void SelectScreenClouds(GameObject& ui) {
    const Vec2 half = screens_layout::HalfScreen();
    auto& layer = screens_layout::Node(ui, "Clouds");
    auto& drift = layer.AddComponent<SelectCloud>();
    drift.LeftBorder = -half.x - 160;
    drift.RightBorder = half.x + 60;
    drift.SpeedLeftlim = 18;
    drift.SpeedRightLim = 40;
    const float xs[] = {-520, -150, 260, 600};
    for (int i = 0; i < 4; ++i) {
        auto& cloud = screens_layout::Picture(layer, "Cloud" + std::to_string(i), "cloud",
                                              {xs[i], half.y - 70 - 45.f * static_cast<float>(i % 2), 0}, -9)
                          .gameObject();
        auto& fade = cloud.AddComponent<engine::TweenAlpha>();
        fade.from = 1;
        fade.to = 0;
        fade.duration = 1.2f;
        fade.SetEnabled(false);
        drift.Clouds.push_back(&cloud);
    }
}

void PlaneScreenClouds(GameObject& cloud) {
    auto& move = cloud.AddComponent<CloudMove>();
    move._MoveWidth = static_cast<int>(screens_layout::HalfScreen().x * 2 + 400);
    move._MinSpeed = 12;
    move._MaxSpeed = 30;
}

void RegisterWaterScenery() {
    engine::Templates::Register(kDrops, WaterDrops);
}

}  // namespace scenery_content
