#include <gtest/gtest.h>

#include "app/MgrData.hpp"
#include "app/MgrScene.hpp"
#include "app/MgrTool.hpp"
#include "engine/io/Files.hpp"
#include "screens/MgSelect.hpp"
#include "screens/RandomWheater.hpp"
#include "screens/ScreenProbes.hpp"
#include "screens/SeleceLandState.hpp"

using namespace screens_test;

namespace {

struct SelectWorld : engine::TestWorld {
    std::vector<RandomWheater*> cards;

    // Stores the land states (and seeds) first, then opens the selection screen.
    using Stored = std::vector<std::pair<std::string, std::string>>;
    explicit SelectWorld(const Stored& settings = {}) : engine::TestWorld(GameContent()) {
        UseTestModel();
        for (auto& [key, value] : settings)
            engine::Settings::SetString(key, value);
        engine::SceneManager::LoadScene("selectscene");
        cards = engine::GameObject::FindObjectsOfType<RandomWheater>();
    }
    RandomWheater& Card(const std::string& name) {
        for (RandomWheater* c : cards)
            if (c->gameObject().name() == name) return *c;
        ADD_FAILURE() << "no card " << name;
        return *cards.front();
    }
    SeleceLandState& Land(const std::string& name) { return *Card(name).GetComponent<SeleceLandState>(); }
};

std::vector<std::string> ActiveNames(const std::vector<engine::Ref<engine::GameObject>>& objs) {
    std::vector<std::string> out;
    for (auto& o : objs)
        if (o->activeSelf()) out.push_back(o->name());
    return out;
}

}  // namespace

TEST(SelectScene, FourCardsNamedAfterTheFarmScenes) {
    SelectWorld w;
    w.Step();
    EXPECT_EQ(App::Scene(), engine::GameObject::FindObjectOfType<MgSelect>());
    engine::GameObject* music = engine::GameObject::Find("Audio Root/Audio:loop_3_4_8bitpogo");
    ASSERT_NE(music, nullptr);
    auto* source = music->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume(), 0.75f);
    ASSERT_EQ(w.cards.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        SeleceLandState& land = w.Land("car0" + std::to_string(i));
        EXPECT_EQ(land.LineNumber, i);
        EXPECT_TRUE(land.sceneData) << "the land record of the main camera";
    }
}

TEST(SelectScene, EachCardShowsTheWeatherItDrew) {
    std::set<Weather> seen;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SelectWorld w;
        engine::Random::Seed(seed);
        w.Step();
        for (RandomWheater* card : w.cards) {
            EXPECT_EQ(card->SunGm->activeSelf(), card->wheater == Weather::Sun);
            EXPECT_EQ(card->WindGm->activeSelf(), card->wheater == Weather::Wind);
            EXPECT_EQ(card->RainGm->activeSelf(), card->wheater == Weather::Rain);
            seen.insert(card->wheater);
        }
    }
    EXPECT_EQ(seen.size(), 3u) << "twenty draws of three equal chances show every weather";
}

// The stored state of field 1 decides the card's picture and where its tap leads.
TEST(SelectScene, TapLeadsByTheStoredLandState) {
    struct Case {
        const char* word;
        LandState state;
        const char* picture;
        const char* next;
        LoadMode mode;  // the factory fades itself in once its tractor stands; the plane screen does not
    };
    constexpr LoadMode kFadeIn = LoadMode::LoadingCacheStreamFadeAsync;
    constexpr LoadMode kNoFadeIn = LoadMode::LoadingCacheStreamFadeInAsync;
    const Case cases[] = {{"Waste", LandState::Waste, "Waste", "carassembly", kNoFadeIn},
                          {"Already", LandState::Already, "Already", "carassembly", kNoFadeIn},
                          {"Pesticide", LandState::Pesticide, "Pesticide", "planeselect", kFadeIn},
                          {"harvest", LandState::harvest, "harvest", "carassembly", kNoFadeIn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SelectWorld w(SelectWorld::Stored{{"scene1LandState", c.word}});
        Player play(w);
        play.For(0.1f);
        SeleceLandState& land = w.Land("car01");
        EXPECT_EQ(land.landstate, c.state);
        for (auto* pic : {land.Waste.get(), land.Already.get(), land.Pesticide.get(), land.harvest.get()})
            EXPECT_EQ(pic->activeSelf(), pic->name() == c.picture) << pic->name();

        RandomWheater& card = w.Card("car01");
        Tap(w, card.gameObject());
        EXPECT_EQ(App::Data()->SceneName, "car01");
        EXPECT_EQ(App::Data()->landState, c.state);
        EXPECT_EQ(App::Data()->wheater, card.wheater);
        EXPECT_EQ(App::Tool()->_LastShakeObject.get(), &card.gameObject()) << "the card bounces";
        play.sounds.Poll(0);
        EXPECT_EQ(play.sounds.Count("click_touch_cartoon"), 1) << "the click sounds with the tap";
        play.For(0.9f);
        EXPECT_TRUE(play.loads.entries.empty()) << "the load waits a second";
        play.For(0.2f);
        EXPECT_EQ(play.sounds.Count("click_touch_cartoon"), 1);
        play.loads.ExpectOnly(c.next, 0.5f, c.mode);
    }
}

TEST(SelectScene, TwoTapsInOneFrameTakeOnlyOneCard) {
    SelectWorld w;
    Player play(w);
    play.For(0.1f);
    const engine::Vec2 a = ScreenPointOf(w.Card("car02").gameObject());
    const engine::Vec2 b = ScreenPointOf(w.Card("car03").gameObject());
    engine::Input::InjectTouch(0, a, engine::TouchPhase::Began);
    engine::Input::InjectTouch(1, b, engine::TouchPhase::Began);
    w.Step();
    engine::Input::InjectTouch(0, a, engine::TouchPhase::Ended);
    engine::Input::InjectTouch(1, b, engine::TouchPhase::Ended);
    w.Step();
    const std::string chosen = App::Data()->SceneName;
    EXPECT_TRUE(chosen == "car02" || chosen == "car03") << chosen;
    // A later tap on another card is ignored too.
    Tap(w, w.Card("car04").gameObject());
    EXPECT_EQ(App::Data()->SceneName, chosen);
    play.For(1.5f);
    EXPECT_EQ(play.sounds.Count("click_touch_cartoon"), 1);
    EXPECT_EQ(play.loads.entries.size(), 1u);
}

TEST(SelectScene, HarvestShowsOnlyTheSownCrop) {
    SelectWorld w({{"scene1LandState", "harvest"}, {"Scene1SeedName", "Carrot"}});
    SeleceLandState& land = w.Land("car01");
    // Crops left active in the scene are put away in the harvest state.
    land.harvestPlant[0]->SetActive(true);
    w.Step();
    EXPECT_EQ(ActiveNames(land.harvestPlant), (std::vector<std::string>{"Carrot"}));
    EXPECT_TRUE(ActiveNames(land.PesticidePlant).empty());
}

TEST(SelectScene, SprayingKeepsActiveCropsBesideTheSownOne) {
    SelectWorld w({{"scene2LandState", "Pesticide"}, {"scene2seedname", "Chili"}});
    SeleceLandState& land = w.Land("car02");
    land.PesticidePlant[0]->SetActive(true);  // "Corn", set so in the scene
    w.Step();
    EXPECT_EQ(ActiveNames(land.PesticidePlant), (std::vector<std::string>{"Corn", "Chili"}));
}

TEST(SelectScene, UnknownWordsAndFieldsKeepTheEditorState) {
    struct Case {
        const char* what;
        int line;
        const char* stored;
    };
    // A field number outside 1 to 4 reads no word: the card keeps its editor pictures and default.
    for (const Case& c : {Case{"field 7", 7, "harvest"}, Case{"field 0", 0, "Already"}}) {
        SCOPED_TRACE(c.what);
        SelectWorld w(SelectWorld::Stored{{"scene1LandState", c.stored}});
        SeleceLandState& land = w.Land("car01");
        land.LineNumber = c.line;
        land.Already->SetActive(true);  // an editor state of its own
        w.Step();
        EXPECT_EQ(land.landstate, LandState::Waste);
        EXPECT_TRUE(land.Waste->activeSelf());
        EXPECT_TRUE(land.Already->activeSelf());
        EXPECT_FALSE(land.harvest->activeSelf());
        Tap(w, land.gameObject());
        EXPECT_EQ(App::Data()->landState, LandState::Waste) << "the tap passes the default on";
    }
}

TEST(SeleceLandState, ReadsTheFileRecordCreatingItWhenMissing) {
    SelectWorld w;
    SeleceLandState& land = w.Land("car03");
    w.Step();
    const std::filesystem::path file =
        std::filesystem::path(SeleceLandState::GetDataFolder()) / "LandState.txt";
    ASSERT_FALSE(engine::Files::Exists(file));
    EXPECT_EQ(land.ReadLandStateFile(), "Waste");
    EXPECT_EQ(engine::Files::ReadLines(file), (std::vector<std::string>(4, "Waste")));

    engine::Files::WriteAtomic(file, "Waste\nAlready\nharvest\nPesticide");
    land.ShowLandStateFromFile();
    EXPECT_EQ(land.landstate, LandState::harvest);
    EXPECT_TRUE(land.harvest->activeSelf());
    EXPECT_FALSE(land.Waste->activeSelf());
    land.LineNumber = 0;
    EXPECT_EQ(land.ReadLandStateFile(), "Waste");
    land.LineNumber = 9;
    EXPECT_EQ(land.ReadLandStateFile(), "") << "a line past the file is no word";
}

TEST(SelectScene, TheLeaveDialogKeepsTapsOffTheCards) {
    SelectWorld w;
    Player play(w);
    play.For(0.1f);
    BackKey(w);
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    Tap(w, w.Card("car01").gameObject());
    EXPECT_FALSE(RandomWheater::IsClicked) << "a card taken under the dialog would wait forever";
    BackKey(w);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Tap(w, w.Card("car01").gameObject());
    EXPECT_TRUE(RandomWheater::IsClicked);
    EXPECT_EQ(App::Data()->SceneName, "car01");
}
