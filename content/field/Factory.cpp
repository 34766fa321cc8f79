/*
 * Builds the scene "carassembly", where tools are dragged from a panel onto a tractor. Three
 * hidden panels with a row of parts and a Go button above its final spot are made first; the
 * Transfer component then receives pointers to them and to the home button. Parts carry
 * switched-off tweens and a link point in their panel's frame. Panel and link point constants are
 * world positions subtracted from one another, so a moved panel keeps its targets in place.
 */
#include <array>

#include "content/field/FieldParts.hpp"
#include "content/screens/CornerButtons.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UICamera.hpp"
#include "field/AssemblyControl.hpp"
#include "field/DragObject.hpp"
#include "field/GOClick.hpp"
#include "field/ToolsDragAndPress.hpp"
#include "field/Transfer.hpp"
#include "screens/Home.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace fieldparts {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1.f};
constexpr float kFloor = 1.9f;
// Where the red tractor's link point lies once it stands on the conveyor.
constexpr Vec3 kLinkPoint{1.62f, 2.29f, 0};
constexpr Vec3 kRedPanel{-3.0f, 6.6f, 0};
// The blue tractor stands left of the conveyor; its panel hangs to the right.
constexpr Vec3 kBlueLinkPoint{-4.31f, 2.30f, 0};
constexpr Vec3 kBluePanel{2.2f, 6.6f, 0};

// First the part's object name, then its picture; the row in the panel follows this order from
// left to right.
const std::array<std::pair<const char*, const char*>, 5> kPloughParts{{
    {"犁工具1", "Tools/plough_frame_red"},
    {"犁工具2", "Tools/plough_frame_purple"},
    {"犁工具3", "Tools/plough_frame_blue"},
    {"犁工具4", "Tools/plough_frame_green"},
    {"犁工具5", "Tools/plough_frame_orange"},
}};

void FactoryCamera(Scene& s) {
    auto& cam = Place(s, "Main Camera", {0, 4.4f, -10});
    cam.SetTag("MainCamera");
    auto& c = cam.AddComponent<engine::Camera>();
    c.orthographic = true;
    c.orthographicSize = 4.6f;
    c.backgroundColor = Color::Hex(0xFFF4D6FF);
    cam.AddComponent<engine::UICamera>();
    // Hangs from the camera, 20 in front of it, so it stays in the background if the camera moves;
    // in the world it starts at z 10.
    auto& wall = Child(cam, "Wall", {0, 0, 20});
    wall.transform().SetLocalScale({1.5f, 1.5f, 1});
    Picture(wall, "field/factory_wall", kCentre, -100);
}

void Floor(Scene& s) {
    auto& g = Place(s, "Floor");
    g.SetLayer("Ground");
    // The solid path and the tiles below cover the same stretch, -15 to 45, so the drawn floor
    // ends where the ground does.
    engine::BuildGroundFromPath(g, {{-15, kFloor}, {45, kFloor}});
    Tiles(g, "field/earth_fill", -15, 45, 2, kFloor, kTop, 1, {0.8f, 0.75f, 0.7f, 1});
}

// Makes one draggable part: a frame picture, a moving piece on a child, a trigger collider and the
// drag components. linkPoint counts from the panel; the default is (1.62, 2.29) - (-3.0, 6.6) =
// (4.62, -4.31).
GameObject& Part(GameObject& panel, const std::string& name, const std::string& picture, float x,
                 const std::string& moving = "Tools/plough_blades", Vec3 linkPoint = kLinkPoint - kRedPanel) {
    auto& part = Child(panel, name, {x, 0.1f, 0});
    part.transform().SetLocalScale({0.5f, 0.5f, 0});
    Picture(part, picture, kCentre, 100);
    auto& blades = Child(part, "Blades", {0, -0.1f, 0});
    auto& child = Picture(blades, moving, {0.5f, 1.f}, 101);
    // Moved by the finger, not by gravity: a kinematic body that wakes the link point it meets.
    part.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& box = part.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1.8f, 1.2f});
    box.SetTrigger(true);
    auto& grow = part.AddComponent<engine::TweenScale>();
    // Starts at the part's resting scale, so switching the tween on causes no jump.
    grow.from = {0.5f, 0.5f, 0};
    grow.to = {0.7f, 0.7f, 0};
    grow.duration = ToolsDragAndPress::TsTime;
    grow.SetEnabled(false);
    auto& move = part.AddComponent<engine::TweenPosition>();
    // from and to are not set here, unlike in grow; the duration is the same, so both take equally
    // long.
    move.duration = ToolsDragAndPress::TsTime;
    move.SetEnabled(false);
    part.AddComponent<DragObject>()._DragScale = {0, 0};
    auto& press = part.AddComponent<ToolsDragAndPress>();
    press.ChildRender = &child;
    press._IsStay = false;
    // Snap onto the link point: its position in the panel's frame.
    // The link point in the panel's frame.
    press.LinkPos = {linkPoint.x, linkPoint.y, 0};
    return part;
}

GameObject& Panel(Scene& s, const char* name, Vec3 at) {
    auto& panel = Place(s, name, at);
    Picture(panel, "field/tool_panel", kCentre, 90);
    panel.SetActive(false);
    return panel;
}

GameObject& GoButton(Scene& s) {
    constexpr Vec3 shown{6.2f, 6.6f, 0};
    // Waits 4 above its place, where the tween starts: y 10.6, dropping to 6.6.
    auto& go = Place(s, "Go", shown + Vec3(0, 4, 0));
    Picture(go, "field/go_button", kCentre, 120);
    go.AddComponent<engine::CircleCollider2D>().SetRadius(0.75f);
    auto& pos = go.AddComponent<engine::TweenPosition>();
    pos.from = shown + Vec3(0, 4, 0);
    pos.to = shown;
    pos.duration = 0.5f;
    pos.method = engine::UITweener::Method::BounceOut;
    pos.SetEnabled(false);
    auto& pulse = go.AddComponent<engine::TweenScale>();
    pulse.from = {1, 1, 1};
    pulse.to = {1.15f, 1.15f, 1};
    pulse.duration = 0.25f;
    pulse.SetEnabled(false);
    go.AddComponent<AssemblyControl>();
    go.AddComponent<GOClick>();
    return go;
}

void BuildFactory(Scene& s) {
    FactoryCamera(s);
    Floor(s);
    auto& red = Panel(s, "RedCarTool", kRedPanel);
    // Panel x runs from -2 to 2 in steps of 1, so the five frames are centred; in the world that
    // is -5 to -1.
    for (std::size_t i = 0; i < kPloughParts.size(); ++i)
        Part(red, kPloughParts[i].first, kPloughParts[i].second, -2.0f + 1.0f * static_cast<float>(i));
    auto& yellow = Panel(s, "YellowCarTool", kRedPanel);
    // The yellow tractor stands 0.12 left of where the red one does.
    const auto seeders = SeederNames();
    for (std::size_t i = 0; i < seeders.size(); ++i) {
        const int n = static_cast<int>(i);
        // Link point x is 1.62 - 0.12 + 3.0 = 4.5 in the panel, against 4.62 for the red one.
        Part(yellow, seeders[i], SeederPicture(n), -2.0f + 1.0f * static_cast<float>(i), SeederPartPicture(n),
             kLinkPoint + Vec3(-0.12f, 0, 0) - kRedPanel);
    }
    auto& blue = Panel(s, "BlueTool", kBluePanel);
    const auto harvest = HarvestParts();
    // The blue link point in its panel is (-4.31 - 2.2, 2.30 - 6.6) = (-6.51, -4.30), to the left
    // instead of the right.
    for (std::size_t i = 0; i < harvest.size(); ++i)
        Part(blue, harvest[i].name, harvest[i].picture, -2.0f + 1.0f * static_cast<float>(i),
             "Tools/harvester_reel", kBlueLinkPoint - kBluePanel);
    auto& go = GoButton(s);
    auto& transfer = Place(s, "Transfer", {0.4f, kFloor, 0});
    auto& belt = Child(transfer, "Conveyor", {3.2f, 0.18f, 0});
    Picture(belt, "field/conveyor", kCentre, 10);
    // Not switched off here, unlike the button's tweens: the belt slides 0.4 to the left in 1.5
    // seconds, starting where Transfer was placed.
    auto& conveyor = transfer.AddComponent<engine::TweenPosition>();
    conveyor.from = {0.4f, kFloor, 0};
    conveyor.to = {0, kFloor, 0};
    conveyor.duration = 1.5f;
    auto& t = transfer.AddComponent<Transfer>();
    t.Go = &go;
    t.RedCarTool = &red;
    t.YellowCarTool = &yellow;
    t.BlueTool = &blue;
    t._ExitButton = &screens_layout::HomeButton(s, "selectscene").gameObject();
    screens_layout::BackKey(s, BackType::Title, "selectscene");
}

}  // namespace

void RegisterFactory() {
    engine::SceneManager::RegisterScene("carassembly", BuildFactory);
}

}  // namespace fieldparts
