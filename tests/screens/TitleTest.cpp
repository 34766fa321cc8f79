/*
 * Covers the title scene, where a tractor drives right without end, ploughs strips of soil and is
 * followed by the camera. The parts are first tested alone, on small rigs with hand-placed bodies
 * and triggers, and then together in the loaded scene, up to a run of several minutes. In the
 * rigs, triggers start and stop the plough, the plough hangs its pieces under the soil parent and
 * changes the tractor's speed limit, and the soil parent clears them when the tractor's body
 * reaches it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/MgrLanguage.hpp"
#include "app/MgrTool.hpp"
#include "engine/Physics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "screens/ScreenProbes.hpp"
#include "screens/TitleButtonClick.hpp"
#include "screens/TitleCamera.hpp"
#include "screens/TitleCar.hpp"
#include "screens/TitleSmoke.hpp"
#include "screens/TitleSoilParent.hpp"
#include "screens/TitleSoilSpwan.hpp"

using namespace screens_test;

namespace {

// Gravity is off unless asked for, so a body moves only by the speed or force a test gives it.
engine::Rigidbody2D& Body(engine::GameObject& obj, float gravity = 0) {
    engine::Rigidbody2D& rb = obj.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(gravity);
    return rb;
}

// A thin, tall box centred on x. It reaches 0.1 to either side and 2 up and down, and as a trigger
// it reports contact without stopping anything.
engine::GameObject& TriggerBox(engine::TestWorld& w, const char* name, const char* tag, float x) {
    engine::GameObject& obj = w.Create(name);
    obj.SetTag(tag);
    obj.transform().SetPosition({x, 0, 0});
    auto& box = obj.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.2f, 4});
    box.SetTrigger(true);
    return obj;
}

// A tractor without wheels coasting right at a fixed speed, its plough on a trigger, and the soil
// parent: enough to watch the plough lay its strip.
struct PloughRig {
    engine::TestWorld& w;
    TitleCar* car;
    engine::Rigidbody2D* body;
    TitleSoilSpwan* plough;
    engine::GameObject* soilParent;

    PloughRig(engine::TestWorld& world, float speed) : w(world) {
        // The pieces end up as children of this object, which is how the rig counts them.
        soilParent = &w.Create("SoilParent");
        engine::GameObject& root = w.Create("TitleCar");
        car = &root.AddComponent<TitleCar>();
        engine::GameObject& hull = w.Create("Body");
        hull.transform().SetParent(&root.transform(), false);
        // The triggers tell the tractor's body from its wheels by tag.
        hull.SetTag("Car");
        body = &Body(hull);
        hull.AddComponent<engine::BoxCollider2D>().SetSize({1, 0.5f});
        engine::GameObject& share = w.Create("Plough");
        share.transform().SetParent(&hull.transform(), false);
        // The plough rides 1 behind the centre of the body, whose front is 0.5 ahead of it.
        share.transform().SetLocalPosition({-1, 0, 0});
        auto& box = share.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.2f, 0.5f});
        box.SetTrigger(true);
        engine::GameObject& work = w.Create("Work");
        work.transform().SetParent(&share.transform(), false);
        auto& renderer = work.AddComponent<engine::SpriteRenderer>();
        // Starts off, so that finding it on later shows that the plough is at work.
        renderer.SetEnabled(false);
        auto& dust = w.Create("Dust").AddComponent<engine::ParticleSystem>();
        // Keeps the dust still until the plough starts it; otherwise isPlaying would prove
        // nothing.
        dust.playOnAwake = false;
        plough = &share.AddComponent<TitleSoilSpwan>();
        // A path into the game's content, so a world that lays soil with this rig has to be built
        // with GameContent().
        plough->Soil2 = "Prefabs/TitleSoil";
        // The limit handed to the tractor when a strip ends. It differs from the 4 set during
        // ploughing, so the two states can be told apart.
        plough->MaxSpeed = 7;
        plough->AnRender = renderer;
        plough->LandPs = dust;
        // One step with the body at rest lets the components start before anything moves.
        w.Step();
        body->SetVelocity({speed, 0});
    }
    float PloughX() const { return plough->transform().position().x; }
    // World positions of the pieces in child order, which the tests rely on as the order of
    // laying. Pieces already marked for destruction are left out, as they may still be listed as
    // children.
    std::vector<float> PiecesX() const {
        std::vector<float> xs;
        for (engine::Transform* t : soilParent->transform().children())
            if (!t->gameObject().destroyPending()) xs.push_back(t->position().x);
        return xs;
    }
    void DriveTo(float x) {
        // The body has to be moving right, for reaching x is the loop's only end. It stops up to
        // one step beyond x.
        while (PloughX() < x)
            w.Step();
    }
};

}  // namespace

TEST(TitleCar, DriveForceFollowsTheTractorSpeed) {
    struct Case {
        float vx;
        float force;  // expected CurrentForce
        bool drives;
    };
    // The limit is 8. At 4.9 the full force of 50 applies, at 5.5 a third of it, and at 8.5 the
    // force still reads 50 but is not applied to the wheels.
    const Case cases[] = {{0, 50, true}, {4.9f, 50, true}, {5.5f, 50.f / 3, true}, {8.5f, 50, false}};
    // The spin of the first case, at full force, is the measure for the later ones, so a
    // full-force case has to stand first.
    float fullSpin = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        engine::TestWorld w;
        engine::GameObject& root = w.Create("TitleCar");
        TitleCar& car = root.AddComponent<TitleCar>();
        car.MaxSpeed = 8;
        engine::Rigidbody2D& hull = Body(w.Create("Body"));
        std::vector<engine::Ref<engine::Rigidbody2D>> wheels;
        // The wheels are 2 apart with a radius of 0.5, so they touch neither each other nor
        // anything else.
        for (float x : {-1.f, 1.f}) {
            engine::GameObject& wheel = w.Create("Wheel");
            wheel.transform().SetPosition({x, -3, 0});
            wheel.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
            engine::Rigidbody2D& rb = Body(wheel);
            rb.SetMass(200);  // heavy enough that three steps stay far below the spin cap
            // Driving is expected to release the rotation, so a wheel that is still fixed
            // afterwards was not driven.
            rb.SetFixedRotation(true);
            wheels.emplace_back(rb);
        }
        car.CarBody = hull;
        car.Wheels = wheels;
        w.Step();
        // The radii are taken from the wheels' colliders during the first step.
        EXPECT_EQ(car.WheelRadius[0], 0.5f);
        EXPECT_EQ(car.WheelRadius[1], 0.5f);
        hull.SetVelocity({c.vx, 0});
        // Any spin left from the first step is removed, so the result comes from the next three
        // alone.
        for (auto& wheel : wheels)
            wheel->SetAngularVelocity(0);
        w.Step(3);

        EXPECT_FLOAT_EQ(car.CurrentForce, c.force);
        const float spin = wheels[0]->angularVelocity();
        EXPECT_NEAR(wheels[1]->angularVelocity(), spin, 1e-3f);
        if (!c.drives) {
            EXPECT_EQ(spin, 0.f) << "no drive above MaxSpeed";
            EXPECT_TRUE(wheels[0]->fixedRotation()) << "the wheels were never touched";
            continue;
        }
        EXPECT_LT(spin, 0.f) << "negative torque turns the wheels to drive right";
        EXPECT_FALSE(wheels[0]->fixedRotation());
        EXPECT_EQ(wheels[0]->angularDrag(), 20.f);
        if (c.force == 50) {
            if (fullSpin == 0) fullSpin = spin;
            EXPECT_NEAR(spin, fullSpin, std::abs(fullSpin) * 1e-3f);
        } else {
            // The steps, mass and drag are the same as at full force, so a third of the force
            // gives a third of the spin.
            EXPECT_NEAR(spin, fullSpin / 3, std::abs(fullSpin) * 1e-2f) << "a third of the force";
        }
    }
}

TEST(TitleSoilSpwan, LaysAPieceEachUnitBetweenTheTriggers) {
    engine::TestWorld w(GameContent());
    PloughRig rig(w, 2.f);
    engine::GameObject& start = TriggerBox(w, "Start", "SpwanSoil", 2);
    engine::GameObject& stop = TriggerBox(w, "Stop", "StopSpwanSoil", 6.5f);
    // Still short of the start trigger, whose near edge is at 1.9, so nothing may be laid or
    // shown.
    rig.DriveTo(1.6f);
    EXPECT_TRUE(rig.PiecesX().empty());
    EXPECT_FALSE(rig.plough->AnRender->enabled());

    rig.DriveTo(2.3f);
    EXPECT_FALSE(start.activeSelf()) << "the start trigger is spent at once";
    EXPECT_TRUE(rig.plough->AnRender->enabled());
    EXPECT_TRUE(rig.plough->LandPs->isPlaying());
    // The plough lowers the tractor's limit for the length of the strip. The rig itself coasts on
    // at 2, having no wheels to drive it.
    EXPECT_EQ(rig.car->MaxSpeed, 4.f);
    ASSERT_EQ(rig.PiecesX().size(), 1u);

    rig.DriveTo(6.3f);
    const std::vector<float> laid = rig.PiecesX();
    ASSERT_EQ(laid.size(), 5u);  // about 2, 3, 4, 5, 6
    for (std::size_t i = 1; i < laid.size(); ++i) {
        EXPECT_GE(laid[i] - laid[i - 1], 1.f - 1e-4f);
        // At speed 2 a physics step of 0.02 s covers 0.04 units. Two such steps are allowed, so a
        // gap stays below 1.08.
        EXPECT_LT(laid[i] - laid[i - 1], 1.f + 2 * 0.02f * 2) << "laid at the first step past one unit";
    }

    rig.DriveTo(6.7f);
    const std::vector<float> all = rig.PiecesX();
    // This piece does not wait for a full unit since the one before, so the strip ends where the
    // trigger stands.
    ASSERT_EQ(all.size(), 6u) << "the stop trigger lays one more piece at once";
    EXPECT_NEAR(all.back(), 6.5f, 0.15f);
    EXPECT_FALSE(stop.activeSelf());
    EXPECT_FALSE(rig.plough->AnRender->enabled());
    EXPECT_EQ(rig.car->MaxSpeed, 7.f) << "the plough's own limit after the stretch";
    rig.DriveTo(9);
    // Driving on for more than two units would show any further piece.
    EXPECT_EQ(rig.PiecesX().size(), 6u);
    for (engine::Transform* t : rig.soilParent->transform().children())
        EXPECT_EQ(t->gameObject().name(), "TitleSoil");
}

TEST(TitleSoilParent, ClearsTheStripAndThePloughCarriesOn) {
    engine::TestWorld w(GameContent());
    PloughRig rig(w, 2.f);
    TriggerBox(w, "Start", "SpwanSoil", 1);
    TriggerBox(w, "Stop", "StopSpwanSoil", 9);
    auto& clear = rig.soilParent->AddComponent<engine::BoxCollider2D>();
    clear.SetSize({0.2f, 4});
    clear.SetTrigger(true);
    rig.soilParent->AddComponent<TitleSoilParent>();
    // The tractor body (tagged "Car", its front 1.5 ahead of the plough) meets the clearing trigger
    // at x 5 when the plough stands at 3.4.
    rig.soilParent->transform().SetPosition({5, 0, 0});
    // The soil parent was moved before any piece was laid, so the move carries none along. Three
    // pieces, at about 1, 2 and 3, lie under it just before the body meets its trigger.
    rig.DriveTo(3.3f);
    EXPECT_EQ(rig.PiecesX().size(), 3u);
    rig.DriveTo(3.6f);
    // One piece is allowed because the plough may lay its next one soon after the clearing.
    EXPECT_LE(rig.PiecesX().size(), 1u) << "the old strip went with the last piece";
    rig.DriveTo(7.2f);
    const std::vector<float> laid = rig.PiecesX();
    // From 3.6 to 7.2 there is room for at least three pieces one unit apart. The stop trigger at
    // 9 is still ahead, so the clearing must not have ended the strip.
    ASSERT_GE(laid.size(), 3u) << "the strip goes on from where the plough stands";
    for (std::size_t i = 1; i < laid.size(); ++i)
        EXPECT_GE(laid[i] - laid[i - 1], 1.f - 1e-4f);
}

TEST(TitleSoilParent, OnlyTheTractorClearsTheSoil) {
    engine::TestWorld w(GameContent());
    engine::GameObject& parent = w.Create("SoilParent");
    auto& clear = parent.AddComponent<engine::BoxCollider2D>();
    clear.SetTrigger(true);
    parent.AddComponent<TitleSoilParent>();
    for (int i = 0; i < 3; ++i)
        w.Create("TitleSoil").transform().SetParent(&parent.transform(), false);
    engine::GameObject& wheel = w.Create("Wheel");
    wheel.SetTag("Wheel");
    wheel.transform().SetPosition({0, 3, 0});
    wheel.AddComponent<engine::CircleCollider2D>();
    // At 10 units a second the wheel moves from y = 3 to y = -2 in half a second, right through
    // the trigger at the origin.
    Body(wheel).SetVelocity({0, -10});
    w.StepSeconds(0.5f);
    // A clearing would have taken the three pieces, so the count shows that the wheel's tag was
    // refused.
    EXPECT_EQ(parent.transform().childCount(), 3);
}

TEST(TitleCamera, TilesLeapfrogWhenTheTractorEntersTheirTrigger) {
    engine::TestWorld w(GameContent());
    UseTestModel();
    engine::SceneManager::LoadScene("title");
    auto* cam = engine::GameObject::FindObjectOfType<TitleCamera>();
    ASSERT_NE(cam, nullptr);
    w.Step();
    engine::GameObject& car = w.Create("Hull");
    car.SetTag("Car");
    auto& carCollider = car.AddComponent<engine::BoxCollider2D>();
    engine::GameObject& wheel = w.Create("Wheel");
    wheel.SetTag("Wheel");
    auto& wheelCollider = wheel.AddComponent<engine::BoxCollider2D>();

    // The handlers are called directly with a collider of each tag, so no driving is needed to
    // reach the tiles.
    cam->OnOneTriggerEnter(*cam->_oneTrigger, wheelCollider);
    EXPECT_EQ(cam->_two->transform().localPosition().x, 100.f) << "only the tractor moves tiles";
    cam->OnTwoTriggerEnter(*cam->_twoTrigger, carCollider);
    // Entering a tile moves the other one 100 beyond it: _two stands at 100, so _one goes to 200.
    // Entering _one there then sends _two to 300.
    EXPECT_EQ(cam->_one->transform().localPosition(), engine::Vec3(200, 0, 0));
    cam->OnOneTriggerEnter(*cam->_oneTrigger, carCollider);
    EXPECT_EQ(cam->_two->transform().localPosition(), engine::Vec3(300, 0, 0));
}

TEST(TitleScene, TheTractorDrivesPloughsAndTheCameraFollows) {
    engine::TestWorld w(GameContent());
    UseTestModel();
    engine::SceneManager::LoadScene("title");
    auto* cam = engine::GameObject::FindObjectOfType<TitleCamera>();
    ASSERT_NE(cam, nullptr);
    Player play(w);
    play.For(0.1f);
    EXPECT_EQ(play.sounds.Count("loop_1_2_8bitpogo"), 1);
    // Taken after the first 0.1 s, so distances are counted from there and not from the scene's
    // start.
    const float startX = cam->Targets->transform().position().x;
    EXPECT_NEAR(cam->transform().position().x - startX, 2.8f, 0.05f);
    play.For(25);
    const engine::Vec3 tractor = cam->Targets->transform().position();
    EXPECT_GT(tractor.x - startX, 40) << "it keeps driving right";
    // After the long drive the gap still equals Offset almost exactly, so the camera does not lag
    // behind as the tractor speeds up.
    EXPECT_NEAR((cam->transform().position() - tractor).x, cam->Offset.x, 1e-3f);
    engine::GameObject* soil = engine::GameObject::Find("SoilParent");
    ASSERT_NE(soil, nullptr);
    EXPECT_GT(soil->transform().childCount(), 10) << "the first stretches were ploughed";
}

TEST(TitleCamera, TitlePictureFollowsTheLanguage) {
    struct Case {
        LanguageType language;
        bool chinese;
    };
    // Japanese stands for the languages without a picture of their own: whatever is not Chinese
    // gets the English one.
    for (const Case& c : {Case{LanguageType::Chinese, true}, Case{LanguageType::English, false},
                          Case{LanguageType::Japanese, false}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        engine::TestWorld w(GameContent());
        UseTestModel();
        // Set before the scene is loaded, because the picture is chosen in the first step.
        App::Language()->SetLanguage(c.language);
        engine::SceneManager::LoadScene("title");
        auto* cam = engine::GameObject::FindObjectOfType<TitleCamera>();
        ASSERT_NE(cam, nullptr);
        // Both are off right after the load, so the step below is what switches one of them on.
        EXPECT_FALSE(cam->Chinese->activeSelf());
        EXPECT_FALSE(cam->English->activeSelf());
        w.Step();
        EXPECT_EQ(cam->Chinese->activeSelf(), c.chinese);
        EXPECT_EQ(cam->English->activeSelf(), !c.chinese);
    }
}

TEST(TitleButtonClick, OnlyTheFirstTapCounts) {
    engine::TestWorld w(GameContent());
    UseTestModel();
    engine::SceneManager::LoadScene("title");
    auto* button = engine::GameObject::FindObjectOfType<TitleButtonClick>();
    ASSERT_NE(button, nullptr);
    Player play(w);
    play.For(0.2f);
    Tap(w, button->gameObject());
    EXPECT_EQ(App::Tool()->_LastShakeObject.get(), &button->gameObject()) << "the button bounces";
    Tap(w, button->gameObject());
    // Leaves time for a second press to sound or load, if it had been accepted.
    play.For(0.2f);
    EXPECT_EQ(play.sounds.Count("button_press"), 1);
    play.loads.ExpectOnly("selectscene", 1, LoadMode::LoadingCacheStreamFadeAsync);
}

TEST(TitleSmoke, ThickensAndShortensTowardsItsBoundsAndRises) {
    engine::TestWorld w;
    engine::GameObject& exhaust = w.Create("Smoke");
    auto& ps = exhaust.AddComponent<engine::ParticleSystem>();
    ps.rateOverTime = 10;
    ps.startLifetime = 1.2f;
    auto& smoke = exhaust.AddComponent<TitleSmoke>();
    // Lets the effect start, so the second that follows is counted from a running state.
    w.Step();
    w.StepSeconds(1.0f);
    // Every 0.05 s: rate + 30 x 0.02, lifetime - 0.5 x 0.02.
    EXPECT_NEAR(ps.rateOverTime, 10 + 20 * 0.6f, 0.61f);
    // One second holds 20 changes, taking the rate from 10 to 22 and the lifetime from 1.2 to 1.0.
    // Each tolerance is just over a single change, so the count may be off by one.
    EXPECT_NEAR(ps.startLifetime, 1.2f - 20 * 0.01f, 0.011f);
    EXPECT_EQ(ps.gravityModifier, smoke.Grivatyscal);
    w.StepSeconds(10);
    // The bounds are compared exactly, so the last change has to stop on them and not go past.
    EXPECT_EQ(ps.rateOverTime, smoke.RateMove);
    EXPECT_EQ(ps.startLifetime, smoke.MoveLife);
}

// A child who stays on the title: four minutes of the endless drive. The ground leapfrogs many times,
// every tile that comes round again is ploughed again, the old strips are cleared as the tractor goes,
// and the plough holds the tractor back while it works.
TEST(TitleScene, KeepsPloughingForMinutes) {
    engine::TestWorld w(GameContent());
    UseTestModel();
    engine::SceneManager::LoadScene("title");
    auto* cam = engine::GameObject::FindObjectOfType<TitleCamera>();
    auto* plough = engine::GameObject::FindObjectOfType<TitleSoilSpwan>();
    auto* car = engine::GameObject::FindObjectOfType<TitleCar>();
    ASSERT_TRUE(cam && plough && car);
    engine::GameObject* soil = engine::GameObject::Find("SoilParent");
    ASSERT_NE(soil, nullptr);
    w.Step();

    float lastOne = cam->_one->transform().localPosition().x;
    float lastTwo = cam->_two->transform().localPosition().x;
    int leapfrogs = 0;
    std::map<int, std::set<std::uint64_t>> laidAfter;  // new soil pieces by leapfrogs done
    // A piece stays for many frames, so its id is remembered and it is counted only in the frame
    // where it first appears.
    std::set<std::uint64_t> seen;
    double ploughSpeed = 0, idleSpeed = 0;
    int ploughSteps = 0, idleSteps = 0, mostPieces = 0;
    const float startX = car->CarBody->transform().position().x;
    // The number of steps in 240 seconds of game time, 14400 at 60 a second.
    const int frames = static_cast<int>(240 / w.frame());
    for (int f = 0; f < frames; ++f) {
        w.Step();
        const float one = cam->_one->transform().localPosition().x;
        const float two = cam->_two->transform().localPosition().x;
        // A tile's local position changes only when it is moved ahead, so any difference from the
        // last frame is one leapfrog.
        if (one != lastOne || two != lastTwo) ++leapfrogs;
        lastOne = one;
        lastTwo = two;
        // Runs after the leapfrog count, so a piece laid in the same step as a leapfrog belongs to
        // the new stretch.
        for (engine::Transform* t : soil->transform().children())
            if (seen.insert(t->gameObject().InstanceId()).second)
                laidAfter[leapfrogs].insert(t->gameObject().InstanceId());
        // The peak over the whole run, not the number left at the end, shows whether old strips
        // keep being taken away.
        mostPieces = std::max(mostPieces, soil->transform().childCount());
        // Only the speed averages below skip the start; the pieces and leapfrogs above are counted
        // from the first frame.
        if (f * w.frame() < 20) continue;  // past the start, at cruising speed
        const double vx = car->CarBody->velocity().x;
        // The plough's renderer is on just while it works, which makes it the sign for sorting the
        // speeds.
        if (plough->AnRender->enabled()) {
            ploughSpeed += vx;
            ++ploughSteps;
        } else {
            idleSpeed += vx;
            ++idleSteps;
        }
    }
    const float travelled = car->CarBody->transform().position().x - startX;
    EXPECT_GT(travelled, 600) << "it keeps driving right";
    // Needed by the samples below: 5 must be a finished stretch. The stretch after the last
    // leapfrog may be cut off by the end of the run, so the latest one used is leapfrogs - 1.
    ASSERT_GE(leapfrogs, 6);
    // Each tile holds two stretches of about 22 units: some twenty pieces per leapfrog.
    for (int after : {2, 5, leapfrogs - 1}) {
        SCOPED_TRACE(after);
        EXPECT_GE(laidAfter[after].size(), 30u) << "soil is laid on the ground that came round again";
    }
    EXPECT_LT(mostPieces, 110) << "the clearing follows the tiles and takes the old strips";
    // Both counts are divisors below, so a run without ploughing or without a pause ends here.
    ASSERT_GT(ploughSteps, 0);
    ASSERT_GT(idleSteps, 0);
    ploughSpeed /= ploughSteps;
    idleSpeed /= idleSteps;
    EXPECT_LT(ploughSpeed, idleSpeed - 0.5) << "ploughing slows the tractor";
    // The run may end inside or outside a strip, so the limit expected depends on what the plough
    // is doing at that moment.
    EXPECT_EQ(car->MaxSpeed, plough->AnRender->enabled() ? 4.f : plough->MaxSpeed);
}
