/*
 * Builds the title scene, in which a physics-driven tractor crosses two ground tiles laid end to
 * end. Tile, Wheel, Axle and Tractor assemble the world; BuildTitleScene then hands the tractor's
 * body, both tiles and their triggers to TitleCamera, which therefore has to be added after them.
 * Triggers along the tiles mark where ploughing starts and stops, and the plough carries its own
 * sensor and the effects that go with it. The interface is laid over this world with both language
 * versions of the name hidden at first.
 */
#include "content/promo/PromoContent.hpp"
#include "content/screens/ScreenScenes.hpp"

#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "engine/Physics.hpp"
#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "screens/QuitApp.hpp"
#include "screens/TitleButtonClick.hpp"
#include "screens/TitleCamera.hpp"
#include "screens/TitleCar.hpp"
#include "screens/TitleSmoke.hpp"
#include "screens/TitleSoilParent.hpp"
#include "screens/TitleSoilSpwan.hpp"

using namespace screens_layout;

namespace {

constexpr float kGroundTop = -2.2f;  // world y of the grass surface
constexpr float kTileLength = 100;   // world units of one ground tile

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vec3 pos) {
    engine::GameObject& obj = engine::GameObject::Create(name, &parent.scene());
    obj.transform().SetParent(&parent.transform(), false);
    obj.transform().SetLocalPosition(pos);
    return obj;
}

// A sensor 0.5 wide and 6 high, centred on the parent's height, so it reaches 3 up and 3 down from
// there. A null tag leaves the new object's tag untouched.
engine::GameObject& Trigger(engine::GameObject& parent, const std::string& name, float x, const char* tag) {
    engine::GameObject& obj = Child(parent, name, {x, 0, 0});
    if (tag) obj.SetTag(tag);
    engine::BoxCollider2D& box = obj.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, 6});
    box.SetTrigger(true);
    return obj;
}

// One 100-unit stretch of meadow: grass strips, hills and clouds behind, a solid ground box, the
// trigger that sends the other tile ahead, and the stretches the plough turns over.
engine::GameObject& Tile(engine::GameObject& ground, const std::string& name, float x,
                         const char* leapTrigger, engine::GameObject*& leap) {
    // The tile's origin is its left edge: everything on it is placed from x = 0 towards 100, so a
    // tile set at 100 continues one set at 0 without a gap.
    engine::GameObject& tile = Child(ground, name, {x, 0, 0});
    // Ten strips centred at 5, 15 and so on up to 95, one for each 10 units of the tile.
    for (int i = 0; i < 10; ++i)
        WorldPicture(&tile, tile.scene(), "Grass", "Textures/screens/ground_tile",
                     {5.f + 10 * i, kGroundTop - 1, 0}, -5);
    for (int i = 0; i < 7; ++i) {
        const float hx = 7.f + 15 * i;
        WorldPicture(&tile, tile.scene(), "Hill", "Textures/screens/hill", {hx, kGroundTop + 1.3f, 5}, -20);
        // The remainder varies the cloud heights in a repeating run of 2.4, 2.8 and 3.2.
        WorldPicture(&tile, tile.scene(), "Cloud", "Textures/screens/cloud",
                     {hx + 4, 2.4f + (i % 3) * 0.4f, 8}, -30);
    }
    engine::BoxCollider2D& solid = tile.AddComponent<engine::BoxCollider2D>();
    solid.SetSize({kTileLength, 2});
    // The box is 2 high and centred 1 below the surface, at -3.2, so its top edge lies exactly at
    // kGroundTop, -2.2. The x offset of half a tile makes up for the origin at the left edge.
    solid.SetOffset({kTileLength / 2, kGroundTop - 1});
    // Sits at the middle of the tile and is returned through the reference parameter, because the
    // camera needs the trigger as well as the tile.
    leap = &Trigger(tile, leapTrigger, 50, nullptr);
    // Two ploughing stretches of 22 units each, from 18 to 40 and from 62 to 84. Both lie inside
    // the tile, so a start and its stop move together with it.
    for (float from : {18.f, 62.f}) {
        Trigger(tile, "SpwanSoil", from, "SpwanSoil");
        Trigger(tile, "StopSpwanSoil", from + 22, "StopSpwanSoil");
    }
    return tile;
}

engine::Rigidbody2D& Wheel(engine::GameObject& car, const char* name, const char* picture, engine::Vec3 pos,
                           float radius) {
    // The wheel hangs under the car's root, beside the body and not under it, so the two
    // rigidbodies are siblings joined only by the wheel joint.
    engine::GameObject& wheel = WorldPicture(&car, car.scene(), name, picture, pos, 3);
    wheel.SetTag("Wheel");
    wheel.SetLayer(9);
    engine::Rigidbody2D& body = wheel.AddComponent<engine::Rigidbody2D>();
    body.SetMass(3);
    engine::CircleCollider2D& circle = wheel.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetSharedMaterial(engine::PhysicsMaterial2D{1.f, 0.f});
    return body;
}

// The anchor is in the body's own coordinates, while the wheel was placed in the root's. The two
// agree because the body sits at the root's origin.
void Axle(engine::GameObject& body, engine::Rigidbody2D& wheel, engine::Vec2 anchor) {
    engine::WheelJoint2D& joint = body.AddComponent<engine::WheelJoint2D>();
    joint.connectedBody = wheel;
    joint.anchor = anchor;
    joint.suspension.frequency = 6;
}

// The self-driving tractor with its plough, driver and exhaust; faces right (pictures mirrored).
TitleCar& Tractor(engine::Scene& scene, engine::Vec3 pos) {
    engine::GameObject& root = engine::GameObject::Create("TitleCar", &scene);
    root.transform().SetPosition(pos);
    TitleCar& car = root.AddComponent<TitleCar>();

    engine::GameObject& body = Child(root, "Body", {});
    body.SetTag("Car");
    body.SetLayer(9);
    engine::Rigidbody2D& rb = body.AddComponent<engine::Rigidbody2D>();
    // Heavy and low in front, so the wheel torque does not lift the nose.
    rb.SetMass(60);
    rb.SetCenterOfMass({0.35f, -0.3f});
    engine::BoxCollider2D& hull = body.AddComponent<engine::BoxCollider2D>();
    hull.SetSize({2.2f, 0.8f});
    hull.SetOffset({0, 0.05f});
    WorldPicture(&body, scene, "Driver", "Textures/Vehicles/driver_drive", {-0.56f, 0.13f, 0}, 1, {-1, 1, 1});
    WorldPicture(&body, scene, "Sprite", "Textures/Vehicles/tractor_red", {}, 2, {-1, 1, 1});

    engine::GameObject& smoke = Child(body, "Smoke", {0.58f, 0.6f, 0});
    engine::ParticleSystem& ps = smoke.AddComponent<engine::ParticleSystem>();
    ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Vehicles/smoke_puff");
    ps.rateOverTime = 8;
    ps.startLifetime = 1.2f;
    ps.startSpeed = 0.6f;
    ps.startSize = 0.35f;
    ps.coneAngle = 15;
    // Puffs are simulated in world space, so they stay where they were released while the tractor
    // drives on.
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.sizeOverLifetime = {true, 0.6f, 1.6f};
    ps.colorOverLifetime = {true, engine::Color::White(), {1, 1, 1, 0}};
    ps.sortingOrder = 4;
    smoke.AddComponent<TitleSmoke>();

    engine::GameObject& plough = Child(body, "Plough", {-1.45f, -0.62f, 0});
    WorldPicture(&plough, scene, "Picture", "Textures/screens/plough", {}, 1, {-1, 1, 1});
    engine::GameObject& work =
        WorldPicture(&plough, scene, "Work", "Textures/screens/plough_work", {0, -0.25f, 0}, 0);
    engine::BoxCollider2D& share = plough.AddComponent<engine::BoxCollider2D>();
    share.SetSize({0.4f, 0.8f});
    // As a trigger the share only senses. It starts at about -2.22 to -1.42 in world height,
    // touching the ground's surface, where a solid box would drag on the tractor.
    share.SetTrigger(true);
    engine::GameObject& dust = Child(plough, "Dust", {0, -0.3f, 0});
    engine::ParticleSystem& dustPs = dust.AddComponent<engine::ParticleSystem>();
    dustPs.texture = engine::Texture::LoadOrPlaceholder("Textures/screens/dust");
    // The dust stays off at the start; TitleSoilSpwan gets the system below and can run it.
    dustPs.playOnAwake = false;
    dustPs.rateOverTime = 25;
    dustPs.startLifetime = 0.5f;
    dustPs.startSpeed = 1.5f;
    dustPs.startSize = 0.15f;
    dustPs.gravityModifier = 0.3f;
    dustPs.coneAngle = 40;
    dustPs.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    dustPs.sortingOrder = 5;
    TitleSoilSpwan& spwan = plough.AddComponent<TitleSoilSpwan>();
    engine::SpriteRenderer* workRenderer = work.GetComponent<engine::SpriteRenderer>();
    // Only the renderer is switched off, so the Work object stays active, and the same renderer
    // goes to TitleSoilSpwan.
    workRenderer->SetEnabled(false);
    spwan.AnRender = workRenderer;
    spwan.LandPs = dustPs;
    spwan.Soil2 = "Prefabs/TitleSoil";
    spwan.MaxSpeed = 6;  // faster than the plough's 4, so ploughing slows the tractor

    engine::Rigidbody2D& back =
        Wheel(root, "WheelBack", "Textures/Vehicles/wheel_big", {-0.5f, -0.35f, 0}, 0.6f);
    engine::Rigidbody2D& front =
        Wheel(root, "WheelFront", "Textures/Vehicles/wheel_small", {0.7f, -0.43f, 0}, 0.33f);
    // Each anchor repeats its wheel's starting position, so the joints begin unstretched. Moving a
    // wheel means changing both places.
    Axle(body, back, {-0.5f, -0.35f});
    Axle(body, front, {0.7f, -0.43f});

    car.CarBody = rb;
    car.Wheels = {back, front};
    car.MaxForce = 50;
    // The same figure as the plough's MaxSpeed above.
    car.MaxSpeed = 6;
    return car;
}

}  // namespace

// Makes one piece of turned soil. Sorting order -1 puts it over the grass at -5 and under the
// plough and tractor pictures, which begin at 0.
engine::GameObject& BuildTitleSoil(engine::Scene& scene) {
    engine::GameObject& soil = engine::GameObject::Create("TitleSoil", &scene);
    engine::SpriteRenderer& sr = soil.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(engine::Sprite::Load("Textures/screens/soil_piece"));
    sr.sortingOrder = -1;
    return soil;
}

// The title: a tractor ploughs its way across an endless meadow under the game's name.
void BuildTitleScene(engine::Scene& scene) {
    engine::GameObject& camObj = MainCamera(scene, engine::Color::Hex(0x8ED6FFFF), {0, 0.4f, -10});

    engine::GameObject& ground = engine::GameObject::Create("Ground", &scene);
    // Tile fills these two in, so they may be dereferenced for the camera only after both calls.
    engine::GameObject* oneTrigger = nullptr;
    engine::GameObject* twoTrigger = nullptr;
    engine::GameObject& one = Tile(ground, "GroundOne", 0, "OneTrigger", oneTrigger);
    engine::GameObject& two = Tile(ground, "GroundTwo", kTileLength, "TwoTrigger", twoTrigger);

    engine::GameObject& soilParent = engine::GameObject::Create("SoilParent", &scene);
    // Starts 8 units into the second tile, at x = 108, well ahead of the tractor at 6.
    soilParent.transform().SetPosition({kTileLength + 8, 0, 0});
    engine::BoxCollider2D& clear = soilParent.AddComponent<engine::BoxCollider2D>();
    clear.SetSize({0.5f, 6});
    clear.SetTrigger(true);
    soilParent.AddComponent<TitleSoilParent>();

    // Starts just above the grass so that no wheel begins inside the ground: the back wheel's
    // lowest point is -1.2 - 0.35 - 0.6 = -2.15, against a surface at -2.2.
    TitleCar& car = Tractor(scene, {6, kGroundTop + 1.0f, 0});

    engine::GameObject& ui = Ui(scene);
    const engine::Vec2 half = HalfScreen();
    engine::GameObject& chinese = Node(ui, "TitleChinese", {0, half.y - 150, 0});
    Picture(chinese, "Banner", "title_banner", {}, 1);
    Text(chinese, "Name", "小小农场司机", {0, 10, 0}, 84, engine::Color::White(), 2);
    chinese.SetActive(false);
    engine::GameObject& english = Node(ui, "TitleEnglish", {0, half.y - 150, 0});
    Picture(english, "Banner", "title_banner", {}, 1);
    Text(english, "Name", "Little Farm Driver", {0, 10, 0}, 72, engine::Color::White(), 2);
    english.SetActive(false);

    engine::GameObject& start = Node(ui, "StartButton", {0, -30, 0});
    Picture(start, "Picture", "start_button", {}, 3);
    TapArea(start, {220, 220});
    start.AddComponent<TitleButtonClick>();

    TitleCamera& cam = camObj.AddComponent<TitleCamera>();
    // The body is the target because it holds the rigidbody; physics moves it while the TitleCar
    // root stays at its starting position.
    cam.Targets = car.CarBody->gameObject();
    cam._one = one;
    cam._two = two;
    cam._oneTrigger = *oneTrigger;
    cam._twoTrigger = *twoTrigger;
    cam.Chinese = chinese;
    cam.English = english;

    PlacePromotion(scene, ui);
    ConsentView(scene);
    TestPanel(scene, "selectscene");

    QuitApp& back = engine::GameObject::Create("QuitApp", &scene).AddComponent<QuitApp>();
    back._BackType = BackType::Quit;
}
