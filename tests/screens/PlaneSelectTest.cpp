#include <gtest/gtest.h>

#include "app/MgrData.hpp"
#include "app/MgrScene.hpp"
#include "engine/Anim.hpp"
#include "screens/PlaneBeSelected.hpp"
#include "screens/PlaneIsfreeChoose.hpp"
#include "screens/ScreenProbes.hpp"

using namespace screens_test;

namespace {

struct PlaneWorld : engine::TestWorld {
    PlaneWorld() : engine::TestWorld(GameContent()) {
        UseTestModel();
        engine::SceneManager::LoadScene("planeselect");
    }
    engine::GameObject& Card(const char* plane) {
        engine::GameObject* card = engine::GameObject::Find("UI Root/Planes/" + std::string(plane));
        EXPECT_NE(card, nullptr) << plane;
        return *card;
    }
};

}  // namespace

TEST(PlaneSelect, SettlesBeforeTakingATap) {
    PlaneWorld w;
    Player play(w);
    play.For(0.1f);
    EXPECT_EQ(play.sounds.Count("loop11_8bit-pogo"), 1);
    EXPECT_EQ(App::Scene(), engine::GameObject::FindObjectOfType<PlaneIsfreeChoose>());
    Tap(w, w.Card("redplane"));
    EXPECT_EQ(App::Data()->PlaneName, "yellowplane") << "a tap within 0.3 s does nothing";
    play.For(0.2f);
    EXPECT_TRUE(play.loads.entries.empty());
    EXPECT_EQ(play.sounds.Count("select-button"), 0);
}

TEST(PlaneSelect, TheFirstPlaneChosenLeadsToTheChosenField) {
    PlaneWorld w;
    App::Data()->SceneName = "car03";
    Player play(w);
    play.For(0.4f);
    engine::GameObject& red = w.Card("redplane");
    Tap(w, red);
    EXPECT_EQ(App::Data()->PlaneName, "redplane");
    EXPECT_TRUE(red.GetComponent<engine::TweenScale>()->enabled()) << "the card grows";
    Tap(w, w.Card("blueplane"));
    play.For(0.2f);
    EXPECT_EQ(App::Data()->PlaneName, "redplane") << "after one card, taps on any card do nothing";
    EXPECT_EQ(play.sounds.Count("select-button"), 1);
    // The farm fades itself in once the plane stands.
    play.loads.ExpectOnly("car03", 0.8f, LoadMode::LoadingCacheStreamFadeInAsync);
}

TEST(PlaneSelect, OpenedDirectlyItLoadsTheDefaultField) {
    PlaneWorld w;
    Player play(w);
    play.For(0.4f);
    Tap(w, w.Card("yellowplane"));
    play.loads.ExpectOnly("car01", 0.8f, LoadMode::LoadingCacheStreamFadeInAsync);
}

TEST(PlaneBeSelected, ResetPutsTheGrowBackToItsStart) {
    PlaneWorld w;
    w.StepSeconds(0.4f);
    engine::GameObject& card = w.Card("blueplane");
    Tap(w, card);
    w.StepSeconds(0.3f);
    EXPECT_NEAR(card.transform().localScale().x, 1.15f, 1e-3f);
    card.GetComponent<PlaneBeSelected>()->ResetScaleTween();
    w.Step();
    EXPECT_NEAR(card.transform().localScale().x, 1.f, 1e-3f);
}
