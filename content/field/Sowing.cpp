/*
 * Builds what sowing needs: the towed seeders, the seeds that fall from them and the row of crop
 * buttons carried by the camera. A seeder's parts are placed in picture pixels measured from its
 * hitch and then mirrored as one piece. SeederTool picks the builder by index, and for a working
 * tool the builder also adds a growing component and hands it the tweens and exits it has just
 * made. RegisterSeeds files the crops under the same names that SeedTemplates returns. In the
 * scenery, the end of the shade's fade opens the button row.
 */
#include <array>

#include "content/field/FieldParts.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "field/CarGrowSeed.hpp"
#include "field/CloserLidiWheel.hpp"
#include "field/Seed.hpp"
#include "field/SelectSeed.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace fieldparts {
namespace {

// Has to stay equal to the car layer used for the tractors, because the seeds are told to ignore
// this layer when they fall.
constexpr int kCarLayer = 9;
constexpr int kSeedLayer = 10;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kTop{0.5f, 1.f};

// The crops, their seed colour and their sprout picture.
struct Crop {
    const char* name;
    Color colour;
    const char* sprout;
    const char* button;
};
// The name does triple duty: it is the seed object's name, the button's name and the tail of the
// template key "Seed/<name>".
const std::array<Crop, 8> kCrops{{
    {"Corn", Color::Hex(0xFFC83DFF), "Seed/corn_small", "UI/seed_button_corn"},
    {"Wheat", Color::Hex(0xE09A1AFF), "Seed/wheat_small", "UI/seed_button_wheat"},
    {"Soybean", Color::Hex(0xA6E063FF), "Seed/soybean_small", "UI/seed_button_soybean"},
    {"Carrot", Color::Hex(0xFF8A2BFF), "Seed/carrot_small", "UI/seed_button_carrot"},
    {"Chili", Color::Hex(0xE8383DFF), "Seed/chili_small", "UI/seed_button_chili"},
    {"Cotton", Color::Hex(0xFFF4D6FF), "Seed/cotton_small", "UI/seed_button_cotton"},
    {"Sunflower", Color::Hex(0x935B2AFF), "Seed/sunflower_small", "UI/seed_button_sunflower"},
    {"Saccharum", Color::Hex(0x9A5BD6FF), "Seed/saccharum_small", "UI/seed_button_saccharum"},
}};

// A seeder's look: its body picture (drawn facing left, hitch at `hitch` in its pixels) and the moving
// part that swings, drops or turns.
struct Seeder {
    const char* name;
    const char* body;
    Vec2 size;   // pixels
    Vec2 hitch;  // pixels
    const char* part;
};
// The position in this table is the index that SeederTool switches on, so a reordered row would
// get another seeder's moving parts.
const std::array<Seeder, 5> kSeeders{{
    {"LightBlueSeeder", "Tools/seeder_lightblue", {150, 130}, {4, 76}, "Tools/seeder_lightblue_funnel"},
    {"PurpleSeeder", "Tools/seeder_purple", {170, 130}, {4, 66}, "Tools/seeder_purple_tube"},
    {"BlueSeeder", "Tools/seeder_blue_frame", {160, 90}, {4, 37}, "Tools/seeder_blue_wheel"},
    {"GreenSeeder", "Tools/seeder_green", {160, 130}, {4, 72}, "Tools/seeder_green_arm"},
    {"YellowSeeder", "Tools/seeder_yellow", {150, 130}, {4, 66}, "Tools/seeder_yellow_disc"},
}};

// A point of a seeder picture (pixels from its top-left) in the frame of its art, whose origin is the
// hitch.
Vec3 At(const Seeder& s, float px, float py) {
    // 100 pixels make one unit, and y is turned over because pixels count downwards. For the light
    // blue funnel at (85, 84) with the hitch at (4, 76) this gives (0.81, -0.08): behind the hitch
    // and slightly below it.
    return {(px - s.hitch.x) / 100.f, (s.hitch.y - py) / 100.f, 0};
}

GameObject& Mirrored(GameObject& root, float scale) {
    // Drawn facing left; the tool trails behind a tractor that faces right.
    auto& art = Child(root, "Art");
    // The negative x scale flips everything hung below the art, positions as well as pictures, so
    // the builders can go on working in the left-facing frame.
    art.transform().SetLocalScale({-scale, scale, 1});
    return art;
}

void Body(GameObject& art, const Seeder& s) {
    auto& body = Child(art, "Body");
    // Puts the picture's pivot on the hitch, so that the art's origin and the hitch coincide as At
    // expects. Pivots count from the bottom, hence the 1 - y: (4, 76) in a 150 by 130 picture
    // becomes about (0.027, 0.415).
    Picture(body, s.body, {s.hitch.x / s.size.x, 1 - s.hitch.y / s.size.y}, 16);
}

engine::TweenRotation& Swing(GameObject& arm, float from, float to) {
    // The tween is left switched off, so the arm is turned to its starting angle by hand;
    // otherwise it would hang at its default angle until the first swing.
    arm.transform().SetLocalRotation(from);
    auto& t = arm.AddComponent<engine::TweenRotation>();
    t.from = from;
    t.to = to;
    t.duration = 0.35f;
    t.SetEnabled(false);
    return t;
}

engine::TweenPosition& Drop(GameObject& part, float restY, float lowY, float duration) {
    // Same idea as in Swing: the part stands at its resting height while the tween is off, and the
    // first run starts without a jump.
    part.transform().SetLocalPosition({0, restY, 0});
    auto& t = part.AddComponent<engine::TweenPosition>();
    t.from = {0, restY, 0};
    t.to = {0, lowY, 0};
    t.duration = duration;
    t.SetEnabled(false);
    return t;
}

// The grains in the hopper take the chosen seed's colour and pour out once, when the seed is chosen.
void SeedHeap(GameObject& art, Vec3 at) {
    auto& heap = Child(art, "SeedHeap", at);
    // The tag is on the heap itself, while the particles sit on its child, so code that finds the
    // heap by tag has to look below it for the pour.
    heap.SetTag("SeedTexture");
    heap.transform().SetLocalScale({1.3f, 0.7f, 1});
    Picture(heap, "Seed/seed_grain_white", kBottom, 15).SetColor(Color::Hex(0xC98B4EFF));
    auto& pour = Child(heap, "Pour", {0, 0.1f, 0});
    auto& ps = pour.AddComponent<engine::ParticleSystem>();
    ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Seed/seed_grain_white");
    ps.loop = false;
    ps.duration = 0.6f;
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    // All grains come from the two bursts, as the steady rate is zero. The first 8 live 0.7 s and
    // are still there when 6 more come at 0.2 s, which makes 14 at once and stays under the limit
    // of 20.
    ps.bursts = {{0, 8}, {0.2f, 6}};
    ps.startLifetime = 0.7f;
    ps.startSpeed = 1.6f;
    ps.startSize = 0.12f;
    ps.coneAngle = 35;
    ps.gravityModifier = 0.4f;
    ps.maxParticles = 20;
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.sortingOrder = 17;
}

// A part that lowers out of the hopper on a position tween (light blue funnel, yellow disc), hung from a
// mount `up` above the point of the body picture where it sits at rest; two exits on it.
struct Lowered {
    // Points at a component owned by the part; the struct just carries it back to the builder.
    engine::TweenPosition* tween;
    GameObject* exits[2];
};
Lowered LoweredPart(GameObject& art, const Seeder& s, const char* name, Vec2 px, float up, float rest,
                    float low, Vec2 exitAt) {
    // The part hangs by its top edge, so its height is `up` plus the tween's y. The light blue
    // funnel rests at 1.82 - 1.7 = 0.12 above the given point and goes down to 1.82 - 2.1 = -0.28,
    // a drop of 0.4 before the art's scale.
    auto& mount = Child(art, std::string(name) + "Mount", At(s, px.x, px.y) + Vec3(0, up, 0));
    auto& part = Child(mount, name);
    Picture(part, s.part, kTop, 15);
    Lowered out{&Drop(part, rest, low, 0.3f), {}};
    // The exits are children of the moving part and go down with it, so seeds leave from the
    // lowered mouth and not from the resting place.
    out.exits[0] = &Child(part, "Out1", {-exitAt.x, exitAt.y, 0});
    out.exits[1] = &Child(part, "Out2", {exitAt.x, exitAt.y, 0});
    SeedHeap(art, At(s, px.x, 20));
    return out;
}

void LightBlue(GameObject& root, GameObject& art, const Seeder& s, bool working) {
    auto part = LoweredPart(art, s, "Funnel", {85, 84}, 1.82f, -1.7f, -2.1f, {0.05f, -0.46f});
    // A seeder for show stops here: it has the full look, with its tween off, but no component
    // that would run it.
    if (!working) return;
    auto& c = root.AddComponent<LightBlueCarGrowSeed>();
    c.Tp = part.tween;
    c.OutPOss = {part.exits[0], part.exits[1]};
}

// Builds the two-armed seeders. T can be any component with Tps, OutSeed1 and OutSeed2, which is
// all this function touches on it.
template <class T>
void Arms(GameObject& root, GameObject& art, const Seeder& s, bool working, float x1, float x2, float py,
          float from, float to, float tip) {
    std::vector<engine::Ref<engine::TweenRotation>> tweens;
    std::vector<GameObject*> exits;
    // Tweens and exits are pushed in the same pass, so entry 0 of both belongs to the arm at x1,
    // the one nearer the hitch.
    for (float px : {x1, x2}) {
        auto& arm = Child(art, "Arm", At(s, px, py));
        Picture(arm, s.part, kTop, 15);
        tweens.push_back(&Swing(arm, from, to));
        // The exit hangs at the arm's tip below its pivot, so it swings along with the arm.
        exits.push_back(&Child(arm, "Out", {0, tip, 0}));
    }
    // The heap is centred between the arms: for the purple seeder (70 + 130) / 2 puts it at pixel
    // 100.
    SeedHeap(art, At(s, (x1 + x2) / 2, 16));
    if (!working) return;
    auto& c = root.AddComponent<T>();
    c.Tps = tweens;
    c.OutSeed1 = exits[0];
    c.OutSeed2 = exits[1];
}

void Yellow(GameObject& root, GameObject& art, const Seeder& s, bool working) {
    auto part = LoweredPart(art, s, "Disc", {85, 66}, 2.2f, -2.0f, -2.45f, {0.3f, -0.3f});
    if (!working) return;
    auto& c = root.AddComponent<YellowGrowSeedCar>();
    c.Tps = {part.tween};
    c.OutSeed1 = part.exits[0];
    c.OutSeed2 = part.exits[1];
}

void Blue(GameObject& root, GameObject& art, const Seeder& s, bool working, GameObject* rearWheel,
          float artScale) {
    // The wheel stands outside the mirrored art so that it rolls the same way as the tractor's wheels.
    Vec3 axle = At(s, 140, 76) * artScale;
    axle.x = -axle.x;
    auto& wheel = Child(root, "SeedWheel", axle);
    const float wheelScale = 0.55f * artScale;
    wheel.transform().SetLocalScale({wheelScale, wheelScale, 1});
    Picture(wheel, s.part, kCentre, 17);
    // The rear wheel may be null; the seed wheel is then drawn but is not linked to any other
    // wheel.
    if (rearWheel) wheel.AddComponent<CloserLidiWheel>().AnotherWhell = rearWheel;
    std::vector<engine::Ref<GameObject>> pockets;
    // Six points 60 degrees apart on a circle of radius 0.44, clockwise from the top. They are in
    // the wheel's own frame, so they turn and scale with it.
    const Vec2 pocketAt[] = {{0, 0.44f},  {0.38f, 0.22f},   {0.38f, -0.22f},
                             {0, -0.44f}, {-0.38f, -0.22f}, {-0.38f, 0.22f}};
    for (int i = 0; i < 6; ++i)
        pockets.push_back(&Child(wheel, "Pocket" + std::to_string(i), Vec3(pocketAt[i], 0)));
    // Hung on the root and not on the wheel, so it keeps its place under the axle while the
    // pockets go round.
    auto& exit = Child(root, "OutPos", axle + Vec3(0, -0.3f, 0));
    // Seeds in the hopper on the arm: they take the seed's colour and fall out when it is chosen.
    auto& hopper = Child(art, "CilunSeedParent", At(s, 80, 20));
    for (int i = 0; i < 5; ++i) {
        // Spreads the grains from -0.4 to 0.4 in steps of 0.2 and lifts the odd ones by 0.06, so
        // the row looks heaped.
        auto& grain = Child(hopper, "Grain" + std::to_string(i), {-0.4f + 0.2f * i, 0.06f * (i % 2), 0});
        grain.transform().SetLocalScale({0.8f, 0.8f, 1});
        Picture(grain, "Seed/seed_grain_white", kCentre, 17).SetColor(Color::Hex(0xC98B4EFF));
        auto& fade = grain.AddComponent<engine::TweenAlpha>();
        fade.from = 1;
        fade.to = 0;
        fade.duration = 1.2f;
        fade.SetEnabled(false);
    }
    if (!working) return;
    auto& c = root.AddComponent<BlueCarGrowSeed>();
    c.GrowPos = pockets;
    c.OutPOss = {&exit};
    c.DisTance = 0.05f;
    c.CilunSeedParent = &hopper;
}

// Makes one falling seed. The layer rules are set again with each seed, so they hold whichever
// crop is created first.
GameObject& SeedObject(Scene& s, const Crop& c) {
    // Seeds fall through the tractor and each other and land on the ground.
    engine::Physics2D::IgnoreLayerCollision(kSeedLayer, kCarLayer);
    engine::Physics2D::IgnoreLayerCollision(kSeedLayer, kSeedLayer);
    auto& g = GameObject::Create(c.name, &s);
    g.SetLayer(kSeedLayer);
    Picture(g, "Seed/seed_grain_white", kCentre, 27).SetColor(c.colour);
    g.transform().SetLocalScale({0.9f, 0.9f, 1});
    auto& body = g.AddComponent<engine::Rigidbody2D>();
    body.SetMass(0.05f);
    // The sprout is a child of this body, so a seed that rolled would tip its sprout over.
    body.SetFixedRotation(true);
    auto& circle = g.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.08f);
    circle.SetSharedMaterial(engine::PhysicsMaterial2D{1.f, 0.f});
    g.AddComponent<Seed>();
    g.AddComponent<SeedRest>();
    // A little sprout, drawn only while the seed is on screen.
    auto& sprout = Child(g, "Sprout", {0, -0.02f, 0});
    sprout.transform().SetLocalScale({0.45f, 0.45f, 1});
    Picture(sprout, c.sprout, kBottom, 26);
    // Starts hidden and is handed to SeedShow, which needs the reference because the sprout is a
    // separate child object.
    sprout.SetActive(false);
    g.AddComponent<SeedShow>().Seeds = &sprout;
    return g;
}

}  // namespace

// Builds seeder `index`, which must be 0 to 4 as the table access is unchecked. With `working`
// false the result is a picture with idle tweens: no "Grow" tag, no trigger and no growing
// component.
GameObject& SeederTool(GameObject& holder, int index, GameObject* rearWheel, bool working) {
    const Seeder& s = kSeeders[static_cast<std::size_t>(index)];
    auto& root = Child(holder, s.name);
    root.SetLayer(kCarLayer);
    // The blue seeder is drawn a little smaller. The same value goes on to Blue, whose wheel has
    // to match the art from outside it.
    const float scale = index == 2 ? 0.7f : 0.8f;
    auto& art = Mirrored(root, scale);
    Body(art, s);
    switch (index) {
        case 0:
            LightBlue(root, art, s, working);
            break;
        case 1:
            Arms<PurpleCarGrowSeed>(root, art, s, working, 70, 130, 80, 10, -15, -0.46f);
            break;
        case 2:
            Blue(root, art, s, working, rearWheel, scale);
            break;
        case 3:
            Arms<GreenCarGrowSeed>(root, art, s, working, 60, 120, 78, 0, 16, -0.44f);
            break;
        default:
            Yellow(root, art, s, working);
            break;
    }
    if (working) {
        root.SetTag("Grow");
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1.1f, 1.0f});
        // The root sits on the hitch and the tool trails to the left, so the box is shifted back:
        // it covers x from -1.15 to -0.05 and y from -0.6 to 0.4.
        box.SetOffset({-0.6f, -0.1f});
        box.SetTrigger(true);
    }
    // Handed back inactive, so a tractor can carry all its seeders and show one by activating it.
    root.SetActive(false);
    return root;
}

// The order is that of the table, so a name's position is also the index for SeederTool and the
// two picture lookups below.
std::vector<std::string> SeederNames() {
    std::vector<std::string> out;
    for (const auto& s : kSeeders)
        out.push_back(s.name);
    return out;
}

// Like SeederTool, expects an index from 0 to 4 and does not check it.
std::string SeederPicture(int index) {
    return kSeeders[static_cast<std::size_t>(index)].body;
}

std::string SeederPartPicture(int index) {
    return kSeeders[static_cast<std::size_t>(index)].part;
}

// These strings must match the keys built in RegisterSeeds letter for letter, or a seed cannot be
// found by its name.
std::vector<std::string> SeedTemplates() {
    std::vector<std::string> out;
    for (const auto& c : kCrops)
        out.push_back(std::string("Seed/") + c.name);
    return out;
}

void SowingScenery(Scene& s, GameObject& camera, int field, int plots) {
    // Where the seeds of each sown plot lie.
    auto& holders = Place(s, "ToolGm");
    auto& show = Child(holders, "LandSeedShow");
    // Plots count from 1: three plots give Land1SeedShow to Land3SeedShow, and zero plots leave
    // the holder empty.
    for (int i = 1; i <= plots; ++i)
        Child(show, "Land" + std::to_string(i) + "SeedShow");

    // The shade that comes in while the child picks a seed, in front of the field.
    auto& shade = Child(camera, "SpriteShade", {0, 0, 10});
    shade.transform().SetLocalScale({30, 18, 1});
    // Starts fully transparent, matching the tween's `from`. Its order of 150 lies below the
    // buttons' 160, so the shade darkens the field but not the choice.
    Picture(shade, "UI/shade", kCentre, 150).SetColor({1, 1, 1, 0});
    auto& in = shade.AddComponent<engine::TweenAlpha>();
    in.from = 0;
    in.to = 0.4f;
    in.duration = 0.5f;
    in.SetEnabled(false);

    // The seed buttons: a row that springs up over the tractor once the shade is in, and shrinks away
    // at the choice.
    auto& row = Child(camera, "SeedChoice", {0, 1.2f, 10});
    auto& rowScale = row.AddComponent<engine::TweenScale>();
    rowScale.from = {0, 0, 1};
    rowScale.to = {1, 1, 1};
    rowScale.duration = 0.3f;
    rowScale.SetEnabled(false);
    auto& rowMove = row.AddComponent<engine::TweenPosition>();
    rowMove.from = {0, 0.2f, 10};
    rowMove.to = {0, 1.2f, 10};
    rowMove.duration = 0.4f;
    rowMove.method = engine::UITweener::Method::EaseOut;
    rowMove.SetEnabled(false);
    std::vector<GameObject*> buttons;
    for (std::size_t i = 0; i < kCrops.size(); ++i) {
        // Centres the eight buttons on the row: the first is at -4.03 and the last at -4.03 + 7 *
        // 1.15 = 4.02. Another crop would need a new start or spacing.
        const float x = -4.03f + 1.15f * static_cast<float>(i);
        auto& b = Child(row, kCrops[i].name, {x, -5, 0});
        b.transform().SetLocalScale({0.2f, 0.2f, 1});
        Picture(b, kCrops[i].button, kCentre, 160);
        // A trigger: the row rides with the camera over the field and must not push the tractor.
        auto& hit = b.AddComponent<engine::CircleCollider2D>();
        hit.SetRadius(0.66f);
        hit.SetTrigger(true);
        auto& pos = b.AddComponent<engine::TweenPosition>();
        pos.from = {x, -5, 0};
        pos.to = {x, 0, 0};
        pos.duration = 0.45f;
        // Each button starts 0.05 s after its left neighbour, so the last one sets off at 0.35 s
        // and lands at 0.8 s. The growing below uses the same delay to stay in step.
        pos.delay = 0.05f * static_cast<float>(i);
        pos.method = engine::UITweener::Method::BounceOut;
        pos.SetEnabled(false);
        auto& grow = b.AddComponent<engine::TweenScale>();
        grow.from = {0.2f, 0.2f, 1};
        grow.to = {0.75f, 0.75f, 1};
        grow.duration = 0.3f;
        grow.delay = 0.05f * static_cast<float>(i);
        grow.SetEnabled(false);
        auto& sel = b.AddComponent<SelectSeed>();
        // The buttons share the row's two tweens, so whichever is chosen can move the whole row.
        sel.ts = &rowScale;
        sel.tp = &rowMove;
        sel.SceneID = std::to_string(field);
        buttons.push_back(&b);
    }
    row.SetActive(false);
    // The callback runs long after this function has returned, so it keeps its own copies of these
    // references and tests them before use.
    engine::Ref<GameObject> rowRef = &row, camRef = &camera;
    std::vector<engine::Ref<GameObject>> refs(buttons.begin(), buttons.end());
    in.onFinished.Add(shade, [rowRef, camRef, refs] {
        if (!rowRef) return;
        // The row is activated before its tweens are started, since they sit on the row and on its
        // children. Resetting each one first lets the row open again from the start on a later
        // choice.
        rowRef->SetActive(true);
        for (auto* t : rowRef->GetComponents<engine::UITweener>()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
        for (auto& b : refs)
            if (b)
                for (auto* t : b->GetComponents<engine::UITweener>()) {
                    t->ResetToBeginning();
                    t->PlayForward();
                }
        if (camRef) camRef->SendMessage("SeedShowAudio");
    });
}

void RegisterSeeds() {
    // Capturing the crop by reference is sound because the table has static storage and outlives
    // the registered function.
    for (const auto& c : kCrops)
        engine::Templates::Register(std::string("Seed/") + c.name,
                                    [&c](Scene& s) -> GameObject& { return SeedObject(s, c); });
}

}  // namespace fieldparts
