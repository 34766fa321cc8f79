/*
 * Checks the soil pieces a plough lays, the speed and force caps it puts on the tractor, and its
 * blades and sound. The first tests drive the real tractor through field "car01" with a finger
 * held on the right. The others use a Rig, a kinematic body with a plough and hand-made triggers,
 * where Drive sets state and speed and the tests call the trigger handlers themselves. Pieces are
 * read back as children of SoilParent, and the tests take child order as laying order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldTestKit.hpp"
#include "engine/Audio.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/SceneData.hpp"
#include "field/SoilLand.hpp"
#include "field/SoilSpwan.hpp"

using fieldtest::StepUntil;

namespace {

// Gives an empty list when there is no SoilParent, so a size check then reads 0 pieces.
std::vector<std::string> PieceNames() {
    std::vector<std::string> names;
    if (auto* parent = engine::GameObject::Find("SoilParent"))
        for (auto* c : parent->transform().children())
            names.push_back(c->gameObject().name());
    return names;
}

// Drives field 1 to its end, holding right, with the given plough.
std::vector<std::string> PloughFieldOne(engine::TestWorld& w, const std::string& tool) {
    auto& car = fieldtest::LoadField(w, "car01", tool);
    // The finger is never lifted, so the tractor drives on until the field takes control away from
    // it, which marks the end.
    fieldtest::Press(w, 0, fieldtest::ScreenRight());
    EXPECT_TRUE(StepUntil(w, 30, [&] { return car.carstate == CarState::LoseControl; })) << tool;
    return PieceNames();
}

}  // namespace

TEST(Plough, EachToolLaysItsOwnSequenceAlongTheStrip) {
    struct Case {
        const char* tool;
        std::vector<std::string> firstPieces;  // in laying order
        const char* lastPiece;                 // the end piece
        const char* landName;
    };
    const Case cases[] = {
        // Entering the strip with its sprite shown, the base plough also lays its border piece (under
        // its instantiated name) beside the first one.
        {"犁工具1", {"RedSoil", "RedSoil(Clone)", "RedSoil", "RedSoil"}, "RedSoil", "RedSoilLand"},
        {"犁工具2",
         {"PurpleSoil1", "PurpleSoil2", "PurpleSoil3", "PurpleSoil2", "PurpleSoil3"},
         "PurpleSoil3",
         "PurpleSoilLand"},
        {"犁工具3", {"BlueSoil", "BlueSoil", "BlueSoil"}, "BlueSoilEnd", "BlueSoilLand"},
        {"犁工具4", {"GreenSoil1(Clone)", "GreenSoil3", "GreenSoil3"}, "GreenSoil2", "GreenSoilLand"},
        {"犁工具5",
         {"OrangeSoil1", "OrangeSoil2", "OrangeSoil3", "OrangeSoil4", "OrangeSoil5", "OrangeSoil3",
          "OrangeSoil4", "OrangeSoil5", "OrangeSoil3"},
         "OrangeSoil5",
         "OrangeSoilLand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        engine::TestWorld world(fieldtest::WithContent());
        auto names = PloughFieldOne(world, c.tool);
        // Also protects the comparison below: the longest expected start has nine names, and with
        // fewer pieces than that the end iterator would run past the list.
        ASSERT_GE(names.size(), 30u) << "about one piece per unit of the 36-unit strip";
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + c.firstPieces.size()),
                  c.firstPieces);
        EXPECT_EQ(names.back(), c.lastPiece);
        EXPECT_EQ(engine::Settings::GetString("Scene1LandName"), c.landName);
        EXPECT_EQ(engine::Settings::GetString("scene1LandState"), "Already");
    }
}

TEST(Plough, PiecesAreOneUnitApartAndOnlyInsideTheStrip) {
    engine::TestWorld world(fieldtest::WithContent());
    PloughFieldOne(world, "犁工具1");
    auto* parent = engine::GameObject::Find("SoilParent");
    std::vector<float> xs;
    for (auto* c : parent->transform().children())
        xs.push_back(c->position().x);
    ASSERT_GE(xs.size(), 30u);
    // After the first piece and the border piece beside it.
    for (std::size_t i = 3; i + 1 < xs.size(); ++i) {
        // Laid at the first step the plough is a unit past the last piece: at most one step further.
        EXPECT_GE(xs[i] - xs[i - 1], 0.999f) << "piece " << i;
        // The loop can notice the full unit only at a physics step, and 8 units a second bounds
        // how far the tractor gets in one. With a step of 0.02 s the gap may reach 1.16. The last
        // piece is left out of the check, as the end of the strip places it and not the spacing.
        EXPECT_LE(xs[i] - xs[i - 1], 1.f + 8 * engine::Time::fixedDeltaTime()) << "piece " << i;
    }
    // The strip runs from the start trigger (x 4) to the end trigger (x 40).
    EXPECT_GT(xs.front(), 3.5f);
    EXPECT_LT(xs.back(), 41.f);
}

TEST(Plough, EndOfStripRestoresTheCapsAndSilencesTheTool) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& car = fieldtest::LoadField(world, "car01", "犁工具1");
    // Read before the strip is reached, while the tractor still has its own caps; these are the
    // values that must come back.
    const float speed = car.MaxSpeed, force = car.MaxForce;
    fieldtest::Press(world, 0, fieldtest::ScreenRight());
    auto* plough = engine::GameObject::Find("redcar(Clone)/犁工具1")->GetComponent<SoilSpwan>();
    ASSERT_TRUE(StepUntil(world, 10, [&] { return plough->IsRoutineRunning("SpwanSoil"); }));
    // One second into the laying loop, well inside the strip, the lower caps of the plough must
    // apply.
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(car.MaxSpeed, 4);
    EXPECT_FLOAT_EQ(car.MaxForce, 25);
    // The loop ending is the sign that the end trigger was reached, and the caps must be back by
    // then.
    ASSERT_TRUE(StepUntil(world, 20, [&] { return !plough->IsRoutineRunning("SpwanSoil"); }));
    EXPECT_FLOAT_EQ(car.MaxSpeed, speed);
    EXPECT_FLOAT_EQ(car.MaxForce, force);
    EXPECT_FALSE(engine::GameObject::Find("RightStopTrigger")) << "the end trigger switches itself off";
    auto* plot = engine::GameObject::Find("SoilLand3");
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->GetComponent<SoilLand>()->farming);
}

namespace {

// A plough on a kinematic stand-in for the tractor, moved at a set speed, with the start trigger at x 0.
struct Rig {
    // All five pointers refer to objects that belong to the world, so a Rig must not be used after
    // its world is gone.
    CarController* car;
    engine::Rigidbody2D* body;
    SoilSpwan* plough;
    engine::BoxCollider2D* start;
    engine::BoxCollider2D* stop;
};

// Works for the base plough and the orange one, which need different piece names. The tractor
// starts at x -0.5, just left of the start trigger at 0, and the stop trigger at 30 is further
// than any test drives.
template <class T>
Rig MakeRig(engine::TestWorld& w) {
    engine::BuildBatch batch;
    auto& data = w.Create("Data").AddComponent<SceneData>();
    data.Soil = {"Soil/RedSoil", "Soil/OrangeSoil1", "Soil/OrangeSoil2", "Soil/OrangeSoil3"};
    w.Create("SoilParent");
    auto& carObj = w.Create("Car");
    carObj.transform().SetPosition({-0.5f, 0, 0});
    auto& body = carObj.AddComponent<engine::Rigidbody2D>();
    // A kinematic body keeps the velocity it is given, so the distances in the tests follow from
    // speed and time alone.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& car = carObj.AddComponent<CarController>();
    car.CarBody = &body;
    // Chosen apart from the 4 that the plough sets, so a test can tell the restored cap from the
    // lowered one.
    car.MaxSpeed = 8;
    auto& ploughObj = w.Create("Plough");
    ploughObj.transform().SetParent(&carObj.transform(), false);
    ploughObj.AddComponent<engine::SpriteRenderer>().SetEnabled(false);
    auto& plough = ploughObj.AddComponent<T>();
    if constexpr (std::is_same_v<T, OrangeSoliSpwan>) {
        plough.SoilNames = {"OrangeSoil1", "OrangeSoil2", "OrangeSoil3"};
        // OrangeSoil1 stands at index 1 of the Soil list above, after RedSoil, and the two further
        // names follow it in order.
        plough.First = 1;
    } else {
        plough.Name2 = "RedSoil";
    }
    auto trigger = [&](const char* name, const char* tag, float x) -> engine::BoxCollider2D& {
        auto& g = w.Create(name);
        g.SetTag(tag);
        g.transform().SetPosition({x, 0, 0});
        auto& box = g.AddComponent<engine::BoxCollider2D>();
        box.SetTrigger(true);
        return box;
    };
    Rig r{&car, &body, &plough, nullptr, nullptr};
    r.start = &trigger("Start", "SpwanSoil", 0);
    r.stop = &trigger("Stop", "StopSpwanSoil", 30);
    return r;
}

// State and velocity are independent here, so they have to be given to match. Both stay in force
// after the call, until the next Drive changes them.
void Drive(engine::TestWorld& w, Rig& r, CarState state, float vx, float seconds) {
    r.car->carstate = state;
    r.body->SetVelocity({vx, 0});
    w.StepSeconds(seconds);
}

}  // namespace

TEST(PloughRig, BackingUpLaysExactlyOneReversePieceUntilItDrivesOnAgain) {
    engine::TestWorld world(fieldtest::WithContent());
    Rig r = MakeRig<SoilSpwan>(world);
    // Lets the new components start up before the first handler call, which relies on what they
    // set up.
    world.Step();
    r.plough->OnTriggerEnter2D(*r.start);
    Drive(world, r, CarState::RightMove, 2, 2);
    const auto before = PieceNames().size();
    // The plough has come 4 units, from -0.5 to 3.5, and backs up only to 2.9. It stays right of
    // the start, where a reverse piece is due.
    Drive(world, r, CarState::LeftMove, -1, 0.6f);
    EXPECT_EQ(PieceNames().size(), before + 1) << "one reverse piece however long it backs up";
    EXPECT_EQ(r.plough->reverseCount(), 1);
    // Drives 3 units on to about 5.9, past the ground already covered, which must set the count
    // back to 0.
    Drive(world, r, CarState::RightMove, 2, 1.5f);
    EXPECT_EQ(r.plough->reverseCount(), 0) << "driving right again re-arms the reverse piece";
}

TEST(PloughRig, NothingIsLaidLeftOfTheStartAndTheCapsComeBackThere) {
    engine::TestWorld world(fieldtest::WithContent());
    Rig r = MakeRig<SoilSpwan>(world);
    world.Step();
    r.plough->OnTriggerEnter2D(*r.start);
    // Ends near x 1.5, inside the strip, where the plough's lower cap applies.
    Drive(world, r, CarState::RightMove, 2, 1);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 4);
    // Back over the start: one border piece, then nothing more while left of the strip.
    Drive(world, r, CarState::LeftMove, -2, 1.5f);
    // Backing up 3 units has brought the plough to about -1.5. The count is taken here so that the
    // border piece laid on the way out is already in it.
    const auto left = PieceNames().size();
    Drive(world, r, CarState::LeftMove, -2, 1);
    EXPECT_EQ(PieceNames().size(), left);
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8) << "left of the start the saved caps are back";
    // The plough began at -0.5, so a piece laid there on entry is still allowed, but none from the
    // way further left.
    for (auto* c : engine::GameObject::Find("SoilParent")->transform().children())
        EXPECT_GT(c->position().x, -0.6f);
}

TEST(PloughRig, AStartTriggerEnteredAgainRunsOneLayingLoop) {
    engine::TestWorld world(fieldtest::WithContent());
    Rig r = MakeRig<SoilSpwan>(world);
    world.Step();
    r.plough->OnTriggerEnter2D(*r.start);
    // Switched on again by hand, so the second entry finds the trigger as active as the first did.
    r.start->gameObject().SetActive(true);
    r.plough->OnTriggerEnter2D(*r.start);
    Drive(world, r, CarState::RightMove, 2, 3);
    auto* parent = engine::GameObject::Find("SoilParent");
    std::vector<float> xs;
    for (auto* c : parent->transform().children())
        xs.push_back(c->position().x);
    // Past the pieces of the two entries themselves, one loop lays one piece per unit.
    ASSERT_GT(xs.size(), 6u);
    // Skips the first five pieces, which include those laid by the two entries. The size check
    // above leaves at least two gaps to test. A single loop makes gaps of about 1 and a pair of
    // loops gaps near 0, so 0.5 separates them.
    for (std::size_t i = 5; i < xs.size(); ++i)
        EXPECT_GT(xs[i] - xs[i - 1], 0.5f) << "two loops would lay pieces in pairs";
}

TEST(PloughRig, BrakingLiftsThePloughAndDrivingOnLowersIt) {
    engine::TestWorld world(fieldtest::WithContent());
    Rig r = MakeRig<OrangeSoliSpwan>(world);
    world.Step();
    r.plough->OnTriggerEnter2D(*r.start);
    Drive(world, r, CarState::RightMove, 2, 2);
    Drive(world, r, CarState::DrafCar, 0, 0.2f);
    EXPECT_TRUE(r.plough->IsDrag);
    // Counted only after the plough has been lifted, so a piece laid while it was still going up
    // doesn't disturb the comparison.
    const auto lifted = PieceNames().size();
    Drive(world, r, CarState::DrafCar, 0, 0.5f);
    EXPECT_EQ(PieceNames().size(), lifted) << "a lifted plough lays nothing";
    Drive(world, r, CarState::RightMove, 2, 1);
    EXPECT_FALSE(r.plough->IsDrag);
    // At 2 units a second for one second there is room for new pieces, so a count that stays the
    // same would mean the plough never went down again.
    EXPECT_GT(PieceNames().size(), lifted);
}

TEST(PloughRig, TheEndTriggerStopsTheLoopAndRestoresTheCaps) {
    engine::TestWorld world(fieldtest::WithContent());
    Rig r = MakeRig<SoilSpwan>(world);
    world.Step();
    r.plough->OnTriggerEnter2D(*r.start);
    Drive(world, r, CarState::RightMove, 2, 1);
    // The plough is only near x 1.5, far from the stop trigger at 30, so this call alone can end
    // the loop. The checks follow without a step, which means the handler must do all of it at
    // once.
    r.plough->OnTriggerEnter2D(*r.stop);
    EXPECT_FALSE(r.plough->IsRoutineRunning("SpwanSoil"));
    EXPECT_FLOAT_EQ(r.car->MaxSpeed, 8);
    EXPECT_FALSE(r.stop->gameObject().activeSelf());
    const auto after = PieceNames().size();
    // Two more units would be enough for further pieces if the loop were still alive.
    Drive(world, r, CarState::RightMove, 2, 1);
    EXPECT_EQ(PieceNames().size(), after);
}

namespace {

// On a land plot the blades go down and the plough loop plays while the tractor drives right over the
// plot; off it the blades come up and the loop stops. The orange plough also starts its loop as it
// enters a plot; the red one waits for the drive.
template <class T>
void BladesAndLoopOnAPlot(bool loopOnEnter) {
    engine::TestWorld world(fieldtest::WithContent());
    Rig r = MakeRig<T>(world);
    auto& blade = world.Create("Blade");
    auto& turn = blade.AddComponent<engine::TweenRotation>();
    turn.from = 0;
    turn.to = 30;
    // Short enough for the waits of 0.3 seconds below to outlast it, so the blades are then
    // checked at their end positions.
    turn.duration = 0.2f;
    // Off at first, so that a running tween can only have been started by the plough.
    turn.SetEnabled(false);
    r.plough->GouTs = {&turn};
    auto& plotObj = world.Create("SoilLand1");
    plotObj.SetTag("SoilGround");
    auto& plotBox = plotObj.AddComponent<engine::BoxCollider2D>();
    plotBox.SetTrigger(true);
    auto& plot = plotObj.AddComponent<SoilLand>();
    auto& leftEdge = world.Create("LeftTrigger");
    leftEdge.transform().SetPosition({-3, 0, 0});
    plot.LeftTriggerTs = &leftEdge;
    world.Step();
    ASSERT_TRUE(r.plough->LidiAd);
    engine::AudioSource& loop = *r.plough->LidiAd;
    EXPECT_FALSE(loop.isPlaying()) << "made and stopped at start";

    r.plough->OnTriggerEnter2D(plotBox);
    EXPECT_EQ(r.plough->NowSoilLand.get(), &plotObj);
    EXPECT_EQ(loop.isPlaying(), loopOnEnter);

    struct Stay {
        float vx;
        float edge;  // x of the plot's left trigger
        bool loop;
    };
    // The loop needs both enough speed and a tractor to the right of the plot's left edge. A speed
    // of 0.5 is too slow, and with the edge at 5 the tractor, still near 0, hasn't reached it. The
    // last case repeats the first to show that a stopped loop starts again.
    for (const Stay& s : {Stay{2, -3, true}, Stay{0.5f, -3, false}, Stay{2, 5, false}, Stay{2, -3, true}}) {
        SCOPED_TRACE(testing::Message() << "vx " << s.vx << " edge " << s.edge);
        r.body->SetVelocity({s.vx, 0});
        leftEdge.transform().SetPosition({s.edge, 0, 0});
        world.Step();
        r.plough->OnTriggerStay2D(plotBox);
        EXPECT_TRUE(turn.enabled() && turn.isForward()) << "the blades are down on the plot";
        EXPECT_EQ(loop.isPlaying(), s.loop);
        // The flag is the opposite of playing: true means the loop is silent and may be started,
        // which keeps a running loop from being started afresh on each stay.
        EXPECT_EQ(r.plough->PlayLidiAu, !s.loop);
    }
    world.StepSeconds(0.3f);
    EXPECT_NEAR(turn.value(), 30, 1e-3f);

    // Leaves while the loop is playing, since the last case above ended with it on, so the silence
    // checked next is the work of the exit.
    r.plough->OnTriggerExit2D(plotBox);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_TRUE(r.plough->PlayLidiAu);
    EXPECT_FALSE(turn.isForward()) << "the blades come up off the plot";
    world.StepSeconds(0.3f);
    EXPECT_NEAR(turn.value(), 0, 1e-3f);
}

}  // namespace

// Both ploughs go through the same steps, each in a world of its own. Only the sound on entering
// the plot differs, which the argument states.
TEST(PloughRig, BladesAndThePloughLoopFollowTheLandPlot) {
    {
        SCOPED_TRACE("red");
        BladesAndLoopOnAPlot<SoilSpwan>(false);
    }
    {
        SCOPED_TRACE("orange");
        BladesAndLoopOnAPlot<OrangeSoliSpwan>(true);
    }
}
