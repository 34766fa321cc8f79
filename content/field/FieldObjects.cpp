/*
 * Registers the small objects of a farm field as templates: soil pieces, ploughed land, buried
 * items, the scarecrow, victory pictures and clouds. Tables give names, pictures and tints, and a
 * builder makes an object from its row. Soil and buried items are registered from the same lists
 * that the farm scenes hand to SceneData, so the names on both sides agree. Pop-up effects are
 * built switched off for another component to start, except in the banners, which switch theirs on
 * at once.
 */
#include "content/field/FieldParts.hpp"
#include "content/scenery/WaterScenery.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/LidiVictory.hpp"
#include "field/Scarecrow.hpp"
#include "field/SceneData.hpp"
#include "field/UnderLandTool.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace fieldparts {
namespace {

// Pivots as fractions of the picture: one stands on its position, the other hangs below it.
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kTop{0.5f, 1.f};

const Color kRedSoil{1.f, 0.72f, 0.66f, 1};
const Color kPurpleSoil{0.86f, 0.7f, 1.f, 1};

struct SoilPiece {
    const char* name;
    const char* picture;
    Color tint;
};
// SoilTemplates returns the names in this order, so moving a row shifts the index of others. Some
// rows share a picture and differ in name alone.
const SoilPiece kSoilPieces[] = {
    {"RedSoil", "Soil/soil_red_1", Color::White()},
    {"PurpleSoil1", "Soil/soil_purple_1", Color::White()},
    {"PurpleSoil2", "Soil/soil_purple_2", Color::White()},
    {"PurpleSoil3", "Soil/soil_purple_1", Color::White()},
    {"BlueSoil", "Soil/soil_blue_1", Color::White()},
    {"BlueSoilEnd", "Soil/soil_blue_2", Color::White()},
    {"GreenSoil1", "Soil/soil_green_2", Color::White()},
    {"GreenSoil2", "Soil/soil_green_2", Color::White()},
    {"GreenSoil3", "Soil/soil_green_1", Color::White()},
    {"OrangeSoil1", "Soil/soil_orange_1", Color::White()},
    {"OrangeSoil2", "Soil/soil_orange_2", Color::White()},
    {"OrangeSoil3", "Soil/soil_orange_1", Color::White()},
    {"OrangeSoil4", "Soil/soil_orange_2", Color::White()},
    {"OrangeSoil5", "Soil/soil_orange_1", Color::White()},
};

// Ploughed land by colour, shown over the plots when a field comes back ploughed.
struct LandLook {
    const char* name;
    Color tint;
};
// The names follow "Land/" in the paths that EndOfField writes into its record, so a renamed row
// has to be renamed there too.
const LandLook kLands[] = {
    {"RedSoilLand", kRedSoil},
    {"PurpleSoilLand", kPurpleSoil},
    {"BlueSoilLand", {0.7f, 0.8f, 1, 1}},
    {"GreenSoilLand", {0.75f, 1, 0.7f, 1}},
    {"OrangeSoilLand", Color::White()},
};

GameObject& SoilPieceObject(Scene& s, const SoilPiece& p) {
    auto& g = GameObject::Create(p.name, &s);
    Picture(g, p.picture, kBottom, 6).SetColor(p.tint);
    return g;
}

GameObject& Land(Scene& s, const LandLook& l) {
    auto& g = GameObject::Create(l.name, &s);
    // Runs from x 4 to 40 in the object's own frame; order 4 lays it over the waste land of the
    // plots, drawn at 3.
    Tiles(g, "Field/land_ploughed", 4, 40, 2, 0.05f, kTop, 4, l.tint);
    return g;
}

GameObject& BuriedItem(Scene& s, const std::string& name) {
    auto& g = GameObject::Create(name, &s);
    g.SetTag("UnderGroundTool");
    auto& sprite = Picture(g, "Items/" + name + "", {0.5f, 0.5f}, 3);
    // Unseen while buried, but the trigger below stays on, so the item can still be met.
    sprite.SetEnabled(false);
    auto& box = g.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.8f, 0.8f});
    box.SetTrigger(true);
    auto& grow = g.AddComponent<engine::TweenScale>();
    grow.from = {0.6f, 0.6f, 1};
    grow.to = {1, 1, 1};
    grow.duration = 0.3f;
    grow.method = engine::UITweener::Method::BounceOut;
    grow.SetEnabled(false);
    g.AddComponent<UnderLandTool>();
    return g;
}

GameObject& ScareCrow(Scene& s) {
    auto& g = GameObject::Create("ScareCrow", &s);
    Picture(g, "Field/scarecrow", kBottom, 3);
    // A child, so the point moves along with the scarecrow, 6 right and 9 up.
    auto& target = Child(g, "Target", {6, 9, 0});
    g.AddComponent<Scarecrow>().TargetTs = &target;
    return g;
}

// A picture that pops up with a little bounce when its animator is switched on.
engine::Animator& PopIn(GameObject& g, float from) {
    auto clip = std::make_shared<engine::AnimationClip>("PopIn");
    // Scale goes from the given start to 1 in 0.4 seconds, on x and y alike to keep the shape; z
    // is left alone.
    clip->SetCurve(engine::AnimatedProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, from, 0.4f, 1));
    clip->SetCurve(engine::AnimatedProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, from, 0.4f, 1));
    auto controller = std::make_shared<engine::AnimatorController>("Victory");
    controller->AddState("PopIn", clip);
    auto& a = g.AddComponent<engine::Animator>();
    a.SetController(controller);
    // Off at first, so the caller decides when it plays.
    a.SetEnabled(false);
    return a;
}

GameObject& PloughVictory(Scene& s) {
    auto& g = GameObject::Create("LidiVictory", &s);
    auto& v = g.AddComponent<LidiVictory>();
    auto& light = Child(g, "BackLight", {0, 2.2f, 0});
    Picture(light, "Field/victory_banner", {0.5f, 0.5f}, 200);
    auto& trophy = Child(g, "Lidi", {0, -0.6f, 0});
    Picture(trophy, "Field/trophy", kBottom, 201);
    auto& badge = Child(g, "TuBiao", {2.6f, 0.6f, 0});
    Picture(badge, "Field/star", {0.5f, 0.5f}, 202);
    v.BackLight = &PopIn(light, 0.2f);
    v.Lidi = &PopIn(trophy, 0.1f);
    v.TuBiao = &PopIn(badge, 0.1f);
    // Hidden as a whole, while light and trophy stay active with resting animators.
    badge.SetActive(false);
    v.showOnStart = true;
    return g;
}

GameObject& Banner(Scene& s, const char* name) {
    auto& g = GameObject::Create(name, &s);
    Picture(g, "Field/victory_banner", {0.5f, 0.5f}, 200);
    PopIn(g, 0.2f).SetEnabled(true);
    return g;
}

GameObject& Clouds(Scene& s, const char* name, int count, Color tint) {
    auto& g = GameObject::Create(name, &s);
    const char* pictures[] = {"Field/cloud_1", "Field/cloud_2", "Field/cloud_3"};
    for (int i = 0; i < count; ++i) {
        // Spreads the clouds over 70 units from x -8: 7 give steps of 10, up to 52, and 10 give
        // steps of 7, up to 55. Multiplying by 70.f first keeps the division in floating point.
        // Odd clouds sit 0.9 higher.
        auto& c = Child(g, "Cloud" + std::to_string(i), {-8.f + 70.f * i / count, 5.6f + (i % 2) * 0.9f, 6});
        Picture(c, pictures[i % 3], {0.5f, 0.5f}, -5).SetColor(tint);
    }
    scenery_content::SmartClouds(g);
    return g;
}

}  // namespace

std::vector<std::string> SoilTemplates() {
    std::vector<std::string> out;
    for (const auto& p : kSoilPieces)
        out.push_back(std::string("Soil/") + p.name);
    return out;
}

void RegisterFieldObjects() {
    // p refers to the table row itself, which lives as long as the program, so the builder may
    // keep a reference to it.
    for (const auto& p : kSoilPieces)
        engine::Templates::Register(std::string("Soil/") + p.name,
                                    [&p](Scene& s) -> GameObject& { return SoilPieceObject(s, p); });
    for (const auto& l : kLands)
        engine::Templates::Register(std::string("Land/") + l.name,
                                    [&l](Scene& s) -> GameObject& { return Land(s, l); });
    for (const auto& item : BuriedItemTemplates()) {
        // A local of the loop, so the builder below takes a copy; a reference would dangle after
        // this pass.
        std::string name = TemplateObjectName(item);
        engine::Templates::Register(item, [name](Scene& s) -> GameObject& { return BuriedItem(s, name); });
    }
    engine::Templates::Register("Field/ScareCrow", ScareCrow);
    engine::Templates::Register("Victory/LidiVictory", PloughVictory);
    engine::Templates::Register("Victory/Cultivate",
                                [](Scene& s) -> GameObject& { return Banner(s, "Cultivate"); });
    engine::Templates::Register("Victory/GetVictory",
                                [](Scene& s) -> GameObject& { return Banner(s, "GetVictory"); });
    engine::Templates::Register(
        "Clouds/SunCloud", [](Scene& s) -> GameObject& { return Clouds(s, "SunCloud", 7, Color::White()); });
    engine::Templates::Register("Clouds/WindCloud", [](Scene& s) -> GameObject& {
        return Clouds(s, "WindCloud", 10, Color::White());
    });
    engine::Templates::Register("Clouds/RainCloud", [](Scene& s) -> GameObject& {
        return Clouds(s, "RainCloud", 10, {0.7f, 0.74f, 0.8f, 1});
    });
}

}  // namespace fieldparts
