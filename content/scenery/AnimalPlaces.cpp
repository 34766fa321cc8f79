/*
 * Places the animals, small creatures and their surroundings for farm fields 1 to 3, chosen by
 * field number. Shared helpers give a creature its picture, animator, squash tween and tap box;
 * the field functions then add its script and fill in that script's fields. Doors, resting spots
 * and grass patches are made before the animals that refer to them, and the cows and the sheep
 * each share one set of patches within their field. Walking limits, draw orders and positions are
 * fixed numbers that have to agree with each other.
 */
#include <string>
#include <vector>

#include "content/field/FieldParts.hpp"
#include "content/scenery/AnimalContent.hpp"
#include "content/scenery/Spots.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "scenery/AirFanRotate.hpp"
#include "scenery/CowAnimation.hpp"
#include "scenery/DeerSmartAnimation.hpp"
#include "scenery/DurkAnimation.hpp"
#include "scenery/DurkHouse.hpp"
#include "scenery/FogSwming.hpp"
#include "scenery/Frog.hpp"
#include "scenery/InsectMove.hpp"
#include "scenery/SheepSmartAnimation.hpp"
#include "scenery/TapPlaneCollider.hpp"
#include "scenery/WhichCowShow.hpp"

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using fieldparts::Child;
using fieldparts::Picture;
using fieldparts::Place;

namespace scenery_animals {
namespace {

constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kCentre{0.5f, 0.5f};

std::shared_ptr<engine::Sprite> AnimalPicture(const std::string& name, Vec2 pivot = kBottom) {
    return engine::Sprite::Create(engine::Texture::LoadOrPlaceholder("Textures/Animals/" + name), pivot);
}

// The squash of a tap: out to the tween's end and back within its 0.2 s.
void SquashTween(GameObject& g) {
    auto& t = g.AddComponent<engine::TweenScale>();
    t.animationCurve = engine::AnimationCurve::Polyline({{0, 0}, {0.5f, 1}, {1, 0}});
    // Off, so the squash does not play when the scene starts.
    t.SetEnabled(false);
}

struct TapArea {
    Vec2 size;
    Vec2 centre;  // in the creature's space
};

// A creature's picture, animator, squash and the box on the tap plane that takes its taps.
GameObject& Creature(GameObject& g, const std::string& picture, Vec2 pivot, int order,
                     std::shared_ptr<engine::RuntimeAnimatorController> controller, const TapArea* tap,
                     const char* tag = "Animal") {
    g.SetTag(tag);
    Picture(g, "Animals/" + picture, pivot, order);
    // With no controller the creature gets no animator; the fan uses this because a tween turns
    // it.
    if (controller) g.AddComponent<engine::Animator>().SetController(std::move(controller));
    SquashTween(g);
    // The tap data is only read during this call, so callers can pass the address of a local, or
    // null for a creature without a tap box.
    if (tap) {
        // A child object, so the box moves with the creature.
        auto& box = Child(g, "Tap");
        auto& plane = box.AddComponent<TapPlaneCollider>();
        plane.size = tap->size;
        plane.centre = tap->centre;
    }
    return g;
}

// The two lists run side by side, and facing must be at least as long as spots because it is read
// without a check.
grass::Patches GrassRow(Scene& s, const std::vector<Vec3>& spots, const std::vector<float>& facing) {
    grass::Patches out;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto& g = Place(s, "Grass" + std::to_string(i), spots[i]);
        // A facing of -1 mirrors the patch, so one picture gives two looks.
        g.transform().SetLocalScale({facing[i], 1, 1});
        // Order 4 keeps the grass behind the cows and the sheep, whose lowest order is 5.
        out.emplace_back(&Picture(g, "Animals/grass_full", kBottom, 4));
    }
    return out;
}

// ---- field 1: the cows' pasture by the barn, behind the tractor's start ----

constexpr float kPastureZ = 2;  // the barn's depth

struct CowPlace {
    Vec3 at;
    // The x range the cow walks in; each starting x in the table lies inside its range.
    float left, right;
    // Higher is drawn in front. Cows placed higher up count as farther away and get lower numbers:
    // height 0 has 9, height 0.28 has 7.
    int order;
};

void Cows(Scene& s) {
    auto& door = Place(s, "BarnDoor", {-7.3f, 0, kPastureZ});
    // Cow positions at different heights so the herd's draw order matters; patches lie on their paths.
    const CowPlace cows[] = {
        {{-3.0f, 0.00f, kPastureZ}, -5.6f, -1.6f, 9},
        {{-4.6f, 0.14f, kPastureZ}, -6.0f, -2.2f, 8},
        {{-2.2f, 0.28f, kPastureZ}, -5.0f, -1.5f, 7},
    };
    // Two patches for each cow's height, both within that cow's limits.
    auto patches = GrassRow(s,
                            {{-4.2f, 0.00f, kPastureZ},
                             {-2.4f, 0.00f, kPastureZ},
                             {-5.2f, 0.14f, kPastureZ},
                             {-3.3f, 0.14f, kPastureZ},
                             {-3.8f, 0.28f, kPastureZ},
                             {-2.0f, 0.28f, kPastureZ}},
                            {1, -1, -1, 1, 1, -1});
    // Made before the loop, so each cow can add its renderer to the herd as it is placed.
    auto& herd = Place(s, "Herd").AddComponent<WhichCowShow>();
    const TapArea tap{{1.8f, 1.3f}, {0, 0.7f}};
    for (int i = 0; i < 3; ++i) {
        const auto& c = cows[i];
        auto& g = Place(s, "Cow" + std::to_string(i + 1), c.at);
        Creature(g, "cow_stand", kBottom, c.order, CowController(), &tap);
        // Added after Creature, so the picture and the animator are already on the object.
        auto& cow = g.AddComponent<CowAnimation>();
        cow.LeftLimit = c.left;
        cow.RightLimit = c.right;
        // Every cow gets all six patches, not just the two at its own height.
        cow.GlassRenders = patches;
        cow.HalfGalss = AnimalPicture("grass_half");
        cow.FullGlass = AnimalPicture("grass_full");
        cow.Room = &door;
        // The places inside lie at x -8.0, -8.35 and -8.7, left of the door at -7.3 and spread so
        // the cows do not stand in one spot. Each keeps its cow's own height.
        cow.RoomFinally = &Place(s, "InBarn" + std::to_string(i + 1), {-8.0f - 0.35f * i, c.at.y, kPastureZ});
        herd.Cow1Sp.emplace_back(g.GetComponent<engine::SpriteRenderer>());
    }
    // The same numbers as the order column above, in the order the renderers were added; change
    // both together.
    herd.CowRenderNumber = {9, 8, 7};
}

void Insects(Scene& s) {
    struct Bug {
        const char* picture;
        Vec3 at;
    };
    const Bug bugs[] = {{"butterfly", {-4.0f, 1.3f, kPastureZ}},
                        {"bee", {-1.8f, 1.0f, kPastureZ}},
                        {"ladybug", {-5.1f, 0.32f, kPastureZ}}};
    for (const auto& b : bugs) {
        auto& g = Place(s, std::string("Insect_") + b.picture, b.at);
        // Order 11 is above the highest cow, so insects are drawn in front of the herd. They have
        // no animator and no tap box.
        Picture(g, "Animals/" + std::string(b.picture), kCentre, 11);
        g.AddComponent<InsectMove>();
    }
}

void Fan(Scene& s) {
    // A short pole: the fan stays below the middle row of the screen, where a finger drives.
    auto& pole = Place(s, "FanPole", {-5.2f, 0, 1});
    pole.transform().SetLocalScale({0.7f, 0.7f, 1});
    Picture(pole, "Animals/fan_pole", kBottom, -5);
    // The pole's scale applies to the fan too: its 2.25 becomes a height of about 1.58, and its
    // own scale of 1.15 comes out near 0.8.
    auto& fan = Child(pole, "AirFan", {0, 2.25f, 0});
    const TapArea tap{{1.6f, 1.6f}, {0, 0}};
    // The fan has its own tag instead of the default "Animal", and is drawn one order in front of
    // the pole.
    Creature(fan, "fan", kCentre, -4, nullptr, &tap, "AirFan");
    fan.transform().SetLocalScale({1.15f, 1.15f, 1});
    auto& spin = fan.AddComponent<engine::TweenRotation>();
    spin.from = 0;
    spin.to = -360;
    spin.duration = 6;
    spin.style = engine::UITweener::Style::Loop;
    fan.AddComponent<AirFanRotate>();
}

// ---- field 2: the pond ----

void Ducks(Scene& s) {
    // The edges, surface and depth come from the pond's shared measurements, so most of what
    // follows moves along when the pond does.
    const auto& pond = scenery_spots::kField2Pond;
    const float z = pond.z;
    const float houseX = scenery_spots::kField2DuckHouseX;
    auto& bank = Place(s, "DuckBank", {houseX - 0.2f, -0.35f, z + 0.05f});
    Picture(bank, "Animals/pond_bank", {0.1f, 0.f}, 1);
    auto& farBank = Place(s, "FrogBank", {pond.left + 0.25f, -0.35f, z + 0.05f});
    // The picture is anchored near its left end, so mirroring makes this bank reach left, away
    // from the water, as the other one reaches right.
    farBank.transform().SetLocalScale({-1, 1, 1});
    Picture(farBank, "Animals/pond_bank", {0.1f, 0.f}, 1);
    auto& houseObj = Place(s, "DurkHouse", {houseX + 1.0f, 0.12f, z + 0.02f});
    Picture(houseObj, "Animals/duck_house", kBottom, 2);
    // The down bank by the water, the up bank by the house; three spots each.
    std::vector<engine::Ref<GameObject>> up, down;
    for (int i = 0; i < 3; ++i) {
        // The lower spots lie at houseX - 0.9, - 0.35 and + 0.2, the upper ones at houseX + 0.2, +
        // 0.7 and + 1.2 and 0.25 higher.
        down.emplace_back(&Place(s, "DownSpot" + std::to_string(i), {houseX - 0.9f + 0.55f * i, 0.05f, z}));
        up.emplace_back(&Place(s, "UpSpot" + std::to_string(i), {houseX + 0.2f + 0.5f * i, 0.3f, z}));
    }
    auto& house = houseObj.AddComponent<DurkHouse>();
    house.UpTsAr = up;
    house.DownTsAr = down;
    house.DownPosStart = &Place(s, "DownLanding", {pond.right + 0.5f, 0.2f, z});
    house.UpPosStart = &Place(s, "UpLanding", {pond.right + 0.9f, 0.5f, z});
    const TapArea tap{{0.9f, 0.8f}, {0, 0.3f}};
    // Fixed x positions, not taken from the pond, so they need checking against its edges if it
    // moves.
    const float starts[] = {13.0f, 17.5f, 20.0f};
    for (int i = 0; i < 3; ++i) {
        auto& g = Place(s, "Duck" + std::to_string(i + 1), {starts[i], pond.surfaceY, z});
        // The pivot equals the water line in DuckController, and the height is the pond's surface.
        // With a different pivot here the duck would jump up or down when its first clip starts.
        Creature(g, "duck_swim", {0.5f, 20.f / 90.f}, 6 + i, DuckController(), &tap);
        auto& duck = g.AddComponent<DurkAnimation>();
        duck.LeftLimt = pond.left + 0.8f;
        duck.RightLimt = pond.right - 0.8f;
    }
}

void FrogAndFish(Scene& s) {
    const auto& pond = scenery_spots::kField2Pond;
    auto& spot = Place(s, "FrogSpot", {pond.left - 0.9f, -0.05f, pond.z});
    // The frog's clips write its position, with 0, 0 as the sitting place. The parent turns that
    // into this bank; without it the frog would sit at the scene's origin.
    auto& frog = Child(spot, "Frog");
    // No tap box is made for the frog.
    Creature(frog, "frog_sit", kBottom, 6, FrogController(), nullptr);
    frog.AddComponent<Frog>();
    // Just under the surface: deeper down the strip in front covers the pond.
    auto& fish = Place(s, "Fish", {(pond.left + pond.right) / 2, pond.surfaceY - 0.35f, pond.z});
    const TapArea tap{{0.9f, 0.6f}, {0, 0}};
    // Above the land plots at z 0, whose trigger lies where the pond shows on the tap plane.
    Creature(fish, "fish", kCentre, 5, FishController(), &tap);
    auto& swim = fish.AddComponent<FogSwming>();
    // The borders are one unit inside the pond's edges, so the fish turns before its picture
    // reaches the bank.
    swim.LeftBorder = pond.left + 1;
    swim.RightBorder = pond.right - 1;
}

// ---- field 3: the sheep's shelter and pasture, a deer farther back ----

void Sheep(Scene& s) {
    // The shelter opens to the right, onto the pasture beyond the tractor's start.
    auto& shelter = Place(s, "SheepShelter", {2.6f, 0, kPastureZ + 0.05f});
    Picture(shelter, "Animals/sheep_shelter", kBottom, -8);
    auto& door = Place(s, "ShelterDoor", {3.5f, 0, kPastureZ});
    std::vector<engine::Ref<GameObject>> spots{&Place(s, "ShelterSpot0", {2.0f, 0.05f, kPastureZ}),
                                               &Place(s, "ShelterSpot1", {2.9f, 0.05f, kPastureZ})};
    struct SheepPlace {
        // Starting place, then the x range the sheep walks in; each starting x lies inside its
        // range.
        Vec3 at;
        float left, right;
        bool gray;
    };
    const SheepPlace flock[] = {{{4.8f, 0.0f, kPastureZ}, 4.3f, 7.2f, false},
                                {{6.0f, 0.12f, kPastureZ}, 4.6f, 7.6f, true},
                                {{7.0f, 0.0f, kPastureZ}, 5.0f, 8.0f, false}};
    auto patches =
        GrassRow(s, {{5.2f, 0, kPastureZ}, {6.8f, 0, kPastureZ}, {5.7f, 0.12f, kPastureZ}}, {1, -1, 1});
    const TapArea tap{{1.4f, 1.1f}, {0, 0.55f}};
    int i = 0;
    for (const auto& p : flock) {
        const std::string look = p.gray ? "sheep_gray" : "sheep";
        // The counter goes up here, before the draw order below uses it: Sheep1 gets order 7,
        // Sheep2 6 and Sheep3 5. Moving the increment would shift the orders.
        auto& g = Place(s, "Sheep" + std::to_string(++i), p.at);
        Creature(g, look + "_stand", kBottom, 8 - i, SheepController(look), &tap);
        auto& sheep = g.AddComponent<SheepSmartAnimation>();
        sheep.IsGraySheep = p.gray;
        // SheepController builds the plain eating clip for both looks, so only a gray sheep needs
        // a clip of its own here.
        if (p.gray) sheep.Clip = GrayEatClip("sheep");
        sheep.LeftLimit = p.left;
        sheep.RightLimit = p.right;
        sheep.GlassRenders = patches;
        sheep.HalfGalss = AnimalPicture("grass_half");
        sheep.FullGlass = AnimalPicture("grass_full");
        sheep.Room = &door;
        // All the sheep get the same list of two spots, where each cow has one spot of its own.
        sheep.RoomFinally = spots;
    }
}

void Deer(Scene& s) {
    constexpr float z = 3;
    auto& ground = Place(s, "DeerMeadow", {0, 0, z});
    // The deer's clips write its height, so it hangs under a parent on the ground. The parent
    // stands at x 0, which makes the deer's local x the same as its x in the scene.
    auto& g = Child(ground, "Deer", {15, 0, 0});
    const TapArea tap{{1.6f, 1.5f}, {0, 0.8f}};
    Creature(g, "deer_gray_stand", kBottom, 6, DeerController("deer_gray"), &tap);
    auto& deer = g.AddComponent<DeerSmartAnimation>();
    deer.IsGrayDeer = true;
    deer.Clip = GrayEatClip("deer");
    // The everyday range of 12 to 19 holds the start at 15 and both patches, at 13.5 and 17.2. The
    // outer borders of 9 and 24 leave room on either side of it.
    deer.LeftLimit = 12;
    deer.RightLimit = 19;
    deer.MaxLeftBorder = 9;
    deer.MaxRightBorder = 24;
    deer.Smooth = 0.8f;
    deer.GlassRenders = GrassRow(s, {{13.5f, 0, z}, {17.2f, 0, z}}, {1, -1});
    deer.HalfGalss = AnimalPicture("grass_half");
    deer.FullGlass = AnimalPicture("grass_full");
}

}  // namespace

void PlaceField1Animals(Scene& s) {
    Cows(s);
    Insects(s);
    Fan(s);
}

void PlaceField2Animals(Scene& s) {
    Ducks(s);
    FrogAndFish(s);
}

void PlaceField3Animals(Scene& s) {
    Sheep(s);
    Deer(s);
}

void PlaceFieldAnimals(Scene& s, int line) {
    switch (line) {
        case 1:
            PlaceField1Animals(s);
            break;
        case 2:
            PlaceField2Animals(s);
            break;
        case 3:
            PlaceField3Animals(s);
            break;
        // Field 4 and numbers out of range end here, and the scene is left as it was.
        default:
            break;
    }
}

}  // namespace scenery_animals
