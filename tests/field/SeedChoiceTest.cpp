/*
 * Plays the seed choice on field 4 from scene load to the end of the field, then checks how a
 * single seed comes to rest. A fixture loads the scene with a given tool and keeps a touch down
 * until the tractor is held at its first plot; the test then taps a crop button and steps past the
 * half-second hold. Results are read from the settings store, the app data, the tractor's state
 * and the seeds in the scene. Several cases remove or rename scene objects and expect a warning
 * while the tractor still gets released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FieldTestKit.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Physics.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarGrowSeed.hpp"
#include "field/SceneData.hpp"
#include "field/SelectSeed.hpp"

using fieldtest::StepUntil;

namespace {

SelectSeed* Button(const std::string& crop) {
    for (auto* b : engine::GameObject::FindObjectsOfType<SelectSeed>())
        if (b->gameObject().name() == crop) return b;
    return nullptr;
}

// Looks through every loaded scene but leaves out objects that are inactive or sit under an
// inactive parent.
std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    engine::SceneManager::ForEachLoadedScene([&](engine::Scene& s) {
        for (auto& o : s.objects())
            if (o->name() == name && o->activeInHierarchy()) out.push_back(o.get());
    });
    return out;
}

// Field 4 with the yellow tractor and `tool`, driven to its first plot and held there for the choice.
struct FieldFour {
    // Held by reference, so the world has to be declared before the fixture and outlive it.
    engine::TestWorld& w;
    CarController* car = nullptr;
    // Stays null until Load finds a seeder whose object carries the tool's name.
    CarGrowSeed* seeder = nullptr;

    // `beforeStart` runs once the scene stands, before the tractor's parts have started.
    bool Load(const std::string& tool, const std::function<void()>& beforeStart = {}) {
        // Set before the scene loads, so that the tool is already chosen when the tractor's parts
        // start. The same name picks out the seeder below.
        App::Data()->ToolName = tool;
        // The release build switches the engine log off once the root stands; keep it on.
        engine::Log::SetEnabled(true);
        engine::SceneManager::LoadScene("car04");
        if (beforeStart) beforeStart();
        w.StepSeconds(1);
        car = CarController::_instance.get();
        if (!car) return false;
        for (auto* g : car->gameObject().GetComponentsInChildren<CarGrowSeed>(true))
            if (g->gameObject().name() == tool) seeder = g;
        Hold();
        // True only if the seeder was found and the tractor reached the choice within 10 s.
        // Without a seeder the wait is skipped.
        return seeder && StepUntil(w, 10, [&] { return car->carstate == CarState::GrowSeed; });
    }
    // Sends a touch-down with no matching end, so the finger stays on the right of the screen
    // until DriveToTheEnd lifts it.
    void Hold() { engine::Input::InjectTouch(0, fieldtest::ScreenRight(), engine::TouchPhase::Began); }
    // Drives on to the end of the field; true when the tractor got there.
    bool DriveToTheEnd() {
        engine::Input::InjectTouch(0, fieldtest::ScreenRight(), engine::TouchPhase::Ended);
        // Gives the release a frame of its own; otherwise the end and the new press would be
        // injected with no step between them.
        w.Step();
        Hold();
        return StepUntil(w, 40, [&] { return car->carstate == CarState::LoseControl; });
    }
};

}  // namespace

TEST(SeedChoice, ASecondTapDuringTheChoiceIsIgnored) {
    engine::TestWorld world(fieldtest::WithContent());
    FieldFour f{world};
    ASSERT_TRUE(f.Load("PurpleSeeder"));
    world.StepSeconds(0.8f);
    Button("Carrot")->OnClick();
    auto click = App::Audio()->SoundTable["select-button"];
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->isPlaying());
    // Silenced by hand, so that a click heard later can only come from one of the ignored taps.
    click->Stop();
    world.StepSeconds(0.3f);
    ASSERT_TRUE(SelectSeed::Selected);
    // Tries both another crop and the one already chosen; neither may restart the choice, and
    // Wheat must not replace Carrot.
    Button("Wheat")->OnClick();
    Button("Carrot")->OnClick();
    auto again = App::Audio()->SoundTable["select-button"];
    EXPECT_FALSE(again && again->isPlaying()) << "no sound for a tap while the choice runs";
    EXPECT_EQ(engine::Settings::GetString("scene4seedname"), "Carrot");
    EXPECT_EQ(App::Data()->SeedName, "Carrot");
    EXPECT_EQ(f.car->carstate, CarState::GrowSeed) << "still held until half a second has passed";
    // 0.3 s have passed since the first tap, so 0.3 s more takes the total to 0.6 s, just over the
    // half-second hold.
    ASSERT_TRUE(StepUntil(world, 0.3f, [&] { return f.car->carstate != CarState::GrowSeed; }));
    EXPECT_FALSE(SelectSeed::Selected);
    // One run shows that the ignored taps did not start sowing again.
    EXPECT_EQ(f.seeder->sowingRuns(), 1);
}

TEST(SeedChoice, OddScenesAndSeedersStillReleaseTheTractor) {
    struct Case {
        const char* what;
        std::function<void(FieldFour&)> before;
        const char* storedSeed;  // field 4's seed name in the settings store after the tap ("" none)
        bool sows;
        const char* warning;
    };
    // The first case loses only the stored name, since field 7 does not exist: the app data still
    // gets Chili and sowing runs. The other two store the name but have no usable seeder, so they
    // expect a warning and no sowing.
    const Case cases[] = {
        {"a button serving no field",
         [](FieldFour&) {
             for (auto* b : engine::GameObject::FindObjectsOfType<SelectSeed>())
                 b->SceneID = "7";
         },
         "", true, nullptr},
        {"a seeder named as none of the five", [](FieldFour& f) { f.seeder->gameObject().SetName("Seeder"); },
         "Chili", false, "is none of the five"},
        {"no seeder tagged Grow", [](FieldFour& f) { f.seeder->gameObject().SetTag("Untagged"); }, "Chili",
         false, "no seeder tagged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TestWorld world(fieldtest::WithContent());
        FieldFour f{world};
        ASSERT_TRUE(f.Load("GreenSeeder"));
        world.StepSeconds(0.8f);
        // Has to follow Load, which finds the seeder by its name. The fixture keeps the pointer,
        // so the seeder can be renamed or untagged here and still be asked for its runs.
        c.before(f);
        Button("Chili")->OnClick();
        world.StepSeconds(0.6f);
        EXPECT_EQ(engine::Settings::GetString("scene4seedname"), c.storedSeed);
        EXPECT_EQ(App::Data()->SeedName, "Chili");
        EXPECT_NE(f.car->carstate, CarState::GrowSeed);
        EXPECT_EQ(f.seeder->sowingRuns(), c.sows ? 1 : 0);
        if (c.warning) {
            EXPECT_TRUE(world.SawWarning(c.warning));
        }
        // The hopper's grains take the colour of the field's seed either way.
        const std::string seed = c.storedSeed[0] ? c.storedSeed : "Corn";
        // Made only to read the colour of the seed's template, and destroyed at once so that it
        // does not linger in the scene. With nothing stored, field 4 falls back to its default,
        // Corn.
        auto* probe = engine::Templates::Instantiate("Seed/" + seed);
        const engine::Color want = probe->GetComponent<engine::SpriteRenderer>()->color();
        engine::DestroyImmediate(*probe);
        auto heaps = engine::GameObject::FindGameObjectsWithTag("SeedTexture");
        ASSERT_FALSE(heaps.empty());
        for (auto* h : heaps) {
            auto got = h->GetComponent<engine::SpriteRenderer>()->color();
            EXPECT_NEAR(got.r, want.r, 0.01f);
            EXPECT_NEAR(got.g, want.g, 0.01f);
            EXPECT_NEAR(got.b, want.b, 0.01f);
        }
    }
}

TEST(SeedChoice, AFieldWithPiecesMissingStillSowsWhatItCanAndEnds) {
    // beforeStart changes the scene before its parts have started, beforeTap once the tractor is
    // held at the plot. The two flags say where sown seeds should end up: under the holders, at
    // the scene root, or nowhere.
    struct Case {
        const char* what;
        std::function<void()> beforeStart;
        std::function<void(FieldFour&)> beforeTap;
        const char* warning;
        bool seedsInHolders;
        bool seedsAtRoot;
    };
    // Without holders the seeds are still made but have no parent, so they are found at the root.
    // Without a template none are made, and both flags are false.
    const Case cases[] = {
        // The buttons come in with the shade; without one, the scene would bring them in otherwise.
        {"no shade",
         [] {
             if (auto* g = engine::GameObject::Find("SpriteShade")) engine::DestroyImmediate(*g);
         },
         [](FieldFour&) {
             engine::Camera::main()->transform().Find("SeedChoice")->gameObject().SetActive(true);
         },
         "SpriteShade", true, false},
        {"no seed holders",
         {},
         [](FieldFour&) { engine::DestroyImmediate(*engine::GameObject::Find("LandSeedShow")); },
         "no seed holder",
         false,
         true},
        {"no seed template",
         {},
         [](FieldFour&) { engine::Camera::main()->GetComponent<SceneData>()->GrowSeed.clear(); },
         "no seed template",
         false,
         false},
        // Later plots start the seeder's own routine, so only the first plot stays bare.
        {"no seeder",
         {},
         [](FieldFour& f) { f.seeder->gameObject().SetTag("Untagged"); },
         "no seeder tagged",
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TestWorld world(fieldtest::WithContent());
        FieldFour f{world};
        ASSERT_TRUE(f.Load("YellowSeeder", c.beforeStart));
        if (c.beforeTap) c.beforeTap(f);
        world.StepSeconds(0.8f);
        Button("Sunflower")->OnClick();
        ASSERT_TRUE(StepUntil(world, 1, [&] { return f.car->carstate != CarState::GrowSeed; }));
        // Load's touch is still down here, so the drive begins by lifting it and pressing again.
        ASSERT_TRUE(f.DriveToTheEnd());
        // The field moves on to its next state even in the case where no seed was sown.
        EXPECT_EQ(engine::Settings::GetString("scene4LandState"), "Pesticide");
        EXPECT_TRUE(world.SawWarning(c.warning));
        // Counts the children of Land1SeedShow and Land2SeedShow. A holder that was destroyed is
        // not found and adds nothing, so the sum stays 0 in that case.
        int inHolders = 0;
        for (int i = 1; i <= 2; ++i)
            if (auto* h = engine::GameObject::Find("LandSeedShow/Land" + std::to_string(i) + "SeedShow"))
                inHolders += h->transform().childCount();
        int atRoot = 0;
        for (auto* g : Named("Sunflower"))
            atRoot += g->transform().parent() == nullptr;
        // Only whether there are any seeds is compared, as the exact number is not part of the
        // check; the count is printed on failure.
        EXPECT_EQ(inHolders > 0, c.seedsInHolders) << inHolders;
        EXPECT_EQ(atRoot > 0, c.seedsAtRoot) << atRoot;
    }
}

TEST(Seed, ComesToRestTwoSecondsAfterItIsMade) {
    engine::TestWorld world(fieldtest::WithContent());
    // There is no ground in this world, so the seed keeps falling and the change in drag can only
    // come from time, not from a landing. The two checks fall at 1.9 s and 2.1 s, either side of
    // the two-second mark.
    auto* seed = engine::Templates::Instantiate("Seed/Corn", engine::Vec3{0, 5, 0});
    ASSERT_NE(seed, nullptr);
    auto* body = seed->GetComponent<engine::Rigidbody2D>();
    world.StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(body->drag(), 0);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(body->drag(), 40);
}

TEST(Seed, ASeedAtRestOnTheGroundIsPinned) {
    engine::TestWorld world(fieldtest::WithContent());
    auto& ground = world.Create("Ground");
    // A flat line at height 0, so the seed's y position at the end is directly its height above
    // the ground.
    engine::BuildGroundFromPath(ground, {{-5, 0}, {5, 0}});
    auto* seed = engine::Templates::Instantiate("Seed/Wheat", engine::Vec3{0, 1, 0});
    auto* body = seed->GetComponent<engine::Rigidbody2D>();
    world.StepSeconds(2);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic) << "free while it falls and settles";
    // Brings the total to 3.5 s. The seed is still dynamic at 2 s, so pinning has to happen
    // between the two checks.
    world.StepSeconds(1.5f);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static);
    // The expected height is 0.072, and the tolerance accepts about 0.042 to 0.102. A seed that
    // sank through the line or was pinned in mid-air would fall outside that.
    EXPECT_NEAR(seed->transform().position().y, 0.08f * 0.9f, 0.03f) << "resting on the ground";
}
