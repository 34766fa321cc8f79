#include "content/field/FieldParts.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "field/DriverAnimation.hpp"
#include "field/ExPlane.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace fieldparts {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kTop{0.5f, 1.f};

// The plane's pictures are drawn at 1.4 times their size; the layout below is in world units of the
// plane facing right, its origin 1.6 above the bottom of its wheels (so it stands where a tractor is
// dropped in).
constexpr float kArtScale = 1.4f;
constexpr float kBodyY = -0.3f;      // the fuselage's middle under the origin
constexpr float kGearTop = -0.65f;   // where the struts leave the fuselage
constexpr float kGearLength = 0.7f;  // strut top to wheel centre (the gear picture at its own size)
constexpr float kWheelRadius = 0.25f;
constexpr float kGearFront = 0.75f, kGearRear = -0.55f;

// Mass and drag: the engine's 25 N take the plane past 8 units/s within about 8 units of runway,
// and the 25 N of lift past 7 units/s carry its 19.6 N of weight; in finger flight (no gravity) the
// 45 to 60 N of thrust cruise it at about 20 to 27 units/s.
constexpr float kMass = 2.0f;
constexpr float kDrag = 1.1f;
constexpr float kAngularDrag = 3.0f;

struct PlaneLook {
    const char* name;
    const char* picture;
    Color spray;  // the spray while a finger is down
};
const PlaneLook kPlanes[] = {
    {"yellowplane", "Vehicles/plane_yellow", Color::Hex(0xA6E063FF)},
    {"redplane", "Vehicles/plane_red", Color::Hex(0xFF8FB1FF)},
    {"blueplane", "Vehicles/plane_blue", Color::Hex(0xFFC83DFF)},
};

// One landing gear: strut and wheel, hinged under the fuselage; forward folds it back into the body.
void Gear(GameObject& plane, ExPlane& ctl, const std::string& name, float x) {
    auto& g = Child(plane, name, {x, kGearTop, 0});
    auto& art = Child(g, "Art");
    Picture(art, "Vehicles/plane_gear", kTop, 19);
    auto& wheel = g.AddComponent<engine::CircleCollider2D>();
    wheel.SetRadius(kWheelRadius);
    wheel.SetOffset({0, -kGearLength});
    // The wheels roll, so the ground holds nothing back.
    wheel.SetSharedMaterial(engine::PhysicsMaterial2D{0.f, 0.f});
    auto& move = g.AddComponent<engine::TweenPosition>();
    move.from = {x, kGearTop, 0};
    move.to = {x, kGearTop + 0.3f, 0};
    move.duration = 0.8f;
    move.method = engine::UITweener::Method::EaseInOut;
    move.SetEnabled(false);
    auto& fold = g.AddComponent<engine::TweenRotation>();
    fold.from = 0;
    fold.to = -80;
    fold.duration = 0.8f;
    fold.method = engine::UITweener::Method::EaseInOut;
    fold.SetEnabled(false);
    ctl.WheelsTs.push_back(&move);
    ctl.WheelsTr.push_back(&fold);
}

// The propeller: its animator spins it (the playback speed is the propeller speed) until "Load".
void Propeller(GameObject& plane, ExPlane& ctl) {
    auto& p = Child(plane, "Propeller", {1.62f, kBodyY - 0.1f, 0});
    p.transform().SetLocalScale({kArtScale, kArtScale, 1});
    Picture(p, "Vehicles/plane_propeller", kCentre, 24);
    auto spin = std::make_shared<engine::AnimationClip>("Spin");
    spin->length = 0.16f;
    spin->loop = true;
    spin->SetCurve(
        engine::AnimatedProperty::ScaleY,
        engine::AnimationCurve::Polyline(
            {{0, kArtScale}, {0.04f, 0.2f}, {0.08f, -kArtScale}, {0.12f, 0.2f}, {0.16f, kArtScale}}));
    auto rest = std::make_shared<engine::AnimationClip>("Rest");
    rest->length = 1;
    rest->loop = true;
    rest->SetCurve(engine::AnimatedProperty::ScaleY,
                   engine::AnimationCurve::Linear(0, kArtScale, 1, kArtScale));
    auto ctlr = std::make_shared<engine::AnimatorController>("Propeller");
    ctlr->AddParameter("Load", engine::AnimatorParameterType::Bool);
    ctlr->AddState("Spin", spin);
    ctlr->AddState("Rest", rest);
    ctlr->AddTransition("Spin", "Rest").When("Load");
    auto& am = p.AddComponent<engine::Animator>();
    am.SetController(ctlr);
    am.SetEnabled(false);
    ctl.Am = &am;
}

// The spray mist under the spray bar, falling behind the plane.
void Spray(GameObject& plane, ExPlane& ctl, Color colour) {
    auto& g = Child(plane, "Spray", {0.1f, kBodyY - 0.55f, 0});
    // Particles leave along the object's up: turned over, they fall.
    g.transform().SetLocalRotation(160);
    auto& ps = g.AddComponent<engine::ParticleSystem>();
    ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Props/spray_mist");
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.playOnAwake = false;
    ps.startLifetime = 1.1f;
    ps.startSpeed = 2.5f;
    ps.startSize = 0.55f;
    ps.rateOverTime = 45;
    ps.coneAngle = 25;
    ps.gravityModifier = 0.25f;
    ps.maxParticles = 80;
    ps.colorOverLifetime = {true, Color::White(), {1, 1, 1, 0}};
    ps.sizeOverLifetime = {true, 0.6f, 1.8f};
    ps.sortingOrder = 18;
    ctl.PSt = &ps;
    ctl.PtColor = colour;
}

void Pilot(GameObject& plane, engine::Rigidbody2D& body) {
    auto& d = Child(plane, "Pilot", {0.28f, kBodyY + 0.26f, 0});
    d.transform().SetLocalScale({kArtScale * 0.8f, kArtScale * 0.8f, 1});
    Picture(d, "Vehicles/pilot_drive", kBottom, 27).flipX = true;
    d.AddComponent<engine::Animator>().SetController(DriverController("pilot"));
    auto& driver = d.AddComponent<DriverAnimation>();
    driver.IsCarDriver = false;
    driver.PlaneBody = &body;
}

GameObject& Plane(Scene& s, const PlaneLook& look) {
    auto& plane = GameObject::Create(look.name, &s);
    plane.SetTag("Plane");
    auto& body = plane.AddComponent<engine::Rigidbody2D>();
    body.SetMass(kMass);
    body.SetDrag(kDrag);
    body.SetAngularDrag(kAngularDrag);
    // It waits kinematic, and upright, until the first finger.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetFixedRotation(true);
    auto& hull = plane.AddComponent<engine::BoxCollider2D>();
    hull.SetSize({2.9f, 0.7f});
    hull.SetOffset({-0.1f, kBodyY - 0.08f});
    auto& art = Child(plane, "Body", {0, kBodyY, 0});
    art.transform().SetLocalScale({kArtScale, kArtScale, 1});
    Picture(art, look.picture, kCentre, 26).flipX = true;

    auto& ctl = plane.AddComponent<ExPlane>();
    ctl.planeState = PlaneState::WatchPaste;
    // The body waits kinematic, so its centre of mass is its origin when the plane takes it over at
    // start: the force points are laid out about the origin. The engine pushes through it; lift a
    // little ahead of it and the tail's push balance to a slight nose-down turn, so the plane levels
    // out as it lifts off.
    Child(plane, "EnginePos", {1.6f, 0, 0});
    Child(plane, "UpPos", {0.3f, 0, 0});
    Child(plane, "DownPos", {-1.5f, 0, 0});
    ctl.Masscenter = &Child(plane, "Masscenter");
    Child(plane, "CameraTarget", {1.5f, 0.5f, 0});
    // Danger is sensed by a trigger circle of its own, apart from the solid hull and wheels.
    auto& danger = Child(plane, "DangerCircle");
    auto& circle = danger.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(8);
    circle.SetTrigger(true);
    ctl.circle = &circle;
    auto& star = Child(plane, "Star", {0, kBodyY + 0.1f, 0});
    star.SetTag("Star");
    auto& starBox = star.AddComponent<engine::CircleCollider2D>();
    starBox.SetRadius(0.6f);
    starBox.SetTrigger(true);

    Gear(plane, ctl, "FrontGear", kGearFront);
    Gear(plane, ctl, "RearGear", kGearRear);
    Propeller(plane, ctl);
    Spray(plane, ctl, look.spray);
    Pilot(plane, body);
    return plane;
}

// The cheering shown under the camera once the plane stands: a ribbon over turning rays and stars.
GameObject& PastVictory(Scene& s) {
    auto& g = GameObject::Create("PastVictory", &s);
    auto& rays = Child(g, "BackLight", {0, 0.6f, 0.2f});
    Picture(rays, "Props/back_light", kCentre, 199).SetColor({1, 1, 1, 0.8f});
    auto& turn = rays.AddComponent<engine::TweenRotation>();
    turn.from = 0;
    turn.to = 360;
    turn.duration = 8;
    turn.style = engine::UITweener::Style::Loop;
    auto& badge = Child(g, "Badge", {0, 1.0f, 0});
    Picture(badge, "UI/badge_pesticide", kCentre, 201);
    auto& ribbon = Child(g, "Ribbon", {0, -1.1f, 0});
    Picture(ribbon, "Field/victory_banner", kCentre, 202);
    auto& grow = g.AddComponent<engine::TweenScale>();
    grow.from = {0.2f, 0.2f, 1};
    grow.to = {1, 1, 1};
    grow.duration = 0.4f;
    grow.method = engine::UITweener::Method::BounceOut;
    return g;
}

}  // namespace

void RegisterPlanes() {
    engine::Templates::Register("Victory/PastVictory", PastVictory);
    for (const auto& look : kPlanes) {
        const PlaneLook* l = &look;
        engine::Templates::Register(std::string("Prefabs/") + look.name,
                                    [l](Scene& s) -> GameObject& { return Plane(s, *l); });
    }
}

}  // namespace fieldparts
