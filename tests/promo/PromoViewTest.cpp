/*
 * Runs the promotion screens against a loopback picture server: the poster and tile view, the
 * carousel, the slide-in button, the three-icon panel and the store links. PromoWorld owns the
 * server, the stepped game world and the list of opened links. A test first fills AdView::Message
 * or a configuration answer, then opens a view or places the promotion, steps game time and
 * inspects the components. The carousel tests need no server and run on a bare TestWorld.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "app/MgrData.hpp"
#include "app/MgrPrefab.hpp"
#include "content/promo/PromoContent.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Anim.hpp"
#include "engine/UI.hpp"
#include "engine/io/Files.hpp"
#include "engine/platform/Network.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "promo/AdButton.hpp"
#include "promo/AdItem.hpp"
#include "promo/AdView.hpp"
#include "promo/AiAdPanel.hpp"
#include "promo/PosterMove.hpp"
#include "promo/PromoShared.hpp"
#include "screens/NumLockView.hpp"
#include "support/AppTestSupport.hpp"
#include "support/HttpServer.hpp"
#include "support/TestWorld.hpp"

using engine::GameObject;
using engine::HttpServer;
using engine::TestWorld;
using engine::Vec3;
using namespace std::chrono_literals;

namespace {

std::string Fixture(const char* name) {
    return *engine::Files::ReadAll(std::string(FARM_SOURCE_DIR) + "/tests/promo/data/" + name);
}

// Names and links end in the id, so a request or an opened link can be traced to its app. By
// default id 11 gets the icon p11; passing "missing" gives missing11, which the server below
// answers with 404.
AdItemMessage App_(int id, const std::string& pictures = "p") {
    AdItemMessage m;
    m.AppID = id;
    m.RandomAd = m.RandomAdPoster = true;
    m.IconAdTexName = pictures + std::to_string(id);
    m.BigAdTexName = "poster" + std::to_string(id);
    m.TitleButtonTexNameEn = "btn_en" + std::to_string(id);
    m.TitleButtonTexNameCn = "btn_cn" + std::to_string(id);
    m.IconEnglishName = "App " + std::to_string(id);
    m.IconChineseName = "应用" + std::to_string(id);
    m.GoogleAdd = "https://store.example.com/app/" + std::to_string(id);
    m.AmazonAdd = "https://shop.example.com/app/" + std::to_string(id);
    m.HuaWeiAdd = "https://gallery.example.org/app/" + std::to_string(id);
    m.AppleAdd = "https://apps.example.com/app/" + std::to_string(id);
    return m;
}

struct Options {
    ExportType edition = ExportType::GoogleFree;
    bool kidLock = false;
    bool online = true;
};

// A game root with app id 5, the promotion and gate templates, a gesture recogniser, a picture server
// on loopback, and every opened link recorded.
struct PromoWorld {
    HttpServer http;
    std::unique_ptr<TestWorld> world;
    std::vector<std::string> opened;
    // Held by the request handler while it answers, since httplib serves from a pool of threads.
    // Tests fill config and topConfig before placing the promotion that asks for them.
    std::mutex mutex;
    std::string config;  // "AdConfig.json" and "AdTopConfig.json" answers
    std::string topConfig;

    explicit PromoWorld(Options o = {}) {
        http.server().Get(R"(/(ad2|adtop)/(.*))",
                          [this](const httplib::Request& req, httplib::Response& res) {
                              std::lock_guard lock(mutex);
                              const std::string& path = req.path;
                              if (path.ends_with("AdConfig.json"))
                                  return res.set_content(config, "application/json");
                              if (path.ends_with("AdTopConfig.json"))
                                  return res.set_content(topConfig, "application/json");
                              // Has to stand before the .png and .jpg branches; after them
                              // missing11.png would be answered with a picture and the retry test
                              // would have nothing to count.
                              if (path.find("missing") != std::string::npos) {
                                  res.status = 404;
                                  return;
                              }
                              if (path.ends_with(".png"))
                                  return res.set_content(Fixture("icon.png"), "image/png");
                              if (path.ends_with(".jpg"))
                                  return res.set_content(Fixture("poster.jpg"), "image/jpeg");
                              res.status = 404;
                          });
        http.Start();
        TestWorld::Options wo;
        wo.online = o.online;
        world = std::make_unique<TestWorld>(wo);
        TestAppOptions app;
        app.extra = [o](GameObject& root) {
            App& a = *root.GetComponent<App>();
            a._AppID = 5;
            a._ExportType = o.edition;
            a._UseKidLock = o.kidLock;
        };
        RegisterTestApp(app);
        RegisterPromoContent();
        engine::Templates::Register("Lock/NumLockView", BuildNumLockView);
        App::Language()->type = LanguageSource::Player;
        App::Language()->SetLanguage(LanguageType::English);
        MgrData::SetAdHostOverride(http.Url());
        // Statics outlive a world, and the destructor leaves the random lists alone, so without
        // this a test would begin with those of the one before.
        AdView::Message.reset();
        AdView::RandomList.clear();
        AdView::RandomPosterList.clear();
        AdView::AdUrlRoot = http.Url("/ad2/");
        AiAdPanel::AdUrl = http.Url("/adtop/");
        // Records the link instead of opening it. The lambda captures this, which is why the
        // destructor has to take the handler away again.
        engine::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        world->Create("Fingers").AddComponent<engine::GestureRecognizer>();
        world->Step();
    }
    ~PromoWorld() {
        engine::UrlOpener::SetHandler(nullptr);
        MgrData::SetAdHostOverride("");
        AdView::Message.reset();
    }
    // Steps frames (with a short real pause, as a running game would) for this much game time.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: at a frame of 0.02 s, Play(0.1f) makes 5
        // steps even if the division comes out just under 5.
        const int frames = static_cast<int>(seconds / world->frame() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world->Step();
            // The server answers on threads of its own in real time, so the pause lets answers
            // arrive between frames.
            std::this_thread::sleep_for(200us);
        }
    }
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more at the end for the result. The limit counts game time, and done() must bear being
    // called repeatedly.
    template <class Pred>
    bool PlayUntil(Pred done, float most = 5) {
        for (float t = 0; t < most && !done(); t += world->frame()) {
            world->Step();
            std::this_thread::sleep_for(500us);
        }
        return done();
    }
    AdView& OpenView() {
        GameObject* view = engine::Templates::Instantiate("Ad/AdView", engine::UIRoot::Get().transform());
        EXPECT_TRUE(view);
        return *view->GetComponent<AdView>();
    }
    bool GesturesOn() { return GameObject::FindObjectOfType<engine::GestureRecognizer>()->enabled(); }
};

// Looks at direct children alone and keeps their order, on which the tests rely when they index
// the result.
template <class T>
std::vector<T*> ChildrenWith(GameObject& parent) {
    std::vector<T*> out;
    for (engine::Transform* c : parent.transform().children())
        if (auto* t = c->gameObject().GetComponent<T>()) out.push_back(t);
    return out;
}

// The game's own id 5 heads the poster list, so five of six entries remain and take the slots
// outward from the middle. GoogleList has 15 entries; 5 is the game and 99 has no record, which
// leaves 13 tiles. App 24 has a record but stands in no list, so it gets no tile.
TEST(PromoView, PostersAndTilesStandWhereTheLayoutSaysAndNeverShowTheGameItself) {
    PromoWorld w;
    AdMessage m;
    m.PosterNum = 6;
    m.PosterList = {5, 11, 12, 13, 14, 15};
    for (int id = 11; id <= 24; ++id)
        m.ADItemMessages.push_back(App_(id));
    m.ADItemMessages.push_back(App_(5));
    m.GoogleList = {11, 5, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 99, 23};  // 99 has no record
    AdView::Message = m;
    AdView& view = w.OpenView();
    w.Play(1.5f);

    auto posters = ChildrenWith<AdPoster>(*view._PosterMove);
    ASSERT_EQ(posters.size(), 5u);
    const float xs[] = {0, -570, 570, -1140, 1140};
    for (std::size_t i = 0; i < posters.size(); ++i) {
        EXPECT_EQ(posters[i]->transform().localPosition(), (Vec3{xs[i], -145, 0})) << i;
        EXPECT_EQ(posters[i]->ItemMessage->AppID, 11 + static_cast<int>(i));
    }
    EXPECT_EQ(AdView::Message->PosterList, (std::vector<int>{11, 12, 13, 14, 15}))
        << "the game's own id leaves the list";

    auto tiles = ChildrenWith<AdItem>(*view._MoveView);
    ASSERT_EQ(tiles.size(), 13u);
    for (AdItem* t : tiles)
        EXPECT_NE(t->ItemMessage->AppID, 5);
    // Six tiles make a row: x is -310 + 122 * (i % 6) and y is -345 - 128 * (i / 6). Tile 11
    // therefore ends row two at (300, -473).
    EXPECT_EQ(tiles[0]->transform().localPosition(), (Vec3{-310, -345, 0}));
    EXPECT_EQ(tiles[5]->transform().localPosition(), (Vec3{-310 + 5 * 122, -345, 0}));
    EXPECT_EQ(tiles[6]->transform().localPosition(), (Vec3{-310, -345 - 128, 0}))
        << "the seventh starts row two";
    EXPECT_EQ(tiles[11]->transform().localPosition(), (Vec3{-310 + 5 * 122, -345 - 128, 0}));
    EXPECT_EQ(tiles[12]->ItemMessage->AppID, 23);

    // Pictures arrived: placeholders and loading marks are gone, names follow the language.
    ASSERT_TRUE(w.PlayUntil([&] { return !tiles.back()->_Loading && !posters.back()->_Loading; }));
    EXPECT_FALSE(tiles[0]->_Empty);
    EXPECT_TRUE(tiles[0]->ItemTexture->texture);
    EXPECT_EQ(tiles[0]->ItemTexture->width, 100);
    EXPECT_EQ(posters[0]->ItemTexture->width, 556);
    EXPECT_EQ(tiles[0]->_IconName->text, "App 11");
    EXPECT_FALSE(w.GesturesOn());
}

// Five entries against a PosterNum of 2 are three too many, yet one opening takes away just the
// last, 15, and does so in AdView::Message itself.
TEST(PromoView, ALongPosterListLosesOneSurplusEntryPerOpening) {
    PromoWorld w;
    AdMessage m;
    m.PosterNum = 2;
    m.PosterList = {11, 12, 13, 14, 15};
    AdView::Message = m;
    w.OpenView();
    w.Play(0.1f);
    EXPECT_EQ(AdView::Message->PosterList, (std::vector<int>{11, 12, 13, 14}));
}

// The icon becomes missing11, so its requests fail with 404. The four attempts are checked in the
// server's record and in RetryCount, and the tile stays in its loading state, where a tap opens no
// link.
TEST(PromoView, TilesAskAtMostFourTimesAndIgnoreTapsUntilThePictureShows) {
    PromoWorld w;
    AdMessage m;
    m.ADItemMessages = {App_(11, "missing")};
    m.GoogleList = {11};
    AdView::Message = m;
    AdView& view = w.OpenView();
    w.Play(2);
    auto tiles = ChildrenWith<AdItem>(*view._MoveView);
    ASSERT_EQ(tiles.size(), 1u);
    int asked = 0;
    for (auto& r : w.http.Requests())
        if (r.find("missing11") != std::string::npos) ++asked;
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(tiles[0]->RetryCount, 4);
    EXPECT_TRUE(tiles[0]->_Loading);
    tiles[0]->OnClick(tiles[0]->gameObject());
    EXPECT_TRUE(w.opened.empty());
}

// The second pass does not call Close, so the gestures have to come back when the view is
// destroyed as well, or a scene change would leave the game without them.
TEST(PromoView, ClosingGivesTheGesturesBackHoweverTheViewGoes) {
    for (bool byClose : {true, false}) {
        SCOPED_TRACE(byClose ? "close" : "destroyed by a scene load");
        PromoWorld w;
        AdView::Message = AdMessage{};
        AdView& view = w.OpenView();
        w.Play(0.1f);
        EXPECT_FALSE(w.GesturesOn());
        if (byClose)
            view.Close();
        else
            engine::SceneManager::LoadScene("Test");
        w.Play(0.1f);
        EXPECT_TRUE(w.GesturesOn());
    }
}

// Five posters in a row under a carousel, at the view's slots.
struct Carousel {
    PosterMove* move;
    std::vector<GameObject*> posters;
    // count may be at most 5, the number of slots in xs. The slots run outward from the middle, so
    // Xs reports creation order, not screen order.
    explicit Carousel(TestWorld& world, int count) {
        GameObject& parent = world.Create("_PosterMove");
        move = &parent.AddComponent<PosterMove>();
        const float xs[] = {0, -570, 570, -1140, 1140};
        for (int i = 0; i < count; ++i) {
            GameObject& p = world.Create("Poster");
            p.transform().SetParent(&parent.transform(), false);
            p.transform().SetLocalPosition({xs[i], -145, 0});
            move->_PosterLists.emplace_back(p);
            posters.push_back(&p);
        }
    }
    std::vector<float> Xs() const {
        std::vector<float> out;
        for (auto* p : posters)
            out.push_back(p->transform().localPosition().x);
        return out;
    }
};

// The checks fall at 4.9 s (waiting), 5.1 s (sliding) and 6.4 s (at rest). The poster from 1140
// reaches 1672 while the leftmost stands at -608, so it is put at -608 - 532 = -1140. Slots start
// 570 apart but a slide covers 532, so the gaps are unequal afterwards.
TEST(PosterMove, SlidesByItselfEveryFiveSecondsAndWrapsTheOutermost) {
    TestWorld world;
    Carousel c(world, 5);
    world.StepSeconds(4.9f);
    EXPECT_FALSE(c.move->isMove);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(c.move->isMove);
    world.StepSeconds(1.3f);
    EXPECT_FALSE(c.move->isMove);
    // Every poster moved 532 right; then the rightmost went 532 left of the leftmost.
    EXPECT_EQ(c.Xs(), (std::vector<float>{532, -38, 1102, -608, -1140 + 532 - 532}));
}

// Exactly 20 either way does nothing; 21 slides. Direction -1 belongs to a drag to the right,
// which ends at +532. A case takes about 1.5 s, well short of the 5 s after which the row slides
// by itself.
TEST(PosterMove, DragsSlideOnlyPastTwentyAndNotDuringASlide) {
    struct Case {
        float dx;
        bool slides;
        int direction;
    };
    const Case cases[] = {{20, false, 0}, {-20, false, 0}, {21, true, -1}, {-21, true, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dx);
        TestWorld world;
        Carousel c(world, 5);
        AdPoster& poster = c.posters[0]->AddComponent<AdPoster>();
        world.Step();
        poster.OnDrag(*c.posters[0], {k.dx, 0});
        EXPECT_EQ(c.move->isMove, k.slides);
        world.StepSeconds(0.3f);
        // Runs opposite to the first drag, so if it were accepted the poster would not end at the
        // 532 expected below.
        poster.OnDrag(*c.posters[0], {-k.dx, 0});  // during the slide: nothing
        world.StepSeconds(1.2f);
        if (k.slides)
            EXPECT_EQ(c.posters[0]->transform().localPosition().x, -k.direction * 532.f);
        else
            EXPECT_EQ(c.posters[0]->transform().localPosition().x, 0);
    }
}

// Twelve seconds cover two of the five-second marks at which a longer row slides. isMove doubles
// as the lock against new slides, so it stays true although nothing moves.
TEST(PosterMove, TwoPostersNeverMove) {
    TestWorld world;
    Carousel c(world, 2);
    world.StepSeconds(12);
    EXPECT_EQ(c.Xs(), (std::vector<float>{0, -570}));
    EXPECT_TRUE(c.move->isMove) << "a short row stays blocked";
}

// In fixed mode the first id that is not the game's own wins, so list order counts. Random mode
// fills both random lists and returns the first poster; when it refuses, the marker 42 must
// survive.
TEST(AdButton, ChoosesTheAppByModeAndKeepsServerCountsInBounds) {
    PromoWorld w;
    AdMessage fixed;
    fixed.PosterList = {5, 7, 9};
    AdView::Message = fixed;
    EXPECT_EQ(AdButton::ChooseApp(), 7);
    AdView::Message->PosterList = {9, 7};
    EXPECT_EQ(AdButton::ChooseApp(), 9);

    AdMessage random;
    random.Type = 1;
    random.PosterNum = 3;
    for (int id : {5, 7, 8, 9, 10, 11})
        random.ADItemMessages.push_back(App_(id));
    AdView::Message = random;
    AdView::RandomPosterList = {42};
    EXPECT_EQ(AdButton::ChooseApp(), std::nullopt) << "fewer than four poster slots";
    EXPECT_EQ(AdView::RandomPosterList, std::vector<int>{42});

    AdView::Message->PosterNum = 4;
    // A count this large must be cut to the apps that qualify. Of 5, 7, 8, 9, 10 and 11, the game
    // itself and app 9 fall out, so four icons remain.
    AdView::Message->GoogleMaxNum = 2000000000;
    AdView::Message->ADItemMessages[3].GoogleAdd.clear();  // app 9 has no link for this edition
    auto chosen = AdButton::ChooseApp();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(AdView::RandomPosterList.size(), 4u);
    EXPECT_EQ(AdView::RandomPosterList.front(), *chosen);
    for (int id : AdView::RandomPosterList)
        EXPECT_NE(id, 5);
    auto icons = AdView::RandomList;
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, (std::vector<int>{7, 8, 10, 11}));
}

TEST(AdButton, LoadsTheConfigurationSlidesInAndOpensOneViewForTwoTaps) {
    PromoWorld w;
    AdMessage m;
    m.PosterList = {7};
    m.ADItemMessages = {App_(7)};
    w.config = R"({"PosterList": [7], "ADItemMessages": [{"AppID": 7, "TitleButtonTexNameEn": "btn7",
        "TitleButtonTexNameCn": "btn7cn", "BigAdTexName": "poster7", "IconAdTexName": "icon7"}]})";
    GameObject& ui = engine::UIRoot::Get().gameObject();
    PlacePromotion(w.world->scene(), ui);
    AdButton* button = GameObject::FindObjectOfType<AdButton>();
    ASSERT_TRUE(button);
    // The tween starts once the configuration and the button picture are in, so the checks after
    // this wait can expect both.
    ASSERT_TRUE(w.PlayUntil([&] { return button->_Tween->enabled(); }));
    EXPECT_TRUE(AdView::Message);
    EXPECT_FALSE(button->NeedConfig);
    EXPECT_TRUE(button->_Button->GetComponent<engine::UITexture>()->texture);
    bool askedButton = false;
    for (auto& r : w.http.Requests())
        askedButton = askedButton || r == "/ad2/Texture/btn7.png";
    EXPECT_TRUE(askedButton);

    // Two taps 0.1 s apart: the handler is off for 0.3 s after the first.
    auto& taps = engine::UIEventListener::Get(*button->_Button).onClick;
    taps.Invoke(*button->_Button);
    w.Play(0.1f);
    taps.Invoke(*button->_Button);
    w.Play(0.3f);
    // The second tap came at 0.1 s, inside the pause. By now 0.4 s have passed and the handler is
    // back on, so a single view shows the tap was dropped, not delayed.
    int views = 0;
    for (engine::Transform* c : ui.transform().children())
        if (c->gameObject().GetComponent<AdView>()) ++views;
    EXPECT_EQ(views, 1);
    EXPECT_FALSE(button->isShow);
}

// PlacePromotion brings the icon panel along with the button, so the empty request record holds
// for both.
TEST(AdButton, WithoutANetworkTheButtonRemovesItself) {
    PromoWorld w({.online = false});
    PlacePromotion(w.world->scene(), engine::UIRoot::Get().gameObject());
    w.Play(1);
    EXPECT_FALSE(GameObject::FindObjectOfType<AdButton>());
    EXPECT_TRUE(w.http.Requests().empty());
}

// Writes the AdTopConfig.json answer. units is the inside of the ADUnitMessages array: Unit
// results joined by commas. The general list is fixed and includes the game's own id 5.
std::string TopConfig(const std::string& units, int type = 1, int maxNum = 3, bool general = false) {
    return R"({"Type": )" + std::to_string(type) + R"(, "MaxNum": )" + std::to_string(maxNum) +
           R"(, "_GeneralMode": )" + (general ? "true" : "false") +
           R"(, "_GeneralAdType": 1, "_GeneralFixedAdList": [5, 21, 22, 23], "ADUnitMessages": [)" + units +
           "]}";
}

// fixed is JSON text, not a list: Unit(5, "[21, 22]") gives app 5 a GoogleFixedAdList of two ids,
// the icon i5 and a link ending in a5.
std::string Unit(int id, const std::string& fixed = "[]") {
    return R"({"AppID": )" + std::to_string(id) + R"(, "iconName": "i)" + std::to_string(id) +
           R"(", "GoogleFixedAdList": )" + fixed + R"(, "GoogleAdd": "https://store.example.com/a)" +
           std::to_string(id) + "\"}";
}

// Candidates are taken in list order up to MaxNum, here 3, and the panel slides in when exactly
// three are found. [21, 99, 23] yields two and stays hidden, while [21, 21, 22] passes because
// repeats count. In general mode [5, 21, 22, 23] loses the game's own 5; the edition's list keeps
// it.
TEST(AiAdPanel, ShowsOnlyExactlyThreeAppsFromTheListForThisGame) {
    struct Case {
        const char* what;
        std::string config;
        std::vector<int> shown;  // empty: the panel stays hidden
    };
    const std::string others = Unit(21) + "," + Unit(22) + "," + Unit(23) + "," + Unit(24) + "," + Unit(25);
    const Case cases[] = {
        {"the first three of five", TopConfig(Unit(5, "[21, 22, 23, 24, 25]") + "," + others), {21, 22, 23}},
        {"the second has no record", TopConfig(Unit(5, "[21, 99, 23]") + "," + others), {}},
        {"an id listed twice", TopConfig(Unit(5, "[21, 21, 22]") + "," + others), {21, 21, 22}},
        {"edition mode keeps the game's own id",
         TopConfig(Unit(5, "[5, 21, 22]") + "," + others),
         {5, 21, 22}},
        {"general mode drops the game's own id", TopConfig(Unit(5) + "," + others, 1, 3, true), {21, 22, 23}},
        {"too few candidates", TopConfig(Unit(5, "[21, 22]") + "," + others), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromoWorld w;
        w.topConfig = c.config;
        PlacePromotion(w.world->scene(), engine::UIRoot::Get().gameObject());
        AiAdPanel* panel = GameObject::FindObjectOfType<AiAdPanel>();
        // Lets the routine begin; otherwise the wait below could succeed at once on a routine that
        // had not started yet.
        w.Play(0.05f);
        ASSERT_TRUE(w.PlayUntil([&] { return !panel->IsRoutineRunning("AdTopShow"); }));
        std::vector<int> ids;
        for (auto& u : panel->UnitList)
            ids.push_back(u.AppID);
        if (c.shown.empty()) {
            EXPECT_NE(ids.size(), 3u);
            EXPECT_FALSE(panel->_TweenPosition->enabled());
        } else {
            EXPECT_EQ(ids, c.shown);
            EXPECT_TRUE(panel->_TweenPosition->enabled());
        }
    }
}

// Samples the animators once per frame. Icons start 0.6 s apart and the round repeats after 3.8 s,
// so 7.7 s hold two rounds and the first four starts are 0, 1, 2 and 0 again.
TEST(AiAdPanel, IconsWiggleInTurnOnceTheirPicturesShow) {
    PromoWorld w;
    w.topConfig = TopConfig(Unit(5, "[21, 22, 23]") + "," + Unit(21) + "," + Unit(22) + "," + Unit(23));
    PlacePromotion(w.world->scene(), engine::UIRoot::Get().gameObject());
    AiAdPanel* panel = GameObject::FindObjectOfType<AiAdPanel>();
    ASSERT_TRUE(w.PlayUntil([&] {
        return panel->UnitList.size() == 3 && !panel->_Icons[2]->_Loading && !panel->_Icons[0]->_Loading;
    }));
    // Record which icon is wiggling, frame by frame, from the loop's start.
    ASSERT_TRUE(w.PlayUntil([&] { return panel->IsRoutineRunning("IE_ShakeAni"); }, 3));
    std::vector<std::pair<float, int>> starts;
    int last = -1;
    for (float t = 0; t < 7.7f; t += w.world->frame()) {
        int now = -1;
        for (int i = 0; i < 3; ++i)
            if (panel->_Icons[static_cast<std::size_t>(i)]
                    ->IconAnimator->GetCurrentAnimatorStateInfo()
                    .name == "Rotetion")
                now = i;
        // Notes a start when the wiggling icon differs from the frame before. A pause sets last to
        // -1, so the same icon starting again would count too.
        if (now != -1 && now != last) starts.push_back({t, now});
        last = now;
        w.world->Step();
    }
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(starts[0].second, 0);
    EXPECT_EQ(starts[1].second, 1);
    EXPECT_EQ(starts[2].second, 2);
    EXPECT_EQ(starts[3].second, 0);
    EXPECT_NEAR(starts[1].first - starts[0].first, 0.6f, 0.05f);
    EXPECT_NEAR(starts[3].first - starts[0].first, 3.8f, 0.05f);
}

TEST(PromoLinks, OpenOnlyTheEditionsStoreLinkAndBehindTheGateWhenAsked) {
    struct Case {
        const char* what;
        ExportType edition;
        bool kidLock;
        std::string google;
        std::vector<std::string> opened;
    };
    const std::string play = "https://store.example.com/app/7";
    // A link opens when it is https and its host is exactly the store's. The look-alike merely
    // begins with that name, and in the user info case the text before the @ is a login, so the
    // real host is evil.example. The Apple edition opens nothing although its own link is filled
    // in.
    const Case cases[] = {
        {"straight", ExportType::GoogleFree, false, play, {play}},
        {"behind the gate", ExportType::GooglePaid, true, play, {play}},
        {"another host", ExportType::GoogleFree, false, "https://store.example.org/app/7", {}},
        {"a look-alike host", ExportType::GoogleFree, false, "https://store.example.com.evil.example/x", {}},
        {"user info", ExportType::GoogleFree, false, "https://store.example.com@evil.example/x", {}},
        {"script", ExportType::GoogleFree, false, "javascript:alert(1)", {}},
        {"plain http", ExportType::GoogleFree, false, "http://store.example.com/app/7", {}},
        {"the Apple edition opens nothing", ExportType::ApplePay, false, play, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromoWorld w({.edition = c.edition, .kidLock = c.kidLock});
        promo::StoreLinks links{"https://apps.example.com/app/7", c.google, "", ""};
        promo::OpenStoreLink(links);
        w.Play(0.1f);
        NumLockView* gate = GameObject::FindObjectOfType<NumLockView>();
        EXPECT_EQ(gate != nullptr, c.kidLock);
        if (gate) {
            EXPECT_TRUE(w.opened.empty()) << "nothing before the answer";
            // Answers the gate with a press and a release on the right object, then leaves 0.7 s
            // for the link to open.
            GameObject& right = *gate->_Anses[static_cast<std::size_t>(gate->RightIndex)];
            gate->CheckAnswerPress(right, true);
            gate->CheckAnswerPress(right, false);
            w.Play(0.7f);
        }
        EXPECT_EQ(w.opened, c.opened);
    }
}

}  // namespace
