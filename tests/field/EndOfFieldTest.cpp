/*
 * Checks what happens when something enters the trigger at the end of a field. The tractor's body
 * ends the field: the land state and the record mode decide which victory shows and whether
 * progress goes to the settings or to LandState.txt, and later the selection screen is requested.
 * A star only stops the camera. The first two tests call the static rules directly; the entry
 * tests load a field and pass a collider to OnTriggerEnter2D instead of driving there.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "app/MgrLevel.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "field/CamereaTest.hpp"
#include "field/SoilParentPosRecord.hpp"

using Victory = SoilParentPosRecord::Victory;

TEST(EndOfField, OutcomeByLandStateAndRecordMode) {
    struct Case {
        LandState state;
        RecordMode mode;
        Victory victory;
        const char* stored;
        bool advanceFile, landName;
    };
    // Ploughing stores Already and the land's name in both modes. Sowing and harvest store the
    // next state in Settings mode only; in Text mode the stored value is empty and the file is
    // advanced instead. Pesticide land has no victory and records nothing.
    const Case cases[] = {
        {LandState::Waste, RecordMode::Settings, Victory::Plough, "Already", false, true},
        {LandState::Waste, RecordMode::Text, Victory::Plough, "Already", false, true},
        {LandState::Already, RecordMode::Settings, Victory::Sowing, "Pesticide", false, false},
        {LandState::Already, RecordMode::Text, Victory::Sowing, "", true, false},
        {LandState::harvest, RecordMode::Settings, Victory::Harvest, "Waste", false, false},
        {LandState::harvest, RecordMode::Text, Victory::Harvest, "", true, false},
        {LandState::Pesticide, RecordMode::Settings, Victory::None, "", false, false},
        {LandState::Pesticide, RecordMode::Text, Victory::None, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " mode " << int(c.mode));
        auto o = SoilParentPosRecord::Decide(c.state, c.mode);
        EXPECT_EQ(o.victory, c.victory);
        EXPECT_EQ(o.storeState, c.stored);
        EXPECT_EQ(o.advanceFile, c.advanceFile);
        EXPECT_EQ(o.saveLandName, c.landName);
    }
}

TEST(EndOfField, PloughToolsNameTheLand) {
    const std::pair<const char*, const char*> cases[] = {
        {"犁工具1", "RedSoilLand"},
        {"犁工具2", "PurpleSoilLand"},
        {"犁工具3", "BlueSoilLand"},
        {"犁工具4", "GreenSoilLand"},
        {"犁工具5", "OrangeSoilLand"},
        {"犁工具6", ""},
        {"", ""},
    };
    // A sixth plough or an empty tool name gives an empty land name and not a default colour.
    for (auto [tool, land] : cases)
        EXPECT_EQ(SoilParentPosRecord::LandNameForTool(tool), land) << tool;
}

namespace {

// The end-of-field object of a loaded field and a stand-in for the tractor's body entering it.
struct End {
    // Both pointers are borrowed from the loaded scene, so they hold only while that scene stays
    // loaded.
    SoilParentPosRecord* rec;
    engine::BoxCollider2D* car;
};
End FieldEnd(engine::TestWorld& w, const char* scene, const char* tool) {
    fieldtest::LoadField(w, scene, tool);
    End e{engine::GameObject::FindObjectOfType<SoilParentPosRecord>(), nullptr};
    e.car = CarController::_instance->GetComponent<engine::BoxCollider2D>();
    return e;
}

}  // namespace

TEST(EndOfField, PloughingFieldTwoWithTheBluePloughInEitherMode) {
    for (RecordMode mode : {RecordMode::Settings, RecordMode::Text}) {
        SCOPED_TRACE(int(mode));
        engine::TestWorld world(fieldtest::WithContent());
        // Set before the field is loaded, so that loading can pick it up. The keys differ in case,
        // scene2LandState but Scene2LandName, and both spellings must stay as they are.
        engine::Settings::SetString("scene2LandState", "Waste");
        auto e = FieldEnd(world, "car02", "犁工具3");
        e.rec->recoremodel = mode;
        e.rec->OnTriggerEnter2D(*e.car);
        EXPECT_EQ(engine::Settings::GetString("Scene2LandName"), "BlueSoilLand");
        EXPECT_EQ(engine::Settings::GetString("scene2LandState"), "Already");
        EXPECT_EQ(CarController::_instance->carstate, CarState::LoseControl);
        EXPECT_TRUE(e.rec->ended);
    }
}

TEST(EndOfField, TextModeAdvancesSowingOnlyInTheFile) {
    engine::TestWorld world(fieldtest::WithContent());
    engine::Settings::SetString("scene1LandState", "Already");
    auto e = FieldEnd(world, "car01", "");
    // The settings say Already while the file's first line says Waste. Advancing from the
    // settings' state would write Pesticide, so a result of Already shows that the file goes by
    // its own line.
    e.rec->recoremodel = RecordMode::Text;
    e.rec->OnTriggerEnter2D(*e.car);
    EXPECT_EQ(engine::Settings::GetString("scene1LandState"), "Already") << "the settings keep the old state";
    auto lines = engine::Files::ReadLines(world.dataDir() / "LandState.txt");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Already") << "the file line went from its own Waste to Already";
}

TEST(EndOfField, ASecondEntryChangesNothingAndTheSelectionScreenLoadsOnce) {
    engine::TestWorld world(fieldtest::WithContent());
    // An empty selection scene is registered if there is none, so that the request has a scene to
    // load.
    if (!engine::SceneManager::HasScene("selectscene"))
        engine::SceneManager::RegisterScene("selectscene", [](engine::Scene&) {});
    int requests = 0;
    App::Level()->AddLoadRequestListener([&](const std::string& s) { requests += s == "selectscene"; });
    auto e = FieldEnd(world, "car01", "犁工具1");
    e.rec->OnTriggerEnter2D(*e.car);
    // The first entry stored Already. Putting Waste back makes a second store visible, as it would
    // turn the value into Already again.
    engine::Settings::SetString("scene1LandState", "Waste");
    e.rec->OnTriggerEnter2D(*e.car);
    EXPECT_EQ(engine::Settings::GetString("scene1LandState"), "Waste") << "the second entry stores nothing";
    auto* victory = engine::GameObject::Find("Main Camera/LidiVictory(Clone)");
    ASSERT_NE(victory, nullptr) << "the victory stands in front of the camera";
    EXPECT_NEAR(victory->transform().localPosition().y, 0.25f, 1e-4f);
    EXPECT_NEAR(victory->transform().localPosition().z, 10, 1e-4f);
    // 5.9 s is just short of the 6.1 s, and 0.4 s more makes 6.3 s. A count of 1 rather than 2
    // shows that the second entry started no countdown of its own.
    world.StepSeconds(5.9f);
    EXPECT_EQ(requests, 0) << "the plough victory shows for 6.1 s";
    world.StepSeconds(0.4f);
    EXPECT_EQ(requests, 1);
    EXPECT_FLOAT_EQ(App::Level()->_TargetDelay, 0.5f);
    EXPECT_EQ(App::Level()->_TargetMode, LoadMode::LoadingCacheStreamFadeAsync);
}

TEST(EndOfField, AStarStopsTheCameraWithoutEndingTheField) {
    engine::TestWorld world(fieldtest::WithContent());
    auto e = FieldEnd(world, "car01", "");
    // The body sits on the parent and the collider on the tagged child, so the star is slowed by
    // raising the drag of its parent's body to 100.
    auto& parent = world.Create("StarBody");
    auto& body = parent.AddComponent<engine::Rigidbody2D>();
    auto& star = world.Create("Star");
    star.SetTag("Star");
    star.transform().SetParent(&parent.transform());
    auto& box = star.AddComponent<engine::BoxCollider2D>();
    box.SetTrigger(true);
    e.rec->OnTriggerEnter2D(box);
    EXPECT_FALSE(CamereaTest::_instance->m_isFollow);
    EXPECT_FLOAT_EQ(body.drag(), 100);
    EXPECT_FALSE(e.rec->ended);
    EXPECT_NE(CarController::_instance->carstate, CarState::LoseControl);
}

TEST(EndOfField, PloughedLandComesBackInItsColour) {
    engine::TestWorld world(fieldtest::WithContent());
    // Only the name is set here. The state Already comes from what the world starts with, and the
    // assert below guards that precondition, since the colour is brought back for ploughed land.
    engine::Settings::SetString("Scene4LandName", "PurpleSoilLand");
    fieldtest::LoadField(world, "car04");
    ASSERT_EQ(App::Data()->landState, LandState::Already);
    EXPECT_NE(engine::GameObject::Find("PurpleSoilLand(Clone)"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("OrangeSoilLand(Clone)"), nullptr);
    EXPECT_NE(engine::GameObject::Find("SoilParentPosRecord/GroundFill"), nullptr);
}
