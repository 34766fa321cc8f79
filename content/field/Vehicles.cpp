/*
 * Assembles the tractors and their ploughs in code and registers them as templates under
 * "Prefabs/". Tractor makes the common part: body, jointed wheels, driver, skid marks, controller
 * and exhaust. FarmTractor then adds tools that work the field, while FactoryTractor adds tools
 * for show together with sparks and a link point. Both put the tools on the tractor inactive and
 * list them in a show component. Positions are measured from the body centre, with the wheel
 * bottoms as the common ground line.
 */
#include <array>

#include "content/field/FieldParts.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "field/CarController.hpp"
#include "field/CloserLidiWheel.hpp"
#include "field/DriverAnimation.hpp"
#include "field/ExToolShow.hpp"
#include "field/FirePs.hpp"
#include "field/RedSmokeController.hpp"
#include "field/SoilSpwan.hpp"
#include "field/ToolsShow.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace fieldparts {
namespace {

// Shared by the body, wheels and tools, and equal to the car layer that the falling seeds ignore;
// change both together.
constexpr int kCarLayer = 9;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};

// Where things sit on the tractor body (body centre at the origin, facing right).
constexpr Vec3 kRearWheel{-0.5f, -0.35f, 0};
constexpr Vec3 kFrontWheel{0.7f, -0.55f, 0};
constexpr float kRearRadius = 0.6f;
constexpr float kFrontRadius = 0.4f;
constexpr Vec3 kSeat{-0.56f, -0.35f, 0};
constexpr Vec3 kHitch{-1.16f, -0.37f, 0};
// Follows from the wheels: -0.35 - 0.6 and -0.55 - 0.4 both give -0.95. A new radius or wheel
// height has to keep the two equal, or the tractor tilts and the tools leave the ground.
constexpr float kGround = -0.95f;  // wheel bottoms

struct Plough {
    const char* name;
    const char* frame;
    const char* freshSoil;
};
// The row number is the index used in PloughTool, whose switch picks the matching soil. The names
// become the names of the tool objects.
const std::array<Plough, 5> kPloughs{{
    {"犁工具1", "Tools/plough_frame_red", "Soil/soil_red_1"},
    {"犁工具2", "Tools/plough_frame_purple", "Soil/soil_purple_1"},
    {"犁工具3", "Tools/plough_frame_blue", "Soil/soil_blue_1"},
    {"犁工具4", "Tools/plough_frame_green", "Soil/soil_green_1"},
    {"犁工具5", "Tools/plough_frame_orange", "Soil/soil_orange_1"},
}};

// Makes a wheel as a body of its own, held to the car by a joint. The joint is a component of the
// car, with its anchor at the wheel's starting place, so moving a wheel later means moving its
// anchor too, as Lift does.
engine::Rigidbody2D& Wheel(GameObject& car, const std::string& name, Vec3 at, float radius,
                           const char* picture, float pictureRadius) {
    auto& w = Child(car, name, at);
    w.SetTag("Wheel");
    w.SetLayer(kCarLayer);
    auto& body = w.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1);
    auto& circle = w.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetSharedMaterial(engine::PhysicsMaterial2D{1.f, 0.f});
    auto& art = Child(w, "Art");
    // Fits the picture to the collider: the small wheel is scaled by 0.4 / 0.33, about 1.21, and
    // the big one by 1. The scale is on a child so that the collider keeps its true radius.
    art.transform().SetLocalScale({radius / pictureRadius, radius / pictureRadius, 1});
    Picture(art, picture, kCentre, 17);
    auto& joint = car.AddComponent<engine::WheelJoint2D>();
    joint.connectedBody = &body;
    joint.anchor = at.xy();
    joint.suspension = {5.f, 0.7f, 90.f};
    return body;
}

// Adds a ring slightly larger than the wheel, 0.68 for the big one and 0.48 for the small. The
// solid wheel stops at a surface, while this trigger reaches 0.08 into it and so overlaps what the
// wheel rests on.
void WheelTrigger(GameObject& wheel, const std::string& name, float radius) {
    auto& t = Child(wheel, name);
    t.SetLayer(kCarLayer);
    auto& c = t.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(radius + 0.08f);
    c.SetTrigger(true);
}

std::shared_ptr<engine::Sprite> DriverSprite(const std::string& picture) {
    return engine::Sprite::Create(engine::Texture::LoadOrPlaceholder("Textures/Vehicles/" + picture),
                                  kBottom);
}

}  // namespace

// `who` is the prefix of the picture names: "driver" leads to Textures/Vehicles/driver_drive and
// its fellows. A new controller with its own clips is built on each call.
std::shared_ptr<engine::AnimatorController> DriverController(const std::string& who) {
    using engine::AnimatorConditionMode;
    auto clip = [&who](const char* name, const char* picture, float length, bool loop) {
        auto c = std::make_shared<engine::AnimationClip>(name);
        // Every clip is a single still picture; its length sets how long the pose is held and when
        // its events fall.
        c->AddSpriteFrame(0, DriverSprite(who + "_" + picture));
        c->length = length;
        c->loop = loop;
        return c;
    };
    auto ctl = std::make_shared<engine::AnimatorController>("Driver");
    // The bools describe lasting moods that the caller sets and clears, while the two triggers
    // below stand for one-off reactions.
    for (const char* p : {"Driver", "Idle", "SayHi", "Sleep"})
        ctl->AddParameter(p, engine::AnimatorParameterType::Bool);
    for (const char* p : {"Scare", "Happy"})
        ctl->AddParameter(p, engine::AnimatorParameterType::Trigger);
    // The cheer and the fright bring the driver in front of the seat while his arms are up, with a
    // sound at their start; the wave says hello once per pass.
    auto sayHi = clip("SayHi", "sayhi", 1, true);
    sayHi->AddEvent(0.1f, "PlaySayHiAudio");
    auto scare = clip("Scare", "scared", 1.5f, false);
    // The change back at 1.4 s must stay before the clip's end at 1.5 s, otherwise the state could
    // be left with the driver still in front of the seat.
    scare->AddEvent(0, "DriveOrderChange")
        .AddEvent(0.05f, "PlayScareAduio")
        .AddEvent(1.4f, "DriverChangeOver");
    auto happy = clip("Happy", "happy", 1.5f, false);
    happy->AddEvent(0, "DriveOrderChange")
        .AddEvent(0.05f, "PlayHappyAudio")
        .AddEvent(1.4f, "DriverChangeOver");
    ctl->AddState("Idle", clip("Idle", "drive", 1, true));
    ctl->AddState("Drive", clip("Drive", "drive", 1, true));
    ctl->AddState("SayHi", sayHi);
    ctl->AddState("Sleep", clip("Sleep", "sleep", 1, true));
    ctl->AddState("Scare", scare);
    ctl->AddState("Happy", happy);
    // A fright or a cheer can break in on any state, even sleep. Both lead on to Drive, whatever
    // the driver was doing before.
    ctl->AddAnyStateTransition("Scare").When("Scare");
    ctl->AddAnyStateTransition("Happy").When("Happy");
    ctl->AddTransition("Idle", "Drive").When("Driver");
    ctl->AddTransition("Idle", "SayHi").When("SayHi");
    ctl->AddTransition("Idle", "Sleep").When("Sleep");
    ctl->AddTransition("Drive", "Idle").When("Idle");
    // Waving and sleeping last as long as their bool is set; clearing it brings the driver back to
    // Idle, from where the other moods are reached.
    ctl->AddTransition("SayHi", "Idle").When("SayHi", AnimatorConditionMode::IfNot);
    ctl->AddTransition("Sleep", "Idle").When("Sleep", AnimatorConditionMode::IfNot);
    // No condition here: the state is left by time alone, once the clip has played through.
    ctl->AddTransition("Scare", "Drive").ExitAt(1);
    ctl->AddTransition("Happy", "Drive").ExitAt(1);
    return ctl;
}

namespace {

void Driver(GameObject& car) {
    auto& d = Child(car, "Driver", kSeat);
    auto& sr = Picture(d, "Vehicles/driver_drive", kBottom, 14);
    sr.flipX = true;
    d.AddComponent<engine::Animator>().SetController(DriverController("driver"));
    // The seat is drawn at order 15 over the driver's 14, so it normally covers part of him. Its
    // sprite is passed to DriverAnimation, which needs it to swap the two.
    auto& seat = Child(car, "Seat", kSeat + Vec3(0.08f, 0, 0));
    auto& seatSprite = Picture(seat, "Vehicles/seat", kBottom, 15);
    seatSprite.flipX = true;
    d.AddComponent<DriverAnimation>().YiziSp = &seatSprite;
}

// The plough's look: drawbar, beam, shares, disc and depth wheel, tinted by its colour.
void PloughArt(GameObject& parent, const char* framePicture, GameObject* followWheel,
               std::vector<engine::Ref<engine::TweenRotation>>* blades) {
    auto& art = Child(parent, "Art", {0, 0, 0});
    art.transform().SetLocalScale({0.6f, 0.6f, 1});
    auto& hitch = Child(art, "Hitch", {1.05f, 0.97f, 0});
    Picture(hitch, "Tools/plough_hitch", kCentre, 15).flipX = true;
    auto& frame = Child(art, "Frame", {-0.1f, 0.9f, 0});
    Picture(frame, framePicture, kCentre, 15);
    auto& share = Child(art, "Blades", {-0.1f, 0.75f, 0});
    Picture(share, "Tools/plough_blades", {0.5f, 1.f}, 14).flipX = true;
    auto& turn = share.AddComponent<engine::TweenRotation>();
    turn.from = 0;
    turn.to = 12;
    turn.duration = 0.3f;
    // Off at first, so the blades stay still until the owner of the list starts the tween.
    turn.SetEnabled(false);
    if (blades) blades->push_back(&turn);
    auto& disc = Child(art, "Disc", {0.7f, 0.45f, 0});
    Picture(disc, "Tools/plough_disc", kCentre, 16);
    auto& depth = Child(art, "DepthWheel", {-1.0f, 0.5f, 0});
    Picture(depth, "Tools/plough_wheel", kCentre, 16);
    if (followWheel) depth.AddComponent<CloserLidiWheel>().AnotherWhell = followWheel;
}

// Common look for exhaust and dust: puffs that grow from 0.6 to 1.4 of their size while fading
// out. They live in world space, so they stay behind when the tractor drives on. Rate, speed and
// lifetime are left to the caller.
engine::ParticleSystem& Puffs(GameObject& g, Color tint, int order) {
    auto& ps = g.AddComponent<engine::ParticleSystem>();
    ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Vehicles/smoke_puff");
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.startColor = tint;
    ps.colorOverLifetime = {true, Color::White(), {1, 1, 1, 0}};
    ps.sizeOverLifetime = {true, 0.6f, 1.4f};
    ps.sortingOrder = order;
    return ps;
}

// The exhaust: puffs rising from the chimney, thicker while driving.
void Exhaust(GameObject& car, CarController& ctl) {
    auto& smoke = Child(car, "Smoke", {0.58f, 0.6f, 0});
    auto& ps = Puffs(smoke, {1, 1, 1, 0.8f}, 13);
    ps.startLifetime = 0.5f;
    ps.startSpeed = 1.2f;
    ps.startSize = 0.35f;
    // At 20 a second and 0.5 s of life about 10 puffs are in the air, which leaves ample room
    // under the limit of 60 for a higher rate.
    ps.rateOverTime = 20;
    ps.coneAngle = 15;
    ps.maxParticles = 60;
    smoke.AddComponent<RedSmokeController>().Car = &ctl;
}

// A "Lidi" state whose event lays the strip's first piece.
void LidiAnimator(GameObject& plough, const char* hook) {
    auto idle = std::make_shared<engine::AnimationClip>("Idle");
    idle->length = 1;
    idle->loop = true;
    auto lidi = std::make_shared<engine::AnimationClip>("Lidi");
    lidi->length = 0.5f;
    // The event comes at 0.3 s, well inside the 0.5 s clip, so the piece is laid before the state
    // falls back to Idle. No transition leads into "Lidi", so it has to be played by name.
    lidi->AddEvent(0.3f, hook);
    auto ctl = std::make_shared<engine::AnimatorController>("Lidi");
    ctl->AddState("Idle", idle);
    ctl->AddState("Lidi", lidi);
    ctl->AddTransition("Lidi", "Idle").ExitAt(1);
    plough.AddComponent<engine::Animator>().SetController(ctl);
}

// Builds a working plough; `index` must be 0 to 4. The switch gives each one its own soil
// component, and what they have in common is set before and after it.
GameObject& PloughTool(GameObject& car, int index, GameObject& rearWheel) {
    const Plough& p = kPloughs[static_cast<std::size_t>(index)];
    // The origin is on the ground line, 0.8 behind the hitch, at (-1.96, -0.95). The soil picture
    // with its bottom pivot and the trigger box, raised by half its height, therefore both start
    // at ground level.
    auto& g = Child(car, p.name, {kHitch.x - 0.8f, kGround, 0});
    g.SetTag("LidiTool");
    g.SetLayer(kCarLayer);
    auto& box = g.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.9f, 0.8f});
    box.SetOffset({0, 0.4f});
    box.SetTrigger(true);
    auto& freshSoil = Picture(g, p.freshSoil, kBottom, 7);
    // Hidden by default. The green plough passes this sprite on to its component, while the others
    // leave it switched off.
    freshSoil.SetEnabled(false);
    std::vector<engine::Ref<engine::TweenRotation>> blades;
    PloughArt(g, p.frame, &rearWheel, &blades);
    auto& dust = Child(g, "Dust", {0, 0.15f, 0});
    dust.transform().SetLocalRotation(30);
    auto& ps = Puffs(dust, Color::Hex(0xC98B4EFF), 13);
    // The dust is silent at first, unlike the exhaust, because the plough does not stir up soil
    // just by being shown.
    ps.playOnAwake = false;
    ps.startLifetime = 0.6f;
    ps.startSpeed = 1.5f;
    ps.startSize = 0.3f;
    ps.rateOverTime = 25;
    ps.coneAngle = 30;
    ps.maxParticles = 60;
    // The soil components all convert to this base pointer, so the blades can be handed over once,
    // after the switch.
    SoilSpwan* plough = nullptr;
    switch (index) {
        case 0: {
            auto& s = g.AddComponent<SoilSpwan>();
            s.Name2 = "RedSoil";
            plough = &s;
            break;
        }
        case 1: {
            auto& s = g.AddComponent<OrangeSoliSpwan>();
            s.SoilNames = {"PurpleSoil1", "PurpleSoil2", "PurpleSoil3"};
            s.First = 1;
            plough = &s;
            break;
        }
        case 2: {
            // The blue and the green plough lay their first piece from an animation event, so they
            // alone get an animator. The hook's name has to match a method of the component added
            // next.
            LidiAnimator(g, "AnimationSpwan");
            auto& s = g.AddComponent<BlueSoliSpwan>();
            s.Normal = "BlueSoil";
            s.End = "BlueSoilEnd";
            plough = &s;
            break;
        }
        case 3: {
            LidiAnimator(g, "AnimationStarSpwan");
            auto& s = g.AddComponent<GreenSoilSpwan>();
            s.SoilNames = {"GreenSoil1", "GreenSoil2", "GreenSoil3"};
            s.First = 1;
            s.AnRender = &freshSoil;
            plough = &s;
            break;
        }
        default: {
            auto& s = g.AddComponent<OrangeSoliSpwan>();
            s.SoilNames = {"OrangeSoil1", "OrangeSoil2", "OrangeSoil3", "OrangeSoil4", "OrangeSoil5"};
            s.First = 2;
            plough = &s;
            break;
        }
    }
    // Set after the switch, when the component exists; forgetting `plough` in a new case would
    // crash here.
    plough->GouTs = blades;
    g.SetActive(false);
    return g;
}

// The marks grouped by side, in the form the controller takes them. The lists point to objects
// owned by the car.
struct Skids {
    std::vector<engine::Ref<GameObject>> right, left;
};
Skids SkidMarks(GameObject& car) {
    Skids s;
    for (Vec3 wheel : {kRearWheel, kFrontWheel}) {
        for (int side = 0; side < 2; ++side) {
            // Each wheel gets one mark 0.55 to either side: the rear wheel at -1.05 and 0.05, the
            // front one at 0.15 and 1.25. The names repeat for the two wheels, so the lists and
            // not the names tell them apart.
            auto& mark = Child(car, side ? "SkidLeft" : "SkidRight",
                               {wheel.x + (side ? 0.55f : -0.55f), kGround + 0.06f, 0});
            Picture(mark, "Vehicles/skid_mark", kCentre, 12);
            mark.SetActive(false);
            (side ? s.left : s.right).push_back(&mark);
        }
    }
    return s;
}

// What the callers need to go on building. The objects belong to the scene, and these pointers are
// just for use during the set-up.
struct TractorParts {
    GameObject* root;
    CarController* controller;
    GameObject* rearWheel;
};

// Builds the bare tractor, without tools. `farm` changes nothing in the build itself; it is passed
// to the controller as ISExCar.
TractorParts Tractor(Scene& s, const std::string& name, const char* picture, bool farm) {
    auto& car = GameObject::Create(name, &s);
    car.SetTag("Car");
    car.SetLayer(kCarLayer);
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    body.SetMass(4);
    auto& hull = car.AddComponent<engine::BoxCollider2D>();
    hull.SetSize({2.2f, 0.8f});
    hull.SetOffset({0, 0.1f});
    auto& art = Child(car, "Body");
    Picture(art, picture, kCentre, 16).flipX = true;
    // An empty marker below the body's middle, handed to the controller as the centre of mass; the
    // lower it is, the harder the car is to tip over.
    auto& mass = Child(car, "Masscenter", {0, -0.35f, 0});
    Child(car, "CameraTarget", {0, 1.6f, 0});
    auto& rear = Wheel(car, "BigWheel", kRearWheel, kRearRadius, "Vehicles/wheel_big", 0.6f);
    auto& front = Wheel(car, "SmallWheel", kFrontWheel, kFrontRadius, "Vehicles/wheel_small", 0.33f);
    WheelTrigger(rear.gameObject(), "BigWheelTrigger", kRearRadius);
    WheelTrigger(front.gameObject(), "SmallWheelTrigger", kFrontRadius);
    Driver(car);
    auto skids = SkidMarks(car);
    // Comes after the wheels and skid marks because it takes references to them, and before the
    // exhaust, which takes a reference to it.
    auto& ctl = car.AddComponent<CarController>();
    ctl.CarBody = &body;
    ctl.Masscenter = &mass;
    ctl.Wheels = {&rear, &front};
    ctl.MaxSpeed = 8;
    ctl.MaxForce = 50;
    ctl.ISExCar = farm;
    ctl.RightDragCars = skids.right;
    ctl.LeftDragCars = skids.left;
    Exhaust(car, ctl);
    return {&car, &ctl, &rear.gameObject()};
}

void ToolsBag(GameObject& car) {
    auto& bag = Child(car, "ToolsBag", {0.22f, -0.05f, 0});
    bag.transform().SetLocalScale({0.55f, 0.55f, 1});
    Picture(bag, "Field/tool_bag", kBottom, 19);
}

enum class ToolSet { None, Ploughs, Seeders };

GameObject& FarmTractor(Scene& s, const std::string& name, const char* picture, ToolSet tools) {
    auto parts = Tractor(s, name, picture, true);
    ToolsBag(*parts.root);
    auto& show = parts.root->AddComponent<ExToolShow>();
    if (tools == ToolSet::Ploughs) {
        for (int i = 0; i < 5; ++i)
            show.Tools.push_back(&PloughTool(*parts.root, i, *parts.rearWheel));
    } else {
        // Without ploughs the tools hang on a "ToolGm" child, which is made even when the set is
        // empty. By default it is on the ground line behind the hitch.
        auto& holder = Child(*parts.root, "ToolGm", {kHitch.x - 0.8f, kGround, 0});
        if (tools == ToolSet::Seeders) {
            // Seeders have their origin at the hitch and not on the ground, so their holder is
            // moved there.
            holder.transform().SetLocalPosition(kHitch);
            for (int i = 0; i < 5; ++i)
                show.Tools.push_back(&SeederTool(holder, i, parts.rearWheel, true));
        }
    }
    return *parts.root;
}

// Raises everything on a tractor by dy, so that one spawned lower still stands on its wheels.
void Lift(GameObject& car, float dy) {
    // Moving the direct children is enough, as deeper parts follow their parents. The car's own
    // collider and joint anchors are not children and are shifted separately; with the old anchors
    // the joints would pull the wheels back down.
    for (auto* c : car.transform().children())
        c->SetLocalPosition(c->localPosition() + Vec3(0, dy, 0));
    if (auto* hull = car.GetComponent<engine::BoxCollider2D>()) hull->SetOffset(hull->offset() + Vec2(0, dy));
    for (auto* j : car.GetComponents<engine::WheelJoint2D>())
        j->anchor = j->anchor + Vec2(0, dy);
}

// The tools here are copies for show: seeders are built with `working` false and ploughs consist
// of art alone, without soil component, trigger or dust.
GameObject& FactoryTractor(Scene& s, const std::string& name, const char* picture,
                           ToolSet tools = ToolSet::Ploughs) {
    auto parts = Tractor(s, name, picture, false);
    auto& show = parts.root->AddComponent<ToolsShow>();
    if (tools == ToolSet::Seeders) {
        auto& holder = Child(*parts.root, "ToolGm", kHitch);
        for (int i = 0; i < 5; ++i)
            show.Tools.push_back(&SeederTool(holder, i, parts.rearWheel, false));
    } else if (tools == ToolSet::Ploughs) {
        for (const auto& p : kPloughs) {
            auto& tool = Child(*parts.root, p.name, {kHitch.x - 0.8f, kGround, 0});
            // The null list leaves the blades at rest for good, but the depth wheel still gets its
            // link to the rear wheel.
            PloughArt(tool, p.frame, parts.rearWheel, nullptr);
            tool.SetActive(false);
            show.Tools.push_back(&tool);
        }
    }
    // Two small stars on either side of the hitch at -1.16, kept hidden and listed for the show
    // component to light.
    for (float x : {-1.3f, -1.0f}) {
        auto& spark = Child(*parts.root, "Fire", {x, -0.3f, 0});
        spark.transform().SetLocalScale({0.5f, 0.5f, 1});
        Picture(spark, "Field/star", kCentre, 30).SetColor({1, 0.85f, 0.3f, 1});
        spark.AddComponent<FirePs>();
        spark.SetActive(false);
        show.FireShows.push_back(&spark);
    }
    // A trigger behind the tractor, covering x from -2.26 to -1.26, so it starts just past the
    // hitch, where a tool is coupled.
    auto& link = Child(*parts.root, "LinkPoint", {kHitch.x - 0.6f, -0.55f, 0});
    link.SetTag("LinkSign");
    link.SetLayer(kCarLayer);
    auto& box = link.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1.0f, 0.9f});
    box.SetTrigger(true);
    auto& marker = Child(link, "Marker");
    Picture(marker, "field/link_sign", kCentre, 25);
    return *parts.root;
}

}  // namespace

// Has to run before any of these names is asked for. A tractor is built when its template is used,
// not at registration.
void RegisterVehicles() {
    engine::Templates::Register("Prefabs/redcar", [](Scene& s) -> GameObject& {
        return FarmTractor(s, "redcar", "Vehicles/tractor_red", ToolSet::Ploughs);
    });
    engine::Templates::Register("Prefabs/yellowcar", [](Scene& s) -> GameObject& {
        return FarmTractor(s, "yellowcar", "Vehicles/tractor_yellow", ToolSet::Seeders);
    });
    engine::Templates::Register("Prefabs/bluecar", [](Scene& s) -> GameObject& {
        auto& car = FarmTractor(s, "bluecar", "Vehicles/tractor_blue", ToolSet::None);
        // Relies on FarmTractor having added ExToolShow and on Tractor naming the rear wheel
        // "BigWheel"; both results are used without a null check, so a renamed wheel breaks this
        // line.
        AddHarvestTools(car, *car.GetComponent<ExToolShow>(), car.transform().Find("BigWheel")->gameObject(),
                        {kHitch.x - 0.8f, kGround, 0});
        return car;
    });
    engine::Templates::Register("Prefabs/amredcar", [](Scene& s) -> GameObject& {
        return FactoryTractor(s, "amredcar", "Vehicles/tractor_red");
    });
    engine::Templates::Register("Prefabs/amyellowcar", [](Scene& s) -> GameObject& {
        // Spawned 0.26 lower than the red one: raised so that it stands on the factory floor.
        auto& car = FactoryTractor(s, "amyellowcar", "Vehicles/tractor_yellow", ToolSet::Seeders);
        // Done last, once the seeders, sparks and link point are in place, so that they rise too.
        // The wheel bottoms go from -0.95 to -0.69.
        Lift(car, 0.26f);
        return car;
    });
    engine::Templates::Register("Prefabs/ambluecar", [](Scene& s) -> GameObject& {
        auto& car = FactoryTractor(s, "ambluecar", "Vehicles/tractor_blue", ToolSet::None);
        // The tractor was built with an empty tool set, so its ToolsShow holds no tools yet when
        // it is passed on here.
        AddFactoryHarvestTools(car, *car.GetComponent<ToolsShow>(), {kHitch.x - 0.8f, kGround, 0});
        return car;
    });
}

}  // namespace fieldparts
