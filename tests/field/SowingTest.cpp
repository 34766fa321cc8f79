#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FieldTestKit.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarGrowSeed.hpp"
#include "field/SceneData.hpp"
#include "field/SelectSeed.hpp"

using fieldtest::StepUntil;

namespace {

struct Drop {
    float x;                      // the seeder's x when it dropped
    std::vector<std::string> at;  // holders of the seeds dropped
};

// Field 4 is sown by default; a farm scene with the yellow tractor carrying `tool`.
struct Sowing {
    engine::TestWorld& w;
    CarController& car;
    CarGrowSeed* seeder;

    static Sowing Load(engine::TestWorld& w, const std::string& tool) {
        auto& car = fieldtest::LoadField(w, "car04", tool);
        auto* obj = engine::GameObject::Find("yellowcar(Clone)/ToolGm/" + tool);
        return {w, car, obj ? obj->GetComponent<CarGrowSeed>() : nullptr};
    }
    void Hold() { engine::Input::InjectTouch(0, fieldtest::ScreenRight(), engine::TouchPhase::Began); }
    void Lift() { engine::Input::InjectTouch(0, fieldtest::ScreenRight(), engine::TouchPhase::Ended); }
    SelectSeed* Button(const std::string& crop) {
        auto* b = engine::GameObject::Find("SeedChoice/" + crop);
        return b ? b->GetComponent<SelectSeed>() : nullptr;
    }
    // Taps a seed button where it stands on screen, once the row is in.
    bool Choose(const std::string& crop) {
        auto* b = engine::GameObject::Find("SeedChoice/" + crop);
        if (!StepUntil(w, 3, [&] { return (b = engine::GameObject::Find("SeedChoice/" + crop)) != nullptr; }))
            return false;
        w.StepSeconds(1);
        Lift();
        w.Step();
        fieldtest::Tap(w, 1, fieldtest::ScreenOf(*b));
        return true;
    }
};

std::vector<engine::GameObject*> SeedsUnder(const std::string& holder) {
    std::vector<engine::GameObject*> out;
    if (auto* h = engine::GameObject::Find(holder))
        for (auto* c : h->transform().children())
            out.push_back(&c->gameObject());
    return out;
}

int Order(engine::GameObject& g) {
    auto* sr = g.GetComponent<engine::SpriteRenderer>();
    return sr ? sr->sortingOrder : -1;
}

}  // namespace

TEST(Seeders, EachSowsThePlotsOfField4AfterTheChoice) {
    struct Case {
        const char* tool;
        float minGap;      // least distance between two drops
        bool offsetAdded;  // the seed's velocity is the tractor's plus the offset (else set outright)
        engine::Vec2 offset;
        int firstOrder;
    };
    const Case cases[] = {
        {"LightBlueSeeder", 1.5f, true, {1, -1}, 27}, {"PurpleSeeder", 0.6f, true, {2, -2}, 27},
        {"BlueSeeder", 0.3f, false, {}, 25},          {"GreenSeeder", 1.0f, true, {1, 2}, 27},
        {"YellowSeeder", 0.7f, true, {2, 1}, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        engine::TestWorld world(fieldtest::WithContent());
        auto s = Sowing::Load(world, c.tool);
        ASSERT_NE(s.seeder, nullptr);
        const float speed = s.car.MaxSpeed, force = s.car.MaxForce;
        s.Hold();
        ASSERT_TRUE(StepUntil(world, 10, [&] { return s.car.carstate == CarState::GrowSeed; }));
        // Held at the first plot with the shade coming in; nothing drops before the choice.
        world.StepSeconds(0.2f);
        const float heldAt = s.car.transform().position().x;
        world.StepSeconds(0.4f);
        auto* shade = engine::GameObject::Find("SpriteShade")->GetComponent<engine::SpriteRenderer>();
        EXPECT_NEAR(shade->color().a, 0.4f, 0.01f);
        EXPECT_FLOAT_EQ(s.car.MaxSpeed, 2);
        EXPECT_FLOAT_EQ(s.car.MaxForce, 15);
        EXPECT_EQ(s.seeder->seedsDropped(), 0);
        EXPECT_NEAR(s.car.transform().position().x, heldAt, 0.05f);

        ASSERT_TRUE(s.Choose("Carrot"));
        ASSERT_TRUE(StepUntil(world, 1, [&] { return s.car.carstate != CarState::GrowSeed; }));
        EXPECT_TRUE(s.seeder->IsRoutineRunning("SowSeeds"));
        EXPECT_EQ(engine::Settings::GetString("scene4seedname"), "Carrot");

        // Drive over plot 1, watching each drop as it happens; the seeds fall through the ground here so
        // that their flight shows the velocity they were given.
        engine::Physics2D::IgnoreLayerCollision(10, engine::LayerFromName("Ground"));
        s.Hold();
        std::vector<float> drops;
        std::vector<std::string> badVelocity;
        float last = s.seeder->lastDropX;
        std::size_t seen = 0;
        auto* stop = engine::GameObject::Find("PlotStopTrigger1");
        ASSERT_NE(stop, nullptr);
        ASSERT_TRUE(StepUntil(world, 20, [&] {
            if (s.seeder->lastDropX != last) {
                drops.push_back(s.seeder->lastDropX - last);
                last = s.seeder->lastDropX;
            }
            auto seeds = SeedsUnder("ToolGm/LandSeedShow/Land1SeedShow");
            for (; seen < seeds.size(); ++seen) {
                auto& seed = *seeds[seen];
                EXPECT_EQ(Order(seed), c.firstOrder);
                auto v = seed.GetComponent<engine::Rigidbody2D>()->velocity();
                const engine::Vec2 car = s.car.CarBody->velocity();
                // A physics step or two of gravity may have passed since the drop.
                if (c.offsetAdded) {
                    if (std::abs(v.x - (car.x + c.offset.x)) > 0.15f || v.y > car.y + c.offset.y + 0.1f ||
                        v.y < car.y + c.offset.y - 0.6f)
                        badVelocity.push_back(std::to_string(v.x) + "," + std::to_string(v.y));
                } else if (std::abs(v.x + 0.5f) > 0.05f && std::abs(v.x + 1) > 0.05f &&
                           std::abs(v.x) > 0.05f) {
                    badVelocity.push_back(std::to_string(v.x));
                }
            }
            return !stop->activeSelf();
        }));
        engine::Physics2D::IgnoreLayerCollision(10, engine::LayerFromName("Ground"), false);
        EXPECT_TRUE(badVelocity.empty()) << badVelocity.size() << " seeds, first " << badVelocity.front();
        ASSERT_GE(drops.size(), 5u);
        for (std::size_t i = 1; i < drops.size(); ++i)
            EXPECT_GE(drops[i], c.minGap - 0.001f) << "drop " << i;

        // The plot end: routine stopped, caps back, the seeds settled in their holder.
        EXPECT_FALSE(s.seeder->IsRoutineRunning("SowSeeds"));
        EXPECT_FLOAT_EQ(s.car.MaxSpeed, speed);
        EXPECT_FLOAT_EQ(s.car.MaxForce, force);
        world.StepSeconds(0.3f);
        auto seeds = SeedsUnder("ToolGm/LandSeedShow/Land1SeedShow");
        ASSERT_GE(seeds.size(), 5u);
        // The seeds of a drop whose wait the plot end cut short keep their first order.
        int settled = 0;
        for (auto* seed : seeds) {
            EXPECT_EQ(seed->name(), "Carrot");
            settled += Order(*seed) == 30;
        }
        EXPECT_GE(settled, static_cast<int>(seeds.size()) - 2);
        // The next plot starts sowing at once, into the next holder.
        ASSERT_TRUE(StepUntil(world, 5, [&] { return s.seeder->IsRoutineRunning("SowSeeds"); }));
        EXPECT_EQ(s.car.carstate == CarState::GrowSeed, false);
        ASSERT_TRUE(
            StepUntil(world, 5, [&] { return !SeedsUnder("ToolGm/LandSeedShow/Land2SeedShow").empty(); }));
    }
}
