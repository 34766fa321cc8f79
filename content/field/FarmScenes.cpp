#include "content/field/FieldParts.hpp"
#include "content/scenery/AnimalContent.hpp"
#include "content/scenery/FarmHose.hpp"
#include "content/scenery/WaterScenery.hpp"
#include "content/screens/CornerButtons.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UICamera.hpp"
#include "field/CamereaTest.hpp"
#include "field/LeftBorder.hpp"
#include "field/SceneData.hpp"
#include "field/SoilLand.hpp"
#include "field/SoilParentPosRecord.hpp"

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

// One farm field: where its strip lies and how its ground runs.
struct FieldLayout {
    int line;                  // the field, 1 to 4
    std::vector<Vec2> ground;  // left to right
    float stripFrom, stripTo;  // start and end triggers
    int plots;                 // land plots between them
    float finishX;             // the end-of-field trigger
    Color grassTint;
    float ceiling;                 // the plane's ceiling (world y)
    float gapFrom = 0, gapTo = 0;  // no grass drawn between these x (a ditch draws its own banks)
};

constexpr int kDangerLayer = 11;
// Where the plane stands on its strip, past the finish flag: its origin 1.6 above the ground.
constexpr float kPlaneRestY = 1.6f;
constexpr float kStripPast = 45;
// The strip trigger reaches this far before its landing point; the plane lands by itself from there.
constexpr float kStripReach = 40;

struct Camera {
    CamereaTest* boot;
    GameObject* obj;
};

// The plane's introduction: the camera's position tween runs from a look over the whole field to the
// plane on its runway, with a white fade in front of the camera between the two.
void PlaneIntro(Scene& s, GameObject& cam, CamereaTest& boot, const FieldLayout& f, GameObject& start) {
    auto& look = cam.AddComponent<engine::TweenPosition>();
    look.worldSpace = true;
    look.from = {f.finishX + 8, 7.5f, -22};
    const Vec3 plane = start.transform().position();
    look.to = {plane.x + 1.5f, plane.y + 1.2f, -10};
    look.SetEnabled(false);
    auto& white = Child(cam, "PlaneFade", {0, 0, 2});
    // Just over the screen at 2 units in front of the camera.
    white.transform().SetLocalScale({5, 5, 1});
    Picture(white, "UI/shade", kCentre, 200).SetColor({1, 1, 1, 0});
    auto& fade = white.AddComponent<engine::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.6f;
    fade.SetEnabled(false);
    boot.TA = &fade;
    // The cheering shown under the camera once the plane has finished the field.
    if (auto* victory = engine::Templates::Instantiate("Victory/PastVictory", &s)) {
        victory->SetActive(false);
        boot.PastVictoryGm = victory;
    }
}

Camera FarmCamera(Scene& s, const FieldLayout& f, GameObject& start) {
    auto& cam = Place(s, "Main Camera", {0, 2.6f, -10});
    cam.SetTag("MainCamera");
    auto& c = cam.AddComponent<engine::Camera>();
    c.orthographic = false;
    // About 100 pixels a world unit at the usual depth of 10 on a 720-pixel-high screen.
    c.fieldOfView = 40;
    // A plain sky colour: a full-screen sky picture would double the drawing time on the software surface.
    c.backgroundColor = Color::Hex(0x9ADBFFFF);
    cam.AddComponent<engine::UICamera>();
    auto& data = cam.AddComponent<SceneData>();
    data.Soil = SoilTemplates();
    data.UnderLandTool = BuriedItemTemplates();
    data.ScareCrow = "Field/ScareCrow";
    data.SecondToolGetSeeds = ProduceTemplates();
    data.GrowSeed = SeedTemplates();
    auto& sun = Child(cam, "SunGm", {7, 3.4f, 20});
    Picture(sun, "Field/sun", kCentre, -90);
    auto& wind = Child(cam, "WindGm");
    auto& rain = Child(cam, "RainGm", {0, 0, 5});
    for (int i = 0; i < 12; ++i) {
        auto& drop = Child(rain, "Drop" + std::to_string(i), {-9.f + 1.6f * i, 4.f - (i % 3) * 2.5f, 0});
        Picture(drop, "Field/rain_drop", kCentre, 90);
    }
    auto& rian = Child(cam, "Rian");
    for (auto* g : {&wind, &rain, &rian})
        g->SetActive(false);
    auto& boot = cam.AddComponent<CamereaTest>();
    boot.LineNUmber = f.line;
    boot.StartTs = &start;
    boot.leftPos = -2;
    boot.SunGm = &sun;
    boot.WindGm = &wind;
    boot.RainGm = &rain;
    boot.Rian = &rian;
    boot.SunCloud = "Clouds/SunCloud";
    boot.WindCloud = "Clouds/WindCloud";
    boot.RainCloud = "Clouds/RainCloud";
    boot.MaxHight = f.ceiling;
    PlaneIntro(s, cam, boot, f, start);
    return {&boot, &cam};
}

void Ground(Scene& s, const FieldLayout& f) {
    auto& g = Place(s, "Ground");
    g.SetLayer("Ground");
    engine::BuildGroundFromPath(g, f.ground);
    const float from = f.ground.front().x, to = f.ground.back().x;
    const bool gap = f.gapTo > f.gapFrom;
    for (auto [a, b] : {std::pair{from, gap ? f.gapFrom : to}, std::pair{gap ? f.gapTo : to, to}}) {
        Tiles(g, "Field/grass_strip", a, b, 2, 0.1f, kTop, 2, f.grassTint);
        Tiles(g, "field/earth_fill", a, b, 2, -0.4f, kTop, 1);
    }
    auto& bg = Place(s, "BG", {0, 0, 12});
    Tiles(bg, "Field/hills", from - 10, to + 10, 12.7f, -3.6f, kBottom, -50);
}

void Decor(Scene& s, const char* picture, Vec3 at, float scale = 1) {
    auto& g = Place(s, "Decor", at);
    g.transform().SetLocalScale({scale, scale, 1});
    Picture(g, picture, kBottom, -10);
}

void Plot(Scene& s, int index, float from, float to) {
    const float mid = (from + to) / 2;
    auto& plot =
        TriggerBox(s, "SoilLand" + std::to_string(index), "SoilGround", {mid, 0.5f}, {to - from, 1.6f});
    auto& land = plot.AddComponent<SoilLand>();
    land.LeftTriggerTs = &Child(plot, "LeftTrigger", {from - mid, 0, 0});
    land.RightTriggerTs = &Child(plot, "RightTrigger", {to - mid, 0, 0});
    land.AddScareScrowY = 0.05f;
    for (int i = 0; i < 3; ++i) {
        float x = from + (to - from) * (0.25f + 0.25f * i);
        land.ToolTs.push_back(&Child(plot, "Spot" + std::to_string(i), {x - mid, -0.25f, 0}));
    }
    Tiles(plot, "Field/land_waste", from - mid, to - mid, 2, -0.45f, kTop, 3);
}

// The plane's landing strip past the crop: mown grass with a windsock, and the tall trigger the plane
// lands by (its position is the landing point).
GameObject& LandingStrip(Scene& s, const FieldLayout& f) {
    const float land = f.finishX + kStripPast;
    auto& strip = Place(s, "PlaneLoading", {land, kPlaneRestY, 0});
    strip.SetTag("PlaneLoading");
    auto& box = strip.AddComponent<engine::BoxCollider2D>();
    // Up to far above the ceiling: no plane flies past its strip.
    const float top = f.ceiling + 100;
    box.SetSize({2 * kStripReach, top + 1});
    box.SetOffset({0, (top - 1) / 2 - kPlaneRestY});
    box.SetTrigger(true);
    auto& runway = Place(s, "Runway", {0, 0.06f, 0.5f});
    Tiles(runway, "Field/runway", land - 24, land + 8, 2, 0, kTop, 3);
    Decor(s, "Field/windsock", {land + 5, 0, 1.5f});
    return strip;
}

// Things a plane keeps away from (layer 11): trees by the field, the windmill, a flock of birds.
void Danger(GameObject& g, Vec2 at, Vec2 size) {
    auto& zone = Child(g, "Danger", Vec3(at, 0));
    zone.SetLayer(kDangerLayer);
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
}

void PlaneDangers(Scene& s, const FieldLayout& f) {
    const float len = f.stripTo - f.stripFrom;
    for (float x : {f.stripFrom + len * 0.5f, f.stripFrom + len * 0.85f, f.finishX + kStripPast + 10}) {
        auto& tree = Place(s, "DangerTree", {x, 0, 4});
        Picture(tree, "Field/tree", kBottom, -12);
        // The crown only: the tractor drives below it.
        Danger(tree, {0, 2.1f}, {2.2f, 1.8f});
    }
    // Over the finish flag, so a plane passing low climbs clear of the end-of-field trigger.
    Danger(Place(s, "FlagDanger", {f.finishX, 0, 0}), {0, 3.6f}, {2, 3});
    auto& mill = Place(s, "Windmill", {f.finishX - 3, 0, 5});
    Picture(mill, "Field/windmill_tower", kBottom, -14);
    auto& blades = Child(mill, "Blades", {0, 3.7f, 0});
    Picture(blades, "Field/windmill_blades", kCentre, -13);
    auto& turn = blades.AddComponent<engine::TweenRotation>();
    turn.from = 0;
    turn.to = 360;
    turn.duration = 6;
    turn.style = engine::UITweener::Style::Loop;
    Danger(mill, {0, 3.6f}, {3.6f, 3.6f});
    auto& flock = Place(s, "Birds", {f.stripFrom + len * 0.68f, f.ceiling - 4, 1});
    auto& drift = flock.AddComponent<engine::TweenPosition>();
    drift.worldSpace = true;
    drift.from = flock.transform().position();
    drift.to = drift.from + Vec3(-3, 0.8f, 0);
    drift.duration = 4;
    drift.style = engine::UITweener::Style::PingPong;
    drift.method = engine::UITweener::Method::EaseInOut;
    const Vec3 birds[] = {{0, 0, 0}, {1.1f, 0.5f, 0}, {-0.9f, 0.6f, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& bird = Child(flock, "Bird" + std::to_string(i), birds[i]);
        Picture(bird, "Animals/bird", kCentre, 12);
    }
    Danger(flock, {0.1f, 0.3f}, {3.2f, 1.6f});
}

void EndOfField(Scene& s, const FieldLayout& f, CamereaTest& camera, GameObject& strip) {
    auto& end = TriggerBox(s, "SoilParentPosRecord", "Untagged", {f.finishX, 1.5f}, {1, 4});
    auto& rec = end.AddComponent<SoilParentPosRecord>();
    // The farm scenes boot from the settings store, so the field's record goes there too.
    rec.recoremodel = RecordMode::Settings;
    rec.SceneNumber = std::to_string(f.line);
    rec._ExpName = "Field" + std::to_string(f.line) + "Done";
    rec._cameraTest = &camera;
    rec.LiDiVictory = "Victory/LidiVictory";
    rec.Cultivate = "Victory/Cultivate";
    rec.GetVictory = "Victory/GetVictory";
    rec.RedLand = "Land/RedSoilLand";
    rec.PurpleSoilLand = "Land/PurpleSoilLand";
    rec.BlueLand = "Land/BlueSoilLand";
    rec.GreenLand = "Land/GreenSoilLand";
    rec.OrangeLand = "Land/OrangeSoilLand";
    rec.HarvestLand = HarvestLandTemplates(f.line);
    rec.PasteicLand = PesticideLandTemplates(f.line);
    rec.Starts = "Field/Stars";
    // Where the plane comes to stand: once there it settles on its wheels.
    auto& point = TriggerBox(s, "PlaneLandPoint", "Untagged", {strip.transform().position().x, 2.5f}, {4, 6});
    rec._PlaneLandPoint = &point;
    // On harvest land the end comes 5 nearer; a harvester trailing behind the tractor would then never
    // reach the strip's own end, so a plot end shown only there comes along, as far from the end.
    auto& harvestEnd = Child(end, "HarvestStopTrigger", {f.stripTo - f.finishX, -0.5f, 0});
    harvestEnd.SetTag("StopSpwanSoil");
    auto& harvestBox = harvestEnd.AddComponent<engine::BoxCollider2D>();
    harvestBox.SetSize({0.4f, 3});
    harvestBox.SetTrigger(true);
    harvestEnd.SetActive(false);
    rec.harvestLand.push_back(&harvestEnd);
    auto& fill = Child(end, "GroundFill", {0, 0, 0});
    rec.GroundFill = &fill;
    fill.SetActive(false);
    auto& flag = Child(end, "Flag", {0, -1.5f, 0});
    Picture(flag, "Field/finish_flag", {0.1f, 0.02f}, 8);
}

void FarmField(Scene& s, const FieldLayout& f) {
    auto& start = Place(s, "StartTs", {0, 1.6f, 0});
    auto cam = FarmCamera(s, f, start);
    Ground(s, f);
    Place(s, "SoilParent");
    auto& border = Place(s, "LeftBorder", {-6, 0, 0});
    auto& box = Child(border, "LeftBox", {0, 2, 0});
    box.AddComponent<engine::BoxCollider2D>().SetSize({1, 6});
    border.AddComponent<LeftBorder>().LeftBox = &box;
    Decor(s, "Field/barn", {-8, 0, 2});
    Decor(s, "Field/tree", {-3, 0, 3});
    Decor(s, "Field/fence", {-12, 0, 1}, 0.8f);
    PlaceFarmHose(s, f.line);
    Decor(s, "Field/bush", {f.stripTo + 2.5f, 0, 1});
    TriggerBox(s, "LeftSpwanTrigger", "SpwanSoil", {f.stripFrom, 1}, {0.4f, 3});
    const float width = (f.stripTo - f.stripFrom) / static_cast<float>(f.plots);
    for (int i = 0; i < f.plots; ++i)
        Plot(s, i + 1, f.stripFrom + width * i, f.stripFrom + width * (i + 1));
    TriggerBox(s, "RightStopTrigger", "StopSpwanSoil", {f.stripTo, 1}, {0.4f, 3});
    // Land to sow is worked plot by plot: an end and a start trigger at every inner border. (The
    // harvesters work a field as one stretch: their endings outlast a short gap between plots.)
    if (SceneData::StoredLandState(f.line) == "Already")
        for (int i = 1; i < f.plots; ++i) {
            const float border = f.stripFrom + width * i;
            TriggerBox(s, "PlotStopTrigger" + std::to_string(i), "StopSpwanSoil", {border - 0.3f, 1},
                       {0.4f, 3});
            TriggerBox(s, "PlotStartTrigger" + std::to_string(i), "SpwanSoil", {border + 0.3f, 1}, {0.4f, 3});
        }
    SowingScenery(s, *cam.obj, f.line, f.plots);
    auto& strip = LandingStrip(s, f);
    PlaneDangers(s, f);
    EndOfField(s, f, *cam.boot, strip);
    scenery_animals::PlaceFieldAnimals(s, f.line);
    scenery_content::WaterScenery(s, f.line);
    screens_layout::HomeButton(s, "selectscene");
    screens_layout::BackKey(s, BackType::Title, "selectscene");
}

std::vector<Vec2> Path(std::initializer_list<Vec2> points) {
    return points;
}

const FieldLayout kFields[] = {
    {1, Path({{-20, 0}, {50, 0}, {54, 0.5f}, {62, 0.5f}, {66, 0}, {130, 0}}), 4, 40, 3, 46, Color::White(),
     12},
    {2, Path({{-20, 0}, {-4, 0}, {-1, 0.3f}, {1, 0}, {130, 0}}), 4, 36, 4, 44, {0.92f, 1, 0.85f, 1}, 13},
    // Field 3 has a cliff with a lift past its flag, field 4 crosses a ditch on a plank bridge; both run
    // on to the plane's strip.
    {3, scenery_content::Field3Ground(), 5, 41, 3, 47, {1, 0.95f, 0.8f, 1}, 11.5f},
    {4,
     scenery_content::Field4Ground(),
     4,
     38,
     2,
     56,
     {0.85f, 1, 0.9f, 1},
     12.5f,
     scenery_content::kField4DitchFrom,
     scenery_content::kField4DitchTo},
};

}  // namespace

void RegisterFarmScenes() {
    const char* names[] = {"car01", "car02", "car03", "car04"};
    for (int i = 0; i < 4; ++i) {
        const FieldLayout* f = &kFields[i];
        RegisterCropLands(f->line, f->stripFrom, f->stripTo);
        engine::SceneManager::RegisterScene(names[i], [f](Scene& s) { FarmField(s, *f); });
    }
}

}  // namespace fieldparts
