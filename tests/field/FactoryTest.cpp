/*
 * Checks the workshop where a part is dragged onto the tractor, which then drives off to the farm.
 * The land state is set before the scene loads, as it selects the parts panel and the vehicle. A
 * part held on the link point is joined: it is hidden, its tool is shown, its name goes to
 * App::Data()->ToolName and the go button comes down. The static flag ToolsDragAndPress::IsPinjie
 * marks a join in progress, so that a second part cannot start one, and clicking Go starts the
 * drive that requests the farm scene.
 */
#include <gtest/gtest.h>

#include "FieldTestKit.hpp"
#include "app/MgrLevel.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/ExToolShow.hpp"
#include "field/GOClick.hpp"
#include "field/ToolsDragAndPress.hpp"
#include "field/ToolsShow.hpp"
#include "field/Transfer.hpp"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using fieldtest::StepUntil;

namespace {

Transfer& OpenFactory(engine::TestWorld& w, LandState state = LandState::Waste) {
    App::Data()->landState = state;
    engine::SceneManager::LoadScene("carassembly");
    w.Step();
    auto* t = engine::GameObject::FindObjectOfType<Transfer>();
    // Dragging has to wait for CanDrag, so the opening is stepped through for up to 4 s.
    StepUntil(w, 4, [&] { return t->CanDrag; });
    return *t;
}

engine::GameObject& PartNamed(const char* name) {
    // The path is that of the red panel, so this works only after opening the factory with Waste
    // land.
    return *engine::GameObject::Find(std::string("RedCarTool/") + name);
}

// Drags a part with a finger onto the tractor's link point; `hold` seconds there before letting go.
void DragToLink(engine::TestWorld& w, engine::GameObject& part, int finger = 0, float hold = 0.8f) {
    auto* link = engine::GameObject::Find("amredcar(Clone)/LinkPoint");
    // Both screen points are taken once, before the touch begins, so the 15 moves run along a
    // fixed straight line and the last lands on the link point.
    const Vec2 from = fieldtest::ScreenOf(part), to = fieldtest::ScreenOf(*link);
    Input::InjectTouch(finger, from, TouchPhase::Began);
    w.Step();
    for (int i = 1; i <= 15; ++i) {
        Input::InjectTouch(finger, from + (to - from) * (i / 15.f), TouchPhase::Moved);
        w.Step();
    }
    // The join runs while the finger rests here. The default 0.8 s is enough to finish it, while
    // 0.1 s leaves IsPinjie set with the join still under way.
    w.StepSeconds(hold);
    Input::InjectTouch(finger, to, TouchPhase::Ended);
    w.Step();
}

}  // namespace

TEST(Factory, EachLandStateGetsItsPanelAndVehicle) {
    struct Case {
        LandState state;
        const char* panel;
        const char* vehicle;
    };
    const Case cases[] = {
        {LandState::Waste, "RedCarTool", "amredcar(Clone)"},
        {LandState::Already, "YellowCarTool", "amyellowcar(Clone)"},
        {LandState::harvest, "BlueTool", "ambluecar(Clone)"},
        {LandState::Pesticide, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        engine::TestWorld world(fieldtest::WithContent());
        OpenFactory(world, c.state);
        // The null check comes first because a std::string must not be built from a null panel.
        // With Pesticide land no panel and no vehicle may exist.
        for (const char* panel : {"RedCarTool", "YellowCarTool", "BlueTool"})
            EXPECT_EQ(engine::GameObject::Find(panel) != nullptr, c.panel && std::string(panel) == c.panel)
                << panel;
        EXPECT_EQ(CarController::_instance.get() != nullptr, c.vehicle != nullptr);
        if (c.vehicle) {
            EXPECT_EQ(CarController::_instance->gameObject().name(), c.vehicle);
        }
    }
}

TEST(Factory, AJoinedPartShowsItsToolAndBringsUpTheGoButton) {
    engine::TestWorld world(fieldtest::WithContent());
    OpenFactory(world);
    auto& part = PartNamed("犁工具2");
    DragToLink(world, part);
    EXPECT_FALSE(part.activeSelf());
    EXPECT_EQ(App::Data()->ToolName, "犁工具2");
    auto* show = engine::GameObject::FindObjectOfType<ToolsShow>();
    ASSERT_NE(show->shownTool(), nullptr);
    EXPECT_EQ(show->shownTool()->name(), "犁工具2");
    world.StepSeconds(1);
    auto* go = engine::GameObject::Find("Go");
    EXPECT_NEAR(go->transform().position().y, 6.6f, 0.05f) << "the go button has come down";
}

TEST(Factory, JoiningASecondPartSendsTheFirstBack) {
    engine::TestWorld world(fieldtest::WithContent());
    OpenFactory(world);
    auto& first = PartNamed("犁工具1");
    // Read before the drag, as the place the part must return to.
    const auto home = first.transform().localPosition();
    DragToLink(world, first);
    DragToLink(world, PartNamed("犁工具4"));
    EXPECT_TRUE(first.activeSelf());
    world.StepSeconds(0.5f);
    EXPECT_NEAR(first.transform().localPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(first.transform().localPosition().y, home.y, 1e-3f);
    EXPECT_FALSE(first.GetComponent<ToolsDragAndPress>()->_IsStay);
    EXPECT_EQ(App::Data()->ToolName, "犁工具4");
}

TEST(Factory, NoSecondJoinWhileOneIsInProgress) {
    engine::TestWorld world(fieldtest::WithContent());
    OpenFactory(world);
    auto& first = PartNamed("犁工具1");
    auto& second = PartNamed("犁工具3");
    auto* press = second.GetComponent<ToolsDragAndPress>();
    // Bring the second part onto the link point and hold it there, then join the first meanwhile.
    auto* link = engine::GameObject::Find("amredcar(Clone)/LinkPoint");
    // The finger is lifted 0.1 s into the join, and the join still finishes: tool 1 is recorded
    // after the later steps.
    DragToLink(world, first, 0, 0.1f);
    ASSERT_TRUE(ToolsDragAndPress::IsPinjie);
    // Called directly, without a second finger. The part counts as held while it is put on the
    // link point, so the running join is what keeps it from starting its own.
    press->OnPress(true);
    second.transform().SetPosition(link->transform().position());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(press->_IsStay) << "the second part must not start a join";
    press->OnPress(false);
    world.StepSeconds(0.6f);
    EXPECT_EQ(App::Data()->ToolName, "犁工具1");
    EXPECT_FALSE(ToolsDragAndPress::IsPinjie);
}

TEST(Factory, LeavingMidJoinDoesNotBlockTheNextVisit) {
    engine::TestWorld world(fieldtest::WithContent());
    OpenFactory(world);
    DragToLink(world, PartNamed("犁工具1"), 0, 0.1f);
    ASSERT_TRUE(ToolsDragAndPress::IsPinjie);
    // IsPinjie is static and outlives the scene, so leaving has to clear it; left set, it would
    // refuse joins on the next visit.
    engine::SceneManager::LoadScene("car01");
    world.Step();
    EXPECT_FALSE(ToolsDragAndPress::IsPinjie);
}

TEST(Factory, ToolFloatingChangesGravityOnlyFromItsThirdCall) {
    engine::TestWorld world(fieldtest::WithContent());
    OpenFactory(world);
    auto* show = engine::GameObject::FindObjectOfType<ToolsShow>();
    show->ShowTool("犁工具5");
    auto& body = show->shownTool()->AddComponent<engine::Rigidbody2D>();
    // The first two calls change nothing: the second asks for floating, yet gravity stays at 1. In
    // the third and fourth, true gives 0 and false gives 1.
    show->SetToolFloating(false);
    show->SetToolFloating(true);
    EXPECT_FLOAT_EQ(body.gravityScale(), 1);
    show->SetToolFloating(true);
    EXPECT_FLOAT_EQ(body.gravityScale(), 0);
    show->SetToolFloating(false);
    EXPECT_FLOAT_EQ(body.gravityScale(), 1);
}

TEST(Factory, GoReactsToItsFirstClickOnlyAndDrivesOffToTheFarm) {
    engine::TestWorld world(fieldtest::WithContent());
    std::vector<std::string> requested;
    // Load requests are recorded in order. The factory itself is loaded through SceneManager and
    // does not show up here, so the list must end as car01 alone.
    App::Level()->AddLoadRequestListener([&](const std::string& s) { requested.push_back(s); });
    OpenFactory(world);
    DragToLink(world, PartNamed("犁工具1"));
    world.StepSeconds(1);
    auto* go = engine::GameObject::Find("Go");
    auto* click = go->GetComponent<GOClick>();
    go->SendMessage("OnClick");
    EXPECT_TRUE(click->clicked);
    EXPECT_TRUE(click->IsRoutineRunning("PressRoutine"));
    world.StepSeconds(0.1f);
    // A second click 0.1 s after the first must not start another departure, which could add a
    // second entry to the requests.
    go->SendMessage("OnClick");
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("LinkSign").size(), 0u);
    ASSERT_TRUE(StepUntil(world, 3, [] { return CarController::_instance->carstate == CarState::AutoMove; }));
    ASSERT_TRUE(StepUntil(world, 15, [&] { return !requested.empty(); }));
    EXPECT_GE(CarController::_instance->transform().position().x, 26);
    EXPECT_EQ(requested, std::vector<std::string>{"car01"});
    // The farm fades itself in once its tractor stands.
    EXPECT_FLOAT_EQ(App::Level()->_TargetDelay, 0.5f);
    EXPECT_EQ(App::Level()->_TargetMode, LoadMode::LoadingCacheStreamFadeInAsync);
}

TEST(ExToolShow, AnEmptyChoiceShowsTheFirstToolAndTheLaterPloughsStartEarlier) {
    struct Case {
        const char* tool;
        const char* shown;
        float triggerShift;
    };
    // The trigger stands at x 4 and moves to 4 - 0.7 = 3.3 for ploughs 3 and 4. An empty choice is
    // also written back, so ToolName names the first plough after loading.
    const Case cases[] = {
        {"", "犁工具1", 0},
        {"犁工具2", "犁工具2", 0},
        {"犁工具3", "犁工具3", -0.7f},
        {"犁工具4", "犁工具4", -0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        engine::TestWorld world(fieldtest::WithContent());
        auto& car = fieldtest::LoadField(world, "car01", c.tool);
        EXPECT_EQ(App::Data()->ToolName, c.shown);
        for (auto& t : car.GetComponent<ExToolShow>()->Tools)
            EXPECT_EQ(t->activeSelf(), t->name() == c.shown) << t->name();
        EXPECT_NEAR(engine::GameObject::Find("LeftSpwanTrigger")->transform().position().x,
                    4 + c.triggerShift, 1e-4f);
    }
}

TEST(Factory, TheDisplaysUncalledOperationsAnswerTheirNamesFromTheScene) {
    engine::TestWorld world(fieldtest::WithContent());
    engine::GameObject* spark;
    engine::GameObject* tool;
    engine::Rigidbody2D* partBody;
    ToolsShow* show;
    ToolsDragAndPress* part;
    {
        // The objects are wired up inside the batch, and the block ends it before the first call.
        // The pointers are declared outside because they are used afterwards.
        engine::BuildBatch batch;
        auto& vehicle = world.Create("Vehicle");
        show = &vehicle.AddComponent<ToolsShow>();
        spark = &world.Create("Fire");
        tool = &world.Create("犁工具1");
        tool->AddComponent<engine::SpriteRenderer>();
        show->FireShows = {spark};
        show->Tools = {tool};
        auto& p = world.Create("犁工具2");
        part = &p.AddComponent<ToolsDragAndPress>();
        auto& blade = world.Create("Blade");
        blade.transform().SetParent(&p.transform(), false);
        partBody = &blade.AddComponent<engine::Rigidbody2D>();
    }
    show->ShowTool("犁工具1");
    show->gameObject().SendMessage("HideFire");
    EXPECT_FALSE(spark->activeSelf());
    // The last value of HookArg carries the switch: 0 sets the sprite's alpha to 0, and 1 brings
    // it back to 1.
    show->gameObject().SendMessage("SetToolVisible", engine::HookArg{"", 0, 0});
    EXPECT_EQ(tool->GetComponent<engine::SpriteRenderer>()->color().a, 0.f);
    show->gameObject().SendMessage("SetToolVisible", engine::HookArg{"", 0, 1});
    EXPECT_EQ(tool->GetComponent<engine::SpriteRenderer>()->color().a, 1.f);
    // The body sits on the child Blade, so the part has to look below itself to change the
    // gravity.
    part->gameObject().SendMessage("SetGravity", engine::HookArg{"", 0, 0});
    EXPECT_EQ(partBody->gravityScale(), 0.f);
    part->gameObject().SendMessage("SetGravity", engine::HookArg{"", 0, 1});
    EXPECT_EQ(partBody->gravityScale(), 1.f);
}
