#include <gtest/gtest.h>

#include "RoadKit.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/UI.hpp"
#include "screens/ConfirmView.hpp"
#include "screens/RandomWheater.hpp"
#include "screens/ScreenProbes.hpp"

using namespace screens_test;

namespace {

struct Arrival {
    double t;
    std::string scene;
};

// The game from its first scene, fed a recorded input file against the real clock of the run.
struct Road {
    engine::TestWorld world{GameContent()};
    std::optional<engine::InputReplay> replay;
    std::vector<Arrival> arrivals;
    std::unique_ptr<LoadLog> loads;
    std::map<std::string, Weather> drawn;  // the weather each card drew
    double dialogOpenedAt = -1, dialogClosedAt = -1;
    float scaleWhileOpen = 1;  // the lowest time scale seen while the dialog stood

    explicit Road(const std::string& recording) {
        UseTestModel();
        // The factory and farm scenes belong to the field work; stand-ins keep the road open.
        for (const char* s : {"carassembly", "car01", "car02", "car03", "car04"})
            if (!engine::SceneManager::HasScene(s))
                engine::SceneManager::RegisterScene(s, [](engine::Scene&) {});
        std::string error;
        replay = engine::InputReplay::Load(
            std::filesystem::path(FARM_SOURCE_DIR) / "tests/road/data" / recording, &error);
        EXPECT_TRUE(replay) << error;
        loads = std::make_unique<LoadLog>();
        engine::SceneManager::sceneLoaded().Add([this](engine::Scene& s, engine::LoadSceneKind) {
            arrivals.push_back({engine::Time::unscaledTime(), s.name()});
        });
        engine::SceneManager::LoadScene(kFirstScene);
    }
    void RunUntil(double t) {
        while (engine::Time::unscaledTime() < t) {
            if (replay) replay->Advance(engine::Time::unscaledTime());
            world.Step();
            for (RandomWheater* card : engine::GameObject::FindObjectsOfType<RandomWheater>())
                drawn[card->gameObject().name()] = card->wheater;
            const bool open = engine::GameObject::FindObjectOfType<ConfirmView>() != nullptr;
            if (open && dialogOpenedAt < 0) dialogOpenedAt = engine::Time::unscaledTime();
            if (open) scaleWhileOpen = std::min(scaleWhileOpen, engine::Time::timeScale());
            if (!open && dialogOpenedAt >= 0 && dialogClosedAt < 0)
                dialogClosedAt = engine::Time::unscaledTime();
        }
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (auto& a : arrivals)
            out.push_back(a.scene);
        return out;
    }
    double ArrivalOf(const std::string& scene) const {
        for (auto& a : arrivals)
            if (a.scene == scene) return a.t;
        return -1;
    }
    double RequestOf(const std::string& scene) const {
        for (auto& e : loads->entries)
            if (e.what == scene) return e.real;
        return -1;
    }
};

constexpr double kFrame = 1.0 / 60;

}  // namespace

TEST(ScreensRoad, FromTheSplashThroughTheTitleToTheFactory) {
    Road road("screens_road.input");
    road.RunUntil(28);

    EXPECT_EQ(road.Scenes(), (std::vector<std::string>{"splash", "logo", "title", "Loading", "selectscene",
                                                       "Loading", "carassembly"}));
    // The splash asks for "logo" after its 4.6 s routine and it opens 0.1 s later.
    EXPECT_NEAR(road.RequestOf("logo"), 4.6, 2 * kFrame);
    EXPECT_NEAR(road.ArrivalOf("logo") - road.RequestOf("logo"), 0.1, 2 * kFrame);
    // The logo asks for "title" 7.3 s after it opens (a slide of 1 s).
    EXPECT_NEAR(road.RequestOf("title") - road.ArrivalOf("logo"), 7.3, 2 * kFrame);
    EXPECT_LT(road.ArrivalOf("title"), 16) << "the title stands before the recorded tap";
    // The start button asks for the selection at once; the card a second after its tap.
    EXPECT_NEAR(road.RequestOf("selectscene"), 16.1, 2 * kFrame);
    EXPECT_LT(road.ArrivalOf("selectscene"), 21);
    EXPECT_NEAR(road.RequestOf("carassembly"), 23.1 + 1, 2 * kFrame);

    // The back key opened the leave dialog, which paused the game, and the second press closed it.
    EXPECT_NEAR(road.dialogOpenedAt, 21, 3 * kFrame);
    EXPECT_EQ(road.scaleWhileOpen, 0.f);
    EXPECT_NEAR(road.dialogClosedAt, 22, 3 * kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    MgrData* data = App::Data();
    EXPECT_EQ(data->SceneName, "car04");
    EXPECT_EQ(data->landState, LandState::Already) << "field 4 starts ploughed";
    ASSERT_TRUE(road.drawn.count("car04"));
    EXPECT_EQ(data->wheater, road.drawn["car04"]);
    roadkit::ExpectNothingMissing(road.world);
}

TEST(ScreensRoad, AFieldToSprayGoesByThePlaneChoice) {
    Road road("screens_plane_road.input");
    // Up to the request for the field; the farm scene itself is the field work's.
    road.RunUntil(26.5);

    EXPECT_EQ(road.Scenes(), (std::vector<std::string>{"splash", "logo", "title", "Loading", "selectscene",
                                                       "Loading", "planeselect"}));
    EXPECT_NEAR(road.RequestOf("planeselect"), 21.1 + 1, 2 * kFrame);
    EXPECT_NEAR(road.RequestOf("car02"), 26.1, 2 * kFrame);
    MgrData* data = App::Data();
    EXPECT_EQ(data->SceneName, "car02");
    EXPECT_EQ(data->landState, LandState::Pesticide);
    EXPECT_EQ(data->PlaneName, "redplane");
    roadkit::ExpectNothingMissing(road.world);
}
