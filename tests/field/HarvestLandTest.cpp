/*
 * Follows harvest and spray land from stored data to the end of the field. Settings hold a seed
 * name per field, the scene load grows the matching crop from it, and the tool chosen in the
 * factory travels to the farm through App::Data()->ToolName. Pieces are then picked up by a
 * collector, and reaching the field's end stores "Waste" and asks for the select scene. Some tests
 * call trigger handlers directly to fix the moment of contact, while others drag or drive by
 * touch. Seed, land state and tool must be set before the scene that uses them is loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FieldTestKit.hpp"
#include "app/MgrLevel.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "field/ExToolShow.hpp"
#include "field/GetSeed.hpp"
#include "field/SceneData.hpp"
#include "field/SeedBeget.hpp"
#include "field/SoilParentPosRecord.hpp"
#include "field/ToolsDragAndPress.hpp"
#include "field/ToolsShow.hpp"
#include "field/Transfer.hpp"
#include "field/YellowGetSeed.hpp"

using fieldtest::StepUntil;

namespace {

// Each name serves both as the stored seed value and as the start of the land object's name, so
// "Corn" on field 3 gives "CornLand3(Clone)".
const char* const kCrops[] = {"Corn",  "Wheat",  "Soybean",   "Carrot",
                              "Chili", "Cotton", "Sunflower", "Saccharum"};

}  // namespace

// A field to harvest comes back with the ripe crop of its stored seed along its strip, every piece
// ready for the collector, and the end of the field 5 nearer.
TEST(HarvestLand, TheStoredSeedGrowsAlongTheStripOfAFieldToHarvest) {
    for (const char* crop : kCrops) {
        SCOPED_TRACE(crop);
        engine::TestWorld world(fieldtest::WithContent());
        // Stored before the load, since the land is grown from it while the scene starts. The
        // key's number is the field's, here 3 for car03.
        engine::Settings::SetString(SceneData::SeedNameKey(3), crop);
        fieldtest::LoadField(world, "car03", "收割1");
        ASSERT_EQ(App::Data()->landState, LandState::harvest);
        auto* land = engine::GameObject::Find(std::string(crop) + "Land3(Clone)");
        ASSERT_NE(land, nullptr);
        int pieces = 0;
        for (auto* c : land->transform().children()) {
            auto& g = c->gameObject();
            // Destruction is deferred, so a piece already marked for it can still be listed as a
            // child and must not be counted.
            if (g.destroyPending()) continue;
            ++pieces;
            EXPECT_TRUE(g.CompareTag("OldSeed"));
            EXPECT_NE(g.GetComponent<SeedBeget>(), nullptr);
            EXPECT_NE(g.GetComponent<engine::BoxCollider2D>(), nullptr);
            EXPECT_GT(c->position().x, 5.f) << "inside the strip (5 to 36)";
            EXPECT_LT(c->position().x, 36.f);
        }
        EXPECT_GE(pieces, 30);
        // One field grows one crop: no land of the other seven may be present.
        for (const char* other : kCrops) {
            if (std::string(other) != crop) {
                EXPECT_EQ(engine::GameObject::Find(std::string(other) + "Land3(Clone)"), nullptr) << other;
            }
        }
        auto* end = engine::GameObject::FindObjectOfType<SoilParentPosRecord>();
        EXPECT_NEAR(end->transform().position().x, 42, 1e-4f) << "47, moved 5 left";
        auto* plotEnd = engine::GameObject::Find("SoilParentPosRecord/HarvestStopTrigger");
        ASSERT_NE(plotEnd, nullptr) << "harvest land has its own plot end";
        EXPECT_TRUE(plotEnd->CompareTag("StopSpwanSoil"));
        EXPECT_NEAR(plotEnd->transform().position().x, 36, 1e-4f)
            << "the strip's end, 5 nearer like the field's";
    }
}

// A field to spray comes back with the young crop of its stored seed and the stars.
TEST(HarvestLand, AFieldToSprayShowsItsYoungCropAndTheStars) {
    for (const char* crop : {"Soybean", "Cotton"}) {
        SCOPED_TRACE(crop);
        engine::TestWorld world(fieldtest::WithContent());
        engine::Settings::SetString(SceneData::SeedNameKey(2), crop);
        // Loaded directly rather than through LoadField, because the young crop and the stars are
        // checked without choosing a tool.
        engine::SceneManager::LoadScene("car02");
        world.StepSeconds(0.5f);
        ASSERT_EQ(App::Data()->landState, LandState::Pesticide);
        auto* young = engine::GameObject::Find(std::string(crop) + "(Clone)");
        ASSERT_NE(young, nullptr);
        EXPECT_GE(young->transform().childCount(), 30);
        EXPECT_NE(engine::GameObject::Find("Stars(Clone)"), nullptr);
    }
}

TEST(HarvestLand, ACropPieceSnapsToTheCollectorRidesAlongAndGoes) {
    struct Case {
        const char* crop;
        const char* tool;
        bool green, purple, earth;
    };
    // The flags depend on crop and tool together. For Saccharum, 收割4 sets green, 收割5 sets purple
    // and 收割2 sets neither. Carrot with the same 收割4 sets no colour but plays its earth particles,
    // and Corn with 收割5 does none of these.
    const Case cases[] = {
        {"Saccharum", "收割4", true, false, false},  {"Saccharum", "收割5", false, true, false},
        {"Saccharum", "收割2", false, false, false}, {"Carrot", "收割4", false, false, true},
        {"Corn", "收割5", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.crop) + " by " + c.tool);
        engine::TestWorld world(fieldtest::WithContent());
        auto* land = engine::Templates::Instantiate(std::string("Harvest/") + c.crop + "Land3");
        ASSERT_NE(land, nullptr);
        auto& piece = land->transform().children().front()->gameObject();
        auto& tool = world.Create(c.tool);
        // The tool stands 0.3 to the right of the piece and at y 0.4, so the checks below can tell
        // a piece that keeps its x and takes the collector's height from one that jumps onto the
        // collector.
        tool.transform().SetPosition({piece.transform().position().x + 0.3f, 0.4f, 0});
        auto& collector = world.Create("Collector");
        collector.transform().SetParent(&tool.transform(), false);
        auto& box = collector.AddComponent<engine::BoxCollider2D>();
        box.SetTrigger(true);
        world.Step();

        auto* beget = piece.GetComponent<SeedBeget>();
        // The collector has no tag yet, so this first touch must not move the piece to a new
        // parent.
        beget->OnTriggerEnter2D(box);
        EXPECT_EQ(piece.transform().parent(), &land->transform()) << "an untagged collider is ignored";
        collector.SetTag("GetSeed");
        const float x = piece.transform().position().x;
        beget->OnTriggerEnter2D(box);
        EXPECT_EQ(piece.transform().parent(), &collector.transform());
        EXPECT_NEAR(piece.transform().position().x, x, 1e-4f);
        EXPECT_NEAR(piece.transform().position().y, 0.4f, 1e-4f) << "at the collector's height";
        auto* anim = piece.GetComponent<engine::Animator>();
        EXPECT_TRUE(anim->enabled());
        EXPECT_EQ(anim->GetBool("IsGreenTool"), c.green);
        EXPECT_EQ(anim->GetBool("IsPurpleTool"), c.purple);
        auto* ps = piece.GetComponentInChildren<engine::ParticleSystem>(true);
        // A piece without a particle system counts as not playing, which is what the cases without
        // earth expect.
        EXPECT_EQ(ps && ps->isPlaying(), c.earth);
        // It rides with the tool.
        tool.transform().SetPosition({x + 2.3f, 0.4f, 0});
        // The piece was picked up 0.3 left of the tool and keeps that offset as its child: x + 2.3
        // - 0.3 = x + 2.
        EXPECT_NEAR(piece.transform().position().x, x + 2, 1e-4f);
        // 1.0 s falls just before the removal at 1.05 s, and the further 0.1 s just after it.
        world.StepSeconds(1.0f);
        EXPECT_FALSE(piece.destroyPending());
        world.StepSeconds(0.1f);
        EXPECT_EQ(collector.transform().childCount(), 0) << "gone 1.05 s after the pick-up";
    }
}

TEST(HarvestLand, HarvestEndsWithItsVictoryAndStoresWaste) {
    engine::TestWorld world(fieldtest::WithContent());
    // The victory ends by asking for this scene, so an empty one is registered when the content
    // has none.
    if (!engine::SceneManager::HasScene("selectscene"))
        engine::SceneManager::RegisterScene("selectscene", [](engine::Scene&) {});
    int requests = 0;
    App::Level()->AddLoadRequestListener([&](const std::string& s) { requests += s == "selectscene"; });
    fieldtest::LoadField(world, "car03", "收割2");
    auto* rec = engine::GameObject::FindObjectOfType<SoilParentPosRecord>();
    // The tractor's own collider is handed to the field end's trigger, which spares driving the
    // whole strip.
    rec->OnTriggerEnter2D(*CarController::_instance->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(engine::Settings::GetString("scene3LandState"), "Waste");
    auto* victory = engine::GameObject::Find("Main Camera/GetVictory(Clone)");
    ASSERT_NE(victory, nullptr);
    // The victory is a child of the camera, so this is its offset from the camera and not a place
    // in the field.
    EXPECT_NEAR(victory->transform().localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(victory->transform().localPosition().z, 10, 1e-4f);
    // The request is due at 4.5 s: none may have come at 4.4 s, and exactly one at 4.6 s.
    world.StepSeconds(4.4f);
    EXPECT_EQ(requests, 0) << "the harvest victory shows for 2.5 + 2 s";
    world.StepSeconds(0.2f);
    EXPECT_EQ(requests, 1);
}

TEST(HarvestLand, ThePloughVictoryChimesThreeTimesFromItsTimer) {
    engine::TestWorld world(fieldtest::WithContent());
    engine::Templates::Instantiate("Victory/LidiVictory");
    // Known by id: a chime's object can be gone before the next one, which may then take its address.
    std::set<std::uint64_t> seen;
    std::vector<float> at;
    // Stepping frame by frame catches each chime when its sound object first appears. The time
    // noted is the one before the step, and the 0.04 s tolerance below leaves room for that.
    // Running to 4 s also shows that no fourth chime follows the one at 3.4 s.
    for (float t = 0; t < 4; t += world.frame()) {
        world.Step();
        if (auto* root = engine::GameObject::Find("Audio Root"))
            for (auto* c : root->transform().children())
                if (c->gameObject().name() == "Audio:coin_magic" &&
                    seen.insert(c->gameObject().InstanceId()).second)
                    at.push_back(t);
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 2.6f, 0.04f);
    EXPECT_NEAR(at[1], 3.0f, 0.04f);
    EXPECT_NEAR(at[2], 3.4f, 0.04f);
}

namespace {

// Opens the factory for a field to harvest and drags a harvest part onto the blue tractor.
void JoinHarvestPart(engine::TestWorld& w, const std::string& name) {
    // Set before the load, so that the factory opens for harvest work with the blue panel and
    // tractor.
    App::Data()->landState = LandState::harvest;
    engine::SceneManager::LoadScene("carassembly");
    w.Step();
    auto* t = engine::GameObject::FindObjectOfType<Transfer>();
    // Parts cannot be dragged until the opening has finished, so the drag waits for this flag for
    // up to 4 s. ASSERT macros return from the function they stand in, which is why this helper
    // returns void.
    ASSERT_TRUE(StepUntil(w, 4, [&] { return t->CanDrag; }));
    auto* part = engine::GameObject::Find("BlueTool/" + name);
    auto* link = engine::GameObject::Find("ambluecar(Clone)/LinkPoint");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(link, nullptr);
    // Both ends are turned into screen points before the drag starts. Drag then holds the finger
    // on the link point for 0.8 s before lifting it.
    fieldtest::Drag(w, fieldtest::ScreenOf(*part), fieldtest::ScreenOf(*link));
}

}  // namespace

// The blue panel's parts are named as the blue tractor's tools: the joined part's tool shows in the
// factory, its name is stored, and the farm tractor carries exactly that tool with its harvester.
TEST(HarvestLand, EachBluePartShowsItsToolInTheFactoryAndOnTheFarm) {
    // The flag tells which harvester the farm tool carries: true for YellowGetSeed, false for
    // GetSeed.
    const std::pair<const char*, bool> cases[] = {
        {"收割1", false}, {"收割2", true}, {"收割3", false}, {"收割4", true}, {"收割5", true}};
    for (auto [name, produce] : cases) {
        SCOPED_TRACE(name);
        engine::TestWorld world(fieldtest::WithContent());
        JoinHarvestPart(world, name);
        EXPECT_EQ(App::Data()->ToolName, name);
        auto* show = engine::GameObject::FindObjectOfType<ToolsShow>();
        ASSERT_NE(show->shownTool(), nullptr);
        EXPECT_EQ(show->shownTool()->name(), name);
        // The blue tractor rests on the factory floor (y 1.9, wheels 0.95 below the body).
        auto& car = CarController::_instance->transform();
        // The expected height is the floor plus the wheels' drop: 1.9 + 0.95 = 2.85.
        EXPECT_NEAR(car.position().y, 2.85f, 0.05f);
        EXPECT_NEAR(car.position().x, -2.55f, 0.05f);

        // Loaded in the same world and not through LoadField, which would overwrite the ToolName
        // just stored by the join with its own argument.
        engine::SceneManager::LoadScene("car03");
        world.StepSeconds(1);
        auto* farm = engine::GameObject::FindObjectOfType<ExToolShow>();
        ASSERT_NE(farm, nullptr);
        int shown = 0;
        // Counting the active tools catches a second one left on as well as a wrong one.
        for (auto& t : farm->Tools)
            if (t->activeSelf()) {
                ++shown;
                EXPECT_EQ(t->name(), name);
            }
        EXPECT_EQ(shown, 1);
        // The two checks together demand one kind of harvester and the absence of the other.
        EXPECT_EQ(engine::GameObject::FindObjectOfType<YellowGetSeed>() != nullptr, produce);
        EXPECT_EQ(engine::GameObject::FindObjectOfType<GetSeed>() != nullptr, !produce);
    }
}

TEST(HarvestLand, TheBluePanelMatchesTheBlueTractorsTools) {
    engine::TestWorld world(fieldtest::WithContent());
    App::Data()->landState = LandState::harvest;
    engine::SceneManager::LoadScene("carassembly");
    world.StepSeconds(0.5f);
    auto* panel = engine::GameObject::Find("BlueTool");
    auto* show = engine::GameObject::FindObjectOfType<ToolsShow>();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> parts, tools;
    // Children that cannot be dragged are not parts and are passed over.
    for (auto* c : panel->transform().children())
        if (c->gameObject().GetComponent<ToolsDragAndPress>()) parts.push_back(c->gameObject().name());
    for (auto& t : show->Tools)
        tools.push_back(t->name());
    // Comparing the vectors checks the order as well as the names, so the panel and the Tools list
    // must be arranged alike.
    EXPECT_EQ(parts, tools);
    EXPECT_EQ(parts.size(), 5u);
}

// A seed of no crop: no ripe crop, no stream (a warning says so), and the field still ends, with the
// tractor at its own speed again after the strip.
TEST(HarvestLand, AFieldOfAnUnknownSeedStillEnds) {
    for (const char* tool : {"收割1", "收割2"}) {
        SCOPED_TRACE(tool);
        engine::TestWorld world(fieldtest::WithContent());
        // Creating the root can switch the log off, so it is created first and the log enabled
        // after it. In the other order the warning could be lost.
        App::Data();
        engine::Log::SetEnabled(true);
        engine::Settings::SetString(SceneData::SeedNameKey(3), "Banana");
        auto& car = fieldtest::LoadField(world, "car03", tool);
        EXPECT_TRUE(engine::GameObject::FindObjectsOfType<SeedBeget>().empty());
        // 收割1 harvests with particle streams and warns when none fits the seed. 收割2 uses no such
        // streams, so it must stay silent.
        EXPECT_EQ(world.SawWarning("no crop particles"), std::string(tool) == "收割1");
        // Taken before the tractor reaches the strip, as the speed it must have again afterwards.
        const float speed = car.MaxSpeed;
        fieldtest::Press(world, 0, fieldtest::ScreenRight());
        // The finger is never lifted, so the tractor drives on through both waits. The plot end
        // vanishing shows that it has been passed.
        ASSERT_TRUE(StepUntil(world, 30, [&] {
            return engine::GameObject::Find("SoilParentPosRecord/HarvestStopTrigger") == nullptr;
        })) << "the plot end";
        world.StepSeconds(0.2f);
        EXPECT_FLOAT_EQ(car.MaxSpeed, speed);
        // Losing control marks the end of the field, after which the next state must already be
        // stored.
        ASSERT_TRUE(StepUntil(world, 30, [&] { return car.carstate == CarState::LoseControl; }));
        EXPECT_EQ(engine::Settings::GetString("scene3LandState"), "Waste");
    }
}
