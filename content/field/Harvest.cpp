/*
 * Builds what harvesting and spraying need in the field: tractor tools, strips of ripe and young
 * crops, flying produce and collectable stars. Two constant tables drive it, one of crops and one
 * of tools, and both the template names and the objects are derived from their rows. The Add
 * functions hang tools on a vehicle straight away and list them in its show component, while the
 * Register functions only store builders under names. The functions that return name lists spell
 * those names in the same way, so a change to one spelling has to be made in both places.
 */
#include <array>
#include <string>

#include "content/field/FieldParts.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "field/CloserLidiWheel.hpp"
#include "field/ExToolShow.hpp"
#include "field/GetSeed.hpp"
#include "field/SeedBeget.hpp"
#include "field/Star.hpp"
#include "field/ToolsShow.hpp"
#include "field/YellowGetSeed.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace fieldparts {
namespace {

// Pictures that stand on the ground use the bottom pivot, so scaling them keeps their foot in
// place; the rest turn or scale about their middle.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr int kCarLayer = 9;

// The crops: picture names, how their produce is tinted in the particle stream, how tall they stand.
struct CropLook {
    // Goes into template and object names, and the ripe crop compares it with "Carrot" and
    // "Saccharum" to choose special handling, so renaming a row reaches further than its picture.
    const char* name;
    const char* picture;  // Seed/<picture>_big.svg, _small.svg, produce_<picture>.svg
    Color stream;
    float scale;
};
// The builders registered below keep references to these rows, which works because the array lives
// as long as the program. A table local to a function would leave them dangling.
const std::array<CropLook, 8> kCrops{{
    {"Corn", "corn", Color::Hex(0xFFC83DFF), 0.75f},
    {"Wheat", "wheat", Color::Hex(0xFFE08AFF), 0.8f},
    {"Soybean", "soybean", Color::Hex(0xA6E063FF), 0.85f},
    {"Carrot", "carrot", Color::Hex(0xFF8A2BFF), 0.8f},
    {"Chili", "chili", Color::Hex(0xE8383DFF), 0.8f},
    {"Cotton", "cotton", Color::White(), 0.8f},
    {"Sunflower", "sunflower", Color::Hex(0xFFC83DFF), 0.7f},
    {"Saccharum", "saccharum", Color::Hex(0xA6E063FF), 0.7f},
}};

// The five harvest tools: the header's colour, and whether the crop comes out as particles or as produce.
struct HarvestTool {
    const char* name;
    const char* header;
    // Decides three things together: spout or pipe, whether there is a fan, and whether the
    // collector carries YellowGetSeed or GetSeed.
    bool produce;
};
// The row order is shared: the farm tools, the factory tools and the harvest parts are all filled
// by walking this array, so one index means the same tool in all three lists.
const std::array<HarvestTool, 5> kHarvestTools{{
    {"收割1", "Tools/harvester_head", false},
    {"收割2", "Tools/harvester_head_red", true},
    {"收割3", "Tools/harvester_head_blue", false},
    {"收割4", "Tools/harvester_head_green", true},
    {"收割5", "Tools/harvester_head_purple", true},
}};

// Applies to all spots below, since they are children of the scaled art: the mouth at (0.33, 2.0)
// ends up at about (0.23, 1.4) from the hitch.
constexpr float kArtScale = 0.7f;
// Spots in the art's frame (the tool hangs at the tractor's hitch, its header trailing behind).
constexpr Vec3 kHeader{0.15f, 0.8f, 0};
constexpr Vec3 kReel{-0.35f, 1.05f, 0};
constexpr Vec3 kChute{0.6f, 1.6f, 0};
// The mouth of the chute or the pipe.
constexpr Vec3 kMouth{0.33f, 2.0f, 0};

// A full turn ends at the angle where it began, so the loop shows no jump. Two seconds give 180
// degrees per second, 0.6 seconds give 600.
engine::TweenRotation& Spin(GameObject& g, float seconds) {
    auto& turn = g.AddComponent<engine::TweenRotation>();
    turn.from = 0;
    turn.to = 360;
    turn.duration = seconds;
    turn.style = engine::UITweener::Style::Loop;
    return turn;
}

// The header with its cutter teeth, the reel in front, and the chute on top. The reel turns with the
// tractor's rear wheel on the farm and slowly by itself in the factory.
GameObject& HarvestArt(GameObject& tool, const HarvestTool& t, GameObject* followWheel) {
    auto& art = Child(tool, "Art");
    art.transform().SetLocalScale({kArtScale, kArtScale, 1});
    auto& header = Child(art, "Header", kHeader);
    // The sorting orders stack the parts from back to front: chute 14, header 15, reel 16, fan 17.
    // The crop stream and the produce use 18, so they come out in front of the tool.
    Picture(header, t.header, kCentre, 15).flipX = true;
    auto& chute = Child(art, "Chute", kChute);
    Picture(chute, t.produce ? "Tools/harvester_spout" : "Tools/harvester_pipe", kCentre, 14).flipX = true;
    auto& reel = Child(art, "Reel", kReel);
    reel.transform().SetLocalScale({0.8f, 0.8f, 1});
    Picture(reel, "Tools/harvester_reel", kCentre, 16);
    // The null pointer is what marks the factory tool; exactly one of the two drives is added, so
    // they never compete for the reel's rotation.
    if (followWheel)
        reel.AddComponent<CloserLidiWheel>().AnotherWhell = followWheel;
    else
        Spin(reel, 2);
    if (!t.produce) {
        auto& fan = Child(art, "Fan", {0.75f, 0.95f, 0});
        fan.transform().SetLocalScale({0.7f, 0.7f, 1});
        Picture(fan, "Tools/harvester_fan", kCentre, 17);
        Spin(fan, 0.6f);
    }
    return art;
}

// The crop stream of the particle harvester: one system per crop, out of the pipe's mouth.
void CropStreams(GameObject& art, GetSeed& harvester) {
    auto& mouth = Child(art, "Mouth", kMouth);
    mouth.transform().SetLocalRotation(35);
    for (const auto& c : kCrops) {
        auto& g = Child(mouth, std::string(c.name) + "Ps");
        auto& ps = g.AddComponent<engine::ParticleSystem>();
        ps.texture = engine::Texture::LoadOrPlaceholder(std::string("Textures/Seed/produce_") + c.picture);
        // In world space, crop already in the air stays on its own path when the tractor drives
        // on, instead of being dragged along with the pipe.
        ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        ps.playOnAwake = false;
        // With no emission rate and no play on awake, a stream stays silent until other code
        // starts it.
        ps.rateOverTime = 0;
        ps.startLifetime = 0.9f;
        ps.startSpeed = 3.2f;
        ps.startSize = 0.28f;
        ps.startColor = c.stream;
        ps.gravityModifier = 0.6f;
        ps.coneAngle = 18;
        // With a lifetime of 0.9 seconds, this cap allows a steady flow of about 44 particles per
        // second; a higher rate would stutter against it.
        ps.maxParticles = 40;
        ps.colorOverLifetime = {true, Color::White(), {1, 1, 1, 0}};
        ps.sortingOrder = 18;
        // Pushed in the order of the crop table, so an index into this list is also the crop's
        // index there.
        harvester.PsList.push_back(&ps);
    }
}

GameObject& FarmHarvestTool(GameObject& car, const HarvestTool& t, GameObject& rearWheel, Vec3 at) {
    auto& tool = Child(car, t.name, at);
    tool.SetLayer(kCarLayer);
    auto& art = HarvestArt(tool, t, &rearWheel);
    // The collector: ripe crop pieces it reaches snap onto it.
    auto& collector = Child(tool, "Collector");
    // The collector hangs on the tool and not on the scaled art, so its box is in the tool's own
    // units: x from -0.65 to 0.45 and y from 0 to 0.9 about the hitch, which takes in the middles
    // of header and reel.
    collector.SetTag("GetSeed");
    collector.SetLayer(kCarLayer);
    auto& box = collector.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1.1f, 0.9f});
    box.SetOffset({-0.1f, 0.45f});
    box.SetTrigger(true);
    if (t.produce) {
        // Made under the art so that it sits at the drawn end of the spout; both of the
        // component's pointers refer to this one object.
        auto& mouth = Child(art, "ProduceTs", kMouth);
        auto& h = collector.AddComponent<YellowGetSeed>();
        h.Ts = &mouth;
        h.PosTs = &mouth;
    } else {
        CropStreams(art, collector.AddComponent<GetSeed>());
    }
    // All five tools hang at the same hitch, so each starts hidden or they would be drawn over one
    // another.
    tool.SetActive(false);
    return tool;
}

// A sprite with a trigger that crops and pickups carry.
engine::BoxCollider2D& Trigger(GameObject& g, Vec2 size, Vec2 offset) {
    auto& box = g.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetTrigger(true);
    return box;
}

// Within half a second the height shrinks from 1 to 0.05 while the width grows to 1.3. A tilt is
// reached at 0.3 seconds, before the squash ends; with a tilt of 0 no rotation curve is added, so
// that clip leaves the rotation alone.
std::shared_ptr<engine::AnimationClip> SquashClip(const char* name, float tilt) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve(engine::AnimatedProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, 1, 0.5f, 0.05f));
    clip->SetCurve(engine::AnimatedProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 1, 0.5f, 1.3f));
    if (tilt != 0)
        clip->SetCurve(engine::AnimatedProperty::Rotation, engine::AnimationCurve::Linear(0, 0, 0.3f, tilt));
    clip->length = 0.5f;
    return clip;
}

// The pick-up of a ripe crop piece: it is pulled down into the header; sugar cane bends the way the
// green or the purple header pulls it.
std::shared_ptr<engine::AnimatorController> PickUpController() {
    // Built on the first call and then shared by all ripe pieces, so a strip of many crops makes
    // the clips once. A change to this controller therefore affects every piece.
    static auto ctl = [] {
        auto c = std::make_shared<engine::AnimatorController>("PickUp");
        c->AddParameter("IsGreenTool", engine::AnimatorParameterType::Bool);
        c->AddParameter("IsPurpleTool", engine::AnimatorParameterType::Bool);
        c->AddState("Cut", SquashClip("Cut", 0));
        c->AddState("CutGreen", SquashClip("CutGreen", 25));
        c->AddState("CutPurple", SquashClip("CutPurple", -25));
        c->AddTransition("Cut", "CutGreen").When("IsGreenTool");
        c->AddTransition("Cut", "CutPurple").When("IsPurpleTool");
        return c;
    }();
    return ctl;
}

// The piece carries tag, trigger, animator and logic, while the picture sits on a child with the
// crop's scale. The squash animates the piece, so it multiplies that scale instead of overwriting
// it: corn at 0.75 ends 0.0375 high.
GameObject& RipeCrop(GameObject& land, const CropLook& c, float x) {
    auto& piece = Child(land, c.name, {x, 0, 0});
    piece.SetTag("OldSeed");
    auto& art = Child(piece, "Art");
    art.transform().SetLocalScale({c.scale, c.scale, 1});
    Picture(art, std::string("Seed/") + c.picture + "_big", kBottom, 5);
    // The box is 0.5 wide and reaches from the ground to a height of 1, the same for all crops.
    // Pieces stand 0.9 apart, so neighbouring boxes do not overlap.
    Trigger(piece, {0.5f, 1.0f}, {0, 0.5f});
    auto& anim = piece.AddComponent<engine::Animator>();
    anim.SetController(PickUpController());
    // Left enabled, the animator would start squashing the crop as soon as the land appears.
    anim.SetEnabled(false);
    auto& beget = piece.AddComponent<SeedBeget>();
    // Held as a std::string so that the comparisons below test the text and not the addresses of
    // two literals.
    const std::string name = c.name;
    beget.IsCarrot = name == "Carrot";
    beget.IsSaccharumLand = name == "Saccharum";
    if (beget.IsCarrot) {
        auto& earth = Child(piece, "Earth", {0, 0.1f, 0});
        auto& ps = earth.AddComponent<engine::ParticleSystem>();
        ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Props/dust_puff");
        ps.playOnAwake = false;
        ps.loop = false;
        ps.duration = 0.3f;
        ps.rateOverTime = 0;
        // One burst of six puffs at the start of each play; with the rate at 0 and no looping
        // nothing follows it.
        ps.bursts = {{0, 6}};
        ps.startLifetime = 0.5f;
        ps.startSpeed = 1.5f;
        ps.startSize = 0.25f;
        ps.startColor = Color::Hex(0xA0612EFF);
        ps.gravityModifier = 0.5f;
        ps.coneAngle = 40;
        ps.sortingOrder = 6;
    }
    return piece;
}

// On harvest land the end of the field stands 5 nearer, and so does the plot end (see the farm scenes):
// the crop stops before it.
constexpr float kHarvestShorter = 5;

// Ripe crops in a row along the strip of a field.
GameObject& RipeLand(Scene& s, const CropLook& c, int line, float from, float to) {
    auto& land = GameObject::Create(std::string(c.name) + "Land" + std::to_string(line), &s);
    // A strip from 0 to 20 has its limit at 14.6, so 16 pieces stand from 1.0 to 14.5. If the
    // strip is 6.4 long or shorter, the land comes out empty.
    for (float x = from + 1.0f; x < to - kHarvestShorter - 0.4f; x += 0.9f)
        RipeCrop(land, c, x);
    return land;
}

// Young crops along the strip of a field, waiting for the plane.
GameObject& YoungLand(Scene& s, const CropLook& c, float from, float to) {
    auto& land = GameObject::Create(c.name, &s);
    int i = 0;
    // Young crops use nearly the whole strip, without the harvest shortening: from 0 to 20 there
    // are 21 sprouts, the last at 18.8.
    for (float x = from + 0.8f; x < to - 0.4f; x += 0.9f, ++i) {
        auto& sprout = Child(land, "Sprout" + std::to_string(i), {x, 0, 0});
        Picture(sprout, std::string("Seed/") + c.picture + "_small", kBottom, 5);
    }
    return land;
}

// A produce piece: flies up and back out of the chute, bursts into sparkles where it lands.
GameObject& Produce(Scene& s, const CropLook& c) {
    auto& g = GameObject::Create(std::string("Get") + c.name, &s);
    Picture(g, std::string("Seed/produce_") + c.picture, kCentre, 18);
    auto& flight = g.AddComponent<engine::TweenPosition>();
    flight.from = {0, 0, 0};
    flight.to = {-1.6f, 1.1f, 0};
    flight.duration = 0.5f;
    flight.method = engine::UITweener::Method::EaseOut;
    // The flight waits for other code to enable it; it must not run as soon as the piece is
    // created.
    flight.SetEnabled(false);
    auto& puff = Child(g, "Puff");
    auto& ps = puff.AddComponent<engine::ParticleSystem>();
    ps.texture = engine::Texture::LoadOrPlaceholder("Textures/Field/star");
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.3f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 5}};
    ps.startLifetime = 0.45f;
    ps.startSpeed = 1.2f;
    ps.startSize = 0.18f;
    ps.startColor = c.stream;
    ps.coneAngle = 180;
    ps.sizeOverLifetime = {true, 1, 0.2f};
    ps.sortingOrder = 19;
    auto& piece = g.AddComponent<GetCorn>();
    piece.CornPs = &ps;
    // The callback holds a checked reference in place of a raw pointer, so if the component is
    // gone when the flight ends, the drop is skipped.
    engine::Ref<GetCorn> self = &piece;
    flight.onFinished.Add(piece, [self] {
        if (self) self->CornDrop();
    });
    return g;
}

// Stars over a field to spray: the plane collects them.
GameObject& Stars(Scene& s) {
    auto& g = GameObject::Create("Stars", &s);
    auto clip = std::make_shared<engine::AnimationClip>("Dispeer");
    clip->SetCurve(engine::AnimatedProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 1, 0.6f, 0));
    clip->SetCurve(engine::AnimatedProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, 1, 0.6f, 0));
    auto idle = std::make_shared<engine::AnimationClip>("Shine");
    // The swing starts and ends at -8 degrees, so the 1.2 second loop repeats without a jerk.
    idle->SetCurve(engine::AnimatedProperty::Rotation,
                   engine::AnimationCurve::Polyline({{0, -8}, {0.6f, 8}, {1.2f, -8}}));
    idle->length = 1.2f;
    idle->loop = true;
    auto ctl = std::make_shared<engine::AnimatorController>("Star");
    ctl->AddParameter("Dispeer", engine::AnimatorParameterType::Bool);
    ctl->AddState("Shine", idle);
    ctl->AddState("Dispeer", clip);
    ctl->AddAnyStateTransition("Dispeer").When("Dispeer");
    int i = 0;
    // Gives five stars at x 9, 15, 21, 27 and 33, with heights alternating between 3.2 and 3.8.
    // The positions are fixed and do not follow the bounds of any field.
    for (float x = 9; x < 38; x += 6, ++i) {
        auto& star = Child(g, "Star" + std::to_string(i), {x, 3.2f + (i % 2) * 0.6f, 0});
        star.transform().SetLocalScale({0.6f, 0.6f, 1});
        Picture(star, "Field/star", kCentre, 20);
        Trigger(star, {0.7f, 0.7f}, {0, 0});
        star.AddComponent<engine::Animator>().SetController(ctl);
        star.AddComponent<Star>();
    }
    return g;
}

}  // namespace

void AddHarvestTools(GameObject& car, ExToolShow& show, GameObject& rearWheel, Vec3 hitch) {
    for (const auto& t : kHarvestTools)
        show.Tools.push_back(&FarmHarvestTool(car, t, rearWheel, hitch));
}

// Factory tools are for show only: they get the art but no collector, and passing no wheel makes
// the reel turn by itself.
void AddFactoryHarvestTools(GameObject& car, ToolsShow& show, Vec3 hitch) {
    for (const auto& t : kHarvestTools) {
        auto& tool = Child(car, t.name, hitch);
        HarvestArt(tool, t, nullptr);
        tool.SetActive(false);
        show.Tools.push_back(&tool);
    }
}

// The pointers handed out refer to string literals in the tool table, so callers may keep them
// without copying.
std::vector<HarvestPartLook> HarvestParts() {
    std::vector<HarvestPartLook> out;
    for (const auto& t : kHarvestTools)
        out.push_back({t.name, t.header});
    return out;
}

std::vector<std::string> ProduceTemplates() {
    std::vector<std::string> out;
    for (const auto& c : kCrops)
        out.push_back(std::string("Produce/Get") + c.name);
    return out;
}

// For field 3 the first name is "Harvest/CornLand3", exactly as the registration below builds it.
// The names refer to registered templates only once the crop lands of that field have been
// registered.
std::vector<std::string> HarvestLandTemplates(int line) {
    std::vector<std::string> out;
    for (const auto& c : kCrops)
        out.push_back("Harvest/" + std::string(c.name) + "Land" + std::to_string(line));
    return out;
}

// Here the field number belongs to the folder and not to the crop, as in "Pesticide3/Corn", so the
// last part is the bare crop name.
std::vector<std::string> PesticideLandTemplates(int line) {
    std::vector<std::string> out;
    for (const auto& c : kCrops)
        out.push_back("Pesticide" + std::to_string(line) + "/" + c.name);
    return out;
}

// Needs one call for each field, as the number is part of the names. The bounds and number are
// copied into the builders because these parameters are gone by the time a land is built; only the
// table row is held by reference.
void RegisterCropLands(int line, float from, float to) {
    for (const auto& c : kCrops) {
        engine::Templates::Register(
            "Harvest/" + std::string(c.name) + "Land" + std::to_string(line),
            [&c, line, from, to](Scene& s) -> GameObject& { return RipeLand(s, c, line, from, to); });
        engine::Templates::Register(
            "Pesticide" + std::to_string(line) + "/" + c.name,
            [&c, from, to](Scene& s) -> GameObject& { return YoungLand(s, c, from, to); });
    }
}

void RegisterHarvestObjects() {
    for (const auto& c : kCrops)
        engine::Templates::Register(std::string("Produce/Get") + c.name,
                                    [&c](Scene& s) -> GameObject& { return Produce(s, c); });
    engine::Templates::Register("Field/Stars", Stars);
}

}  // namespace fieldparts
