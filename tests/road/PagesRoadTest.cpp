#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RoadKit.hpp"
#include "content/Register.hpp"
#include "engine/Anim.hpp"
#include "engine/Web.hpp"
#include "screens/NumLockView.hpp"
#include "screens/PrivacyPolicy.hpp"
#include "screens/QuitApp.hpp"
#include "screens/ScreenProbes.hpp"

using namespace screens_test;

namespace {

// Screen points of the game's own layout (1280 x 720, origin bottom-left), as a finger would find them.
constexpr engine::Vec2 kStart{640, 330};
constexpr engine::Vec2 kRate{1005, 671}, kPrivacy{1105, 671}, kContact{1205, 671};
constexpr engine::Vec2 kPageLink{640, 160};
constexpr engine::Vec2 kShade{40, 40};
constexpr engine::Vec2 kAnswers[3] = {{420, 240}, {640, 240}, {860, 240}};
constexpr engine::Vec2 kGateClose{990, 570};
constexpr engine::Vec2 kCard4{1105, 330};

struct Road {
    engine::TestWorld world{GameContent()};
    std::vector<std::string> arrivals;
    std::unique_ptr<LoadLog> loads;

    Road() {
        UseTestModel();
        loads = std::make_unique<LoadLog>();
        engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneKind) { arrivals.push_back(s.name()); });
        engine::SceneManager::LoadScene(kFirstScene);
    }
    void RunUntil(double t) {
        while (engine::Time::unscaledTime() < t)
            world.Step();
    }
    void For(double seconds) { RunUntil(engine::Time::unscaledTime() + seconds); }
    void Down(engine::Vec2 at) {
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
        world.Step();
    }
    void Up(engine::Vec2 at) {
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
        world.Step();
    }
    void Tap(engine::Vec2 at) {
        Down(at);
        For(0.1);
        Up(at);
    }
    void Back() { screens_test::BackKey(world); }
};

NumLockView* OpenGate() {
    for (NumLockView* v : engine::GameObject::FindObjectsOfType<NumLockView>())
        if (!v->gameObject().destroyPending()) return v;
    return nullptr;
}

PrivacyPolicy* OpenPage() {
    for (PrivacyPolicy* p : engine::GameObject::FindObjectsOfType<PrivacyPolicy>())
        if (!p->gameObject().destroyPending()) return p;
    return nullptr;
}

}  // namespace

// From the splash to the selection screen, through the privacy page and its gate, the contact page
// and the rate button, and on to the factory by a field card: the pages lead on by a tap or the back
// key, a link leaves the game only past the gate, and exactly once.
TEST(PagesRoad, PrivacyGateContactAndRateThenAFieldCard) {
    Road road;
    const auto& links = engine::UrlOpener::recorded();
    const nlohmann::json table =
        nlohmann::json::parse(engine::Resources::ReadBytes("Jsons/Links.json").value());

    road.RunUntil(16);
    road.Tap(kStart);
    road.RunUntil(22);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "selectscene");

    // The privacy page (the test model speaks Chinese) and its link, behind the gate.
    road.Tap(kPrivacy);
    road.For(0.2);
    PrivacyPolicy* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gameObject().name(), "privacy_chinese(Clone)");
    road.Tap(kPageLink);
    road.For(0.2);
    NumLockView* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(links.empty());

    // A wrong answer shakes the gate and opens nothing.
    const engine::Vec2 wrong = kAnswers[(gate->RightIndex + 1) % 3];
    road.Down(wrong);
    EXPECT_EQ(gate->GateAnimator->GetCurrentAnimatorStateInfo().name, "Shake");
    road.For(0.1);
    road.Up(wrong);
    road.For(1);
    EXPECT_TRUE(links.empty());
    ASSERT_EQ(OpenGate(), gate);

    // The back key closes the gate and leaves the page.
    road.Back();
    EXPECT_EQ(OpenGate(), nullptr);
    ASSERT_EQ(OpenPage(), page);

    // The link again, with the right answer: one link, 0.5 s after the release.
    road.Tap(kPageLink);
    road.For(0.2);
    gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    const engine::Vec2 right = kAnswers[gate->RightIndex];
    road.Down(right);
    road.For(0.1);
    road.Up(right);
    road.For(0.4);
    EXPECT_TRUE(links.empty()) << "not before 0.5 s";
    road.For(0.2);
    EXPECT_EQ(links, std::vector<std::string>{table["privacy"]["chinese"]});
    EXPECT_EQ(OpenGate(), nullptr);
    road.Back();
    EXPECT_EQ(OpenPage(), nullptr) << "the back key closes the page";

    // The contact page, closed by a tap on the shade around it.
    road.For(0.6);
    road.Tap(kContact);
    road.For(0.2);
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gameObject().name(), "contactus_cn(Clone)");
    road.Tap(kShade);
    road.For(0.1);
    EXPECT_EQ(OpenPage(), nullptr);

    // The rate button twice: one gate, closed by its own button; nothing leaves.
    road.Tap(kRate);
    road.Tap(kRate);
    road.For(0.2);
    int gates = 0;
    for (NumLockView* v : engine::GameObject::FindObjectsOfType<NumLockView>())
        gates += !v->gameObject().destroyPending();
    EXPECT_EQ(gates, 1);
    road.Down(kGateClose);
    road.Up(kGateClose);
    road.For(1);
    EXPECT_EQ(OpenGate(), nullptr);
    EXPECT_EQ(links.size(), 1u);

    // The selection screen still leads on: field 4's card to the factory.
    road.Tap(kCard4);
    road.For(4);
    std::vector<std::string> road_;
    for (auto& s : road.arrivals)
        if (s != "Loading") road_.push_back(s);
    EXPECT_EQ(road_, (std::vector<std::string>{"splash", "logo", "title", "selectscene", "carassembly"}));
    EXPECT_TRUE(road.world.errors().empty());
    roadkit::ExpectNothingMissing(road.world, {"No page", "link"});
}
