#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RoadKit.hpp"
#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/Core.hpp"
#include "engine/UI.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "field/CamereaTest.hpp"
#include "field/ExPlane.hpp"
#include "screens/SeleceLandState.hpp"
#include "support/TestWorld.hpp"

namespace {

// Counts how often a sound source starts and stops, frame by frame.
struct Edges {
    engine::Ref<engine::AudioSource> source;
    bool was = false;
    int starts = 0, stops = 0;
    void Watch() {
        const bool now = source && source->isPlaying();
        if (now && !was) ++starts;
        if (!now && was) ++stops;
        was = now;
    }
};

}  // namespace

// Field 2 is to be sprayed on a fresh data folder: its card leads to the plane choice, the blue plane
// is taken, a finger held ahead of the plane flies it, it lands by itself on its strip, and the
// selection screen comes back with field 2 ready to harvest.
TEST(PlaneRoad, FieldTwoIsSprayedWithTheBluePlane) {
    roadkit::Road r("plane_road.input");
    ASSERT_TRUE(r.replay);
    auto& world = r.world;
    auto& scenes = r.scenes;
    engine::SceneManager::LoadScene("selectscene");
    const double t0 = engine::Time::unscaledTime();

    engine::Ref<ExPlane> plane;
    std::string spawned;
    bool tookOff = false, sprayed = false, landed = false, stood = false;
    float highest = 0;
    Edges low, high;
    while (engine::Time::unscaledTime() - t0 < 60) {
        r.Step(engine::Time::unscaledTime() - t0);
        if (!plane)
            if (auto* p = dynamic_cast<ExPlane*>(ExPlaneParent::_instance.get())) {
                plane = p;
                spawned = p->gameObject().name();
            }
        if (auto* cam = CamereaTest::_instance.get()) {
            if (!low.source) low.source = cam->lowSpeedSource;
            if (!high.source) high.source = cam->highSpeedSource;
        }
        if (plane) {
            // Only while the field stands: its sounds end with it.
            low.Watch();
            high.Watch();
            tookOff = tookOff || plane->tookOff;
            sprayed = sprayed || (plane->PSt && plane->PSt->isPlaying());
            landed = landed || plane->planeState == PlaneState::Landing;
            stood = stood || plane->planeState == PlaneState::Stop;
            highest = std::max(highest, plane->transform().position().y);
        }
        if (scenes.size() >= 2 && scenes.back() == "selectscene" && !plane && stood) break;
    }
    EXPECT_EQ(r.Arrivals(), (std::vector<std::string>{"selectscene", "planeselect", "car02", "selectscene"}));
    EXPECT_EQ(App::Data()->PlaneName, "blueplane");
    EXPECT_EQ(spawned, "blueplane(Clone)");
    EXPECT_TRUE(tookOff);
    EXPECT_TRUE(sprayed);
    EXPECT_GT(highest, 5.f) << "the plane flew";
    EXPECT_TRUE(landed);
    EXPECT_TRUE(stood);
    // The low-speed engine loop starts once on the runway and stops once at the strip; nothing starts
    // the high-speed one.
    EXPECT_EQ(low.starts, 1);
    EXPECT_EQ(low.stops, 1);
    EXPECT_EQ(high.starts, 0);

    world.StepSeconds(1.5f);
    auto text = engine::Files::ReadAll(world.dataDir() / "settings.json");
    ASSERT_TRUE(text);
    auto stored = nlohmann::json::parse(*text);
    EXPECT_EQ(stored.value("scene2LandState", ""), "harvest");
    SeleceLandState* card = nullptr;
    for (auto* c : engine::GameObject::FindObjectsOfType<SeleceLandState>())
        if (c->LineNumber == 2) card = c;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->landstate, LandState::harvest);
    ASSERT_TRUE(card->harvest);
    EXPECT_TRUE(card->harvest->activeSelf());
    EXPECT_FALSE(card->Pesticide->activeSelf());

    roadkit::ExpectNothingMissing(world, {"Cannot copy"});
}
