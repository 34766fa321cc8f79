/*
 * Covers the pages and prompts that can lead the player out of the game: rating, privacy policy,
 * contact and first-start consent. Expected addresses are read from the shipped link table itself
 * and compared with what engine::UrlOpener recorded, so no browser is involved. With the kid lock
 * on, the page and rate links must stop at a number gate, which PassGate answers, before a link is
 * recorded; the consent link opens at once. Edition, language, saved settings and screen size
 * decide what appears, so tests set them before they build the view. Views that stop the game are
 * waited for in unscaled time and must let it run again when they go.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MgrData.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrTool.hpp"
#include "app/OutboundLinks.hpp"
#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "engine/Web.hpp"
#include "screens/AppleRateInApp.hpp"
#include "screens/CenterRate.hpp"
#include "screens/ContactUs.hpp"
#include "screens/NumLockView.hpp"
#include "screens/PrivacyButton.hpp"
#include "screens/PrivacyPolicy.hpp"
#include "screens/PrivacyView.hpp"
#include "screens/Rate.hpp"
#include "screens/ScreenProbes.hpp"

using namespace screens_test;

namespace {

// The world for page tests. The size is set before the camera and before any button row, because
// the corner row shifts inward on wide screens.
struct PageWorld : engine::TestWorld {
    explicit PageWorld(int width = 1280, int height = 720, Options o = GameContent()) : engine::TestWorld(o) {
        UseTestModel();
        engine::Screen::SetResolution(width, height);
        screens_layout::MainCamera(scene(), engine::Color::White());
        // App is fetched once here, before a test sets the edition, the language or the kid lock
        // on it.
        App::Instance();
    }
    // Puts the shared resolution back, as some tests here use a wide one.
    ~PageWorld() { engine::Screen::SetResolution(1280, 720); }
};

// The link table as shipped, read straight from the file.
nlohmann::json LinkFile() {
    auto text = engine::Resources::ReadBytes("Jsons/Links.json");
    EXPECT_TRUE(text.has_value());
    // An unreadable file is reported by the check above; the empty object then lets the parse go
    // through instead of throwing.
    return nlohmann::json::parse(text.value_or("{}"));
}

// The addresses handed to the opener so far, oldest first. An empty list means that nothing has
// left the game.
const std::vector<std::string>& Links() {
    return engine::UrlOpener::recorded();
}

// Finds a gate that is still in use. One that has been passed can exist a little longer with its
// destruction pending, and it must not be answered again.
NumLockView* Gate() {
    for (NumLockView* v : engine::GameObject::FindObjectsOfType<NumLockView>())
        if (!v->gameObject().destroyPending()) return v;
    return nullptr;
}
// Counts by adding the condition as 0 or 1. Gates waiting for destruction are left out for the
// same reason as in Gate.
int Gates() {
    int n = 0;
    for (NumLockView* v : engine::GameObject::FindObjectsOfType<NumLockView>())
        n += !v->gameObject().destroyPending();
    return n;
}

// Releases the right answer and waits for the gate to finish.
void PassGate(engine::TestWorld& w) {
    w.Step();  // a gate opened in this frame draws its question when it starts
    NumLockView* gate = Gate();
    // An ASSERT in a helper leaves only the helper. The calling test goes on, and its own checks
    // on the links then fail too.
    ASSERT_NE(gate, nullptr);
    engine::GameObject& right = *gate->_Anses[gate->RightIndex];
    // The point is kept for the release, because the button can move between press and release.
    const engine::Vec2 at = ScreenPointOf(right);
    engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
    w.Step();
    engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
    w.Step();
    // The action runs 0.5 s after the release and the gate is gone at 0.6 s, so 0.7 s covers both.
    w.StepSeconds(0.7f);
}

// Presses and also releases at the same point, one frame each. It therefore serves buttons that
// act on the press as well as those that act on the release.
void FingerDown(engine::TestWorld& w, const engine::GameObject& obj) {
    const engine::Vec2 at = ScreenPointOf(obj);
    engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
    w.Step();
    engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
    w.Step();
}

// Records which cache starts were asked for, in which order and when. Build it before the view
// under test, or an early call would go unseen.
struct CacheStarts {
    std::vector<std::string> calls;
    std::vector<double> at;  // scaled game time of each call
    // The hooks keep a pointer to this object, so it must not be moved or end while they can still
    // be called.
    CacheStarts() {
        for (const char* hook : {"StartCacheAd", "StartCacheAiAd"})
            App::Data()->AddHook(hook, [this, hook] {
                calls.emplace_back(hook);
                at.push_back(engine::Time::time());
            });
    }
};

}  // namespace

// Walks the whole table, so a link added later is checked without naming it here.
TEST(OutboundLinks, EveryLinkOfTheTableIsHttpsOnAReservedExampleDomain) {
    PageWorld w;
    const nlohmann::json file = LinkFile();
    std::vector<std::string> links;
    for (auto& [group, value] : file.items()) {
        // The "comment" entry is text for readers of the file and not a link.
        if (group == "comment") continue;
        if (value.is_string()) links.push_back(value.get<std::string>());
        if (value.is_object())
            for (auto& [key, link] : value.items())
                links.push_back(link.get<std::string>());
    }
    // 21 links in all. Values that are neither text nor a group are passed over by the loop, and
    // this total is what reveals them. Adding or removing a link means changing the sum.
    ASSERT_EQ(links.size(), 7u + 2 + 2 + 1 + 5 + 4);
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        ASSERT_EQ(link.rfind("https://", 0), 0u);
        const std::string host = link.substr(8, link.find('/', 8) - 8);
        // The dot in front of each ending matters: "shop.example.com" matches, while
        // "notexample.com" does not.
        const bool reserved = host == "example.com" || host == "example.org" ||
                              host.ends_with(".example.com") || host.ends_with(".example.org") ||
                              host.ends_with(".example");
        EXPECT_TRUE(reserved);
        EXPECT_TRUE(engine::UrlOpener::IsAllowed(link));
    }
}

TEST(OutboundLinks, OnlyHttpsLinksAreHandedOut) {
    PageWorld w;
    struct Case {
        const char* table;
        const char* where;
        const char* link;
    };
    // Everything but a proper https text gives an empty string: another scheme, a number in place
    // of text, a table that cannot be parsed, and a group that is a plain text although a key
    // inside it is asked for.
    const Case cases[] = {
        {R"j({"rate": {"GoogleFree": "https://store.example.com/a"}})j", "rate.GoogleFree",
         "https://store.example.com/a"},
        {R"j({"rate": {"GoogleFree": "http://store.example.com/a"}})j", "rate.GoogleFree", ""},
        {R"j({"rate": {"GoogleFree": "market://details?id=x"}})j", "rate.GoogleFree", ""},
        {R"j({"consent": "javascript:alert(1)"})j", "consent", ""},
        {R"j({"privacy": {"english": 7}})j", "privacy.english", ""},
        {R"j(not json)j", "consent", ""},
        {R"j({"rate": "https://store.example.com/a"})j", "rate.GoogleFree", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutboundLinks::FromText(c.table, c.where), c.link) << c.table;
}

TEST(OutboundLinks, TheAppsRateLinksAndThePagesComeFromTheTable) {
    PageWorld w;
    const nlohmann::json file = LinkFile();
    // Values 0 to 6 are the seven editions. A new edition needs a higher limit here and an entry
    // in the "rate" group.
    for (int e = 0; e <= 6; ++e) {
        const auto edition = static_cast<ExportType>(e);
        App::Instance()->_ExportType = edition;
        SCOPED_TRACE(OutboundLinks::EditionName(edition));
        // A new row is built after the edition is set, and the link is opened by a direct call to
        // OpenRateUrl, which does not go through the gate. Only the newest recorded link is
        // compared, since the list grows with each round.
        Rate& rate = *screens_layout::PageButtons(w.scene()).rate;
        rate.OpenRateUrl();
        ASSERT_FALSE(Links().empty());
        EXPECT_EQ(Links().back(), file["rate"][OutboundLinks::EditionName(edition)].get<std::string>());
    }
    struct Page {
        const char* name;
        const char* group;
        const char* key;
    };
    for (const Page& p :
         {Page{"privacy_english", "privacy", "english"}, Page{"privacy_chinese", "privacy", "chinese"},
          Page{"contactus_en", "contact", "english"}, Page{"contactus_cn", "contact", "chinese"}}) {
        // The page has its address right after it is created; no frame is stepped before _Url is
        // read.
        engine::GameObject* page = engine::Templates::Instantiate(p.name, engine::UIRoot::Get().transform());
        ASSERT_NE(page, nullptr) << p.name;
        EXPECT_EQ(page->GetComponent<PrivacyPolicy>()->_Url, file[p.group][p.key].get<std::string>())
            << p.name;
    }
    EXPECT_EQ(screens_layout::ConsentView(w.scene()).m_url, file["consent"].get<std::string>());
}

// Each way out of the game, with and without the kid lock: the gate first, or the link at once.
TEST(KidLock, LinksLeavingTheGamePassTheGateWhenTheLockIsOn) {
    // The four ways out that are compared. Each runs once with the lock on and once with it off,
    // in a world of its own, which makes eight runs.
    enum class Way { PageLink, RateButton, CenterRateOk, ConsentLink };
    struct Case {
        Way way;
        const char* name;
        bool gated;  // with the lock on
    };
    // The consent link is the one way that is never gated, even with the lock on.
    const Case cases[] = {{Way::PageLink, "page link", true},
                          {Way::RateButton, "Rate", true},
                          {Way::CenterRateOk, "CenterRate OK", true},
                          {Way::ConsentLink, "consent link", false}};
    for (bool lock : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (lock ? " locked" : " unlocked"));
            PageWorld w;
            App& app = *App::Instance();
            app._UseKidLock = lock;
            // This edition together with Chinese is the combination in which all four ways exist:
            // the consent view asks, and the rate prompt counts its visits.
            app._ExportType = ExportType::HuaWeiFree;
            App::Language()->SetLanguage(LanguageType::Chinese);
            const nlohmann::json file = LinkFile();
            std::string expected;
            screens_layout::BackKey(w.scene(), BackType::Title, "title");
            switch (c.way) {
                case Way::PageLink: {
                    PrivacyButton& button = *screens_layout::PageButtons(w.scene()).privacy;
                    w.Step();
                    // The click opens the page and the next frame starts it. The lock applies to
                    // the link on the page, not to the button that opens the page.
                    button.OnPrivacyClick();
                    w.Step();
                    PrivacyPolicy* page = engine::GameObject::FindObjectOfType<PrivacyPolicy>();
                    ASSERT_NE(page, nullptr);
                    EXPECT_EQ(Gates(), 0) << "the privacy button itself acts at once";
                    FingerDown(w, *page->_UrlButton);
                    expected = file["privacy"]["chinese"];
                    break;
                }
                case Way::RateButton: {
                    Rate& rate = *screens_layout::PageButtons(w.scene()).rate;
                    w.Step();
                    FingerDown(w, *rate.OK);
                    expected = file["rate"]["HuaWeiFree"];
                    break;
                }
                case Way::CenterRateOk: {
                    // The counter is already past the limit, so the prompt shows itself on this
                    // visit.
                    CenterRate::SetRateCounter(5);
                    CenterRate& prompt = screens_layout::RatePrompt(w.scene());
                    // The prompt's buttons do not answer during its first second.
                    w.StepSeconds(1.1f);
                    ASSERT_TRUE(prompt._All->activeInHierarchy());
                    FingerDown(w, *prompt._OK);
                    expected = file["rate"]["HuaWeiFree"];
                    break;
                }
                case Way::ConsentLink: {
                    PrivacyView& view = screens_layout::ConsentView(w.scene());
                    // The view asks only after about 3 s. From then on the time scale is 0, which
                    // the touch must cope with.
                    w.StepSeconds(3.1f);
                    ASSERT_TRUE(view._View->activeInHierarchy());
                    FingerDown(w, *view._Url);
                    expected = file["consent"];
                    break;
                }
            }
            // A gate is expected only if the lock is on and this way respects it.
            const bool gated = lock && c.gated;
            EXPECT_EQ(Gates(), gated ? 1 : 0);
            if (gated) {
                EXPECT_TRUE(Links().empty()) << "nothing leaves before the gate is passed";
                PassGate(w);
            }
            // The whole list is compared, so a link opened twice fails just like a wrong one.
            EXPECT_EQ(Links(), std::vector<std::string>{expected});
            EXPECT_EQ(Gates(), 0);
            // The consent view is still asking when its round ends and holds the time scale at 0,
            // so it is reset for the next world.
            engine::Time::SetTimeScale(1);
        }
    }
}

// The address is checked again when the link is opened, so a page whose _Url was changed after
// loading cannot get around the table's own check.
TEST(PrivacyPolicy, APageLinkThatIsNotHttpsIsRefused) {
    for (const char* url :
         {"http://farm.example.org/privacy", "file:///etc/passwd", "", "market://details"}) {
        SCOPED_TRACE(url);
        PageWorld w;
        // With the lock off no gate stands in between, so an empty link list can come only from
        // the refusal.
        App::Instance()->_UseKidLock = false;
        engine::GameObject* page =
            engine::Templates::Instantiate("privacy_english", engine::UIRoot::Get().transform());
        ASSERT_NE(page, nullptr);
        // Replaces the address that the template loaded, before the page runs its first frame.
        page->GetComponent<PrivacyPolicy>()->_Url = url;
        w.Step();
        FingerDown(w, *page->GetComponent<PrivacyPolicy>()->_UrlButton);
        EXPECT_TRUE(Links().empty());
        EXPECT_TRUE(w.SawWarning("Refused to open link"));
    }
}

TEST(PrivacyButton, OpensThePageOfTheLanguageOncePerHalfSecond) {
    struct Case {
        LanguageType language;
        const char* page;
    };
    // Japanese stands for the languages without a page of their own: they get the English one.
    for (const Case& c : {Case{LanguageType::English, "privacy_english(Clone)"},
                          Case{LanguageType::Chinese, "privacy_chinese(Clone)"},
                          Case{LanguageType::Japanese, "privacy_english(Clone)"}}) {
        SCOPED_TRACE(c.page);
        PageWorld w;
        App::Language()->SetLanguage(c.language);
        QuitApp& quit = screens_layout::BackKey(w.scene(), BackType::Title, "title");
        PrivacyButton& button = *screens_layout::PageButtons(w.scene()).privacy;
        Player play(w);
        play.For(0.1f);
        const bool chinese = c.language == LanguageType::Chinese;
        EXPECT_EQ(button._Chinese->activeSelf(), chinese);
        EXPECT_EQ(button._English->activeSelf(), !chinese);
        engine::GameObject& shown = chinese ? *button._Chinese : *button._English;
        Tap(w, shown);
        // The method is called directly because a real second tap would hit the page's mask. One
        // sound, one page and one registered view show that it was ignored.
        button.OnPrivacyClick();  // a second tap at once (the page's mask now covers the button)
        play.For(0.1f);
        EXPECT_EQ(play.sounds.Count("button_press"), 1);
        EXPECT_EQ(App::Tool()->_LastShakeObject.get(), button._Center.get());
        engine::GameObject* page = engine::GameObject::Find(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->transform().parent(), &engine::UIRoot::Get().transform());
        ASSERT_EQ(quit._ViewLists.size(), 1u) << "one page, registered with the back key";
        EXPECT_EQ(quit._ViewLists[0].get(), page);
        // 0.1 s has passed since the click, so this makes about 0.6 s and the button is ready
        // again.
        play.For(0.5f);
        // The page has to go before the next tap, or its mask would catch it.
        App::Prefab()->DestroyObject(*page, 0);
        w.Step();
        Tap(w, shown);
        EXPECT_TRUE(engine::GameObject::Find(c.page)) << "ready again after 0.5 s";
    }
}

TEST(ContactUs, OpensTheContactPageAndItsMaskAndCloseRemoveIt) {
    // The first two must close the page. The card is the counter-check: it lies over the mask, and
    // a tap on it must not reach the mask behind.
    for (const char* closer : {"_Mask", "_CloseButton", "card"}) {
        SCOPED_TRACE(closer);
        PageWorld w;
        App::Language()->SetLanguage(LanguageType::English);
        ContactUs& contact = *screens_layout::PageButtons(w.scene()).contact;
        Player play(w);
        play.For(0.1f);
        EXPECT_TRUE(contact._English->activeSelf());
        EXPECT_FALSE(contact._Chinese->activeSelf());
        Tap(w, *contact._Button);
        play.For(0.05f);
        PrivacyPolicy* page = engine::GameObject::FindObjectOfType<PrivacyPolicy>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->gameObject().name(), "contactus_en(Clone)");
        EXPECT_EQ(play.sounds.Count("button_press"), 1);
        const std::string which = closer;
        if (which == "_Mask")
            Tap(w, engine::Vec2{40, 40});  // the shade near the screen's corner
        else if (which == "_CloseButton")
            Tap(w, *page->_CloseButton);
        else
            Tap(w, page->_Mask->transform().parent()->Find("Card")->gameObject());
        w.Step();
        // The page may still be found only in the "card" round; in the other two it must be gone.
        EXPECT_EQ(engine::GameObject::FindObjectOfType<PrivacyPolicy>() != nullptr, which == "card")
            << "a tap on the card itself keeps the page";
        EXPECT_TRUE(Links().empty());
    }
}

// 1600 / 720 is about 2.22 and counts as wide, 1280 / 720 is not. All three buttons move by the
// same 50 units, for example from -275 to -325, so the gaps between them stay.
TEST(CornerRow, WideScreensShiftTheButtonsInward) {
    struct Case {
        int width, height;
        bool wide;
    };
    for (const Case& c : {Case{1280, 720, false}, Case{1600, 720, true}}) {
        SCOPED_TRACE(c.width);
        PageWorld w(c.width, c.height);
        screens_layout::PageButtonRow row = screens_layout::PageButtons(w.scene());
        w.Step();
        EXPECT_EQ(row.rate->OK->transform().localPosition(),
                  c.wide ? engine::Vec3(-325, -49, 0) : engine::Vec3(-275, -49, 0));
        EXPECT_EQ(row.privacy->_OK->transform().localPosition(),
                  c.wide ? engine::Vec3(-225, -49, 0) : engine::Vec3(-175, -49, 0));
        EXPECT_EQ(row.contact->_OK->transform().localPosition(),
                  c.wide ? engine::Vec3(-125, -49, 0) : engine::Vec3(-75, -49, 0));
    }
}

// The rate button has no half-second wait, unlike the privacy button. Both calls click, but the
// second one must find the gate already open and not add another.
TEST(Rate, TwoTapsWithinHalfASecondClickTwiceAndOpenOneGate) {
    PageWorld w;
    App::Language()->SetLanguage(LanguageType::Chinese);
    Rate& rate = *screens_layout::PageButtons(w.scene()).rate;
    Player play(w);
    play.For(0.1f);
    EXPECT_TRUE(rate._Chinese->activeSelf());
    EXPECT_FALSE(rate._English->activeSelf());
    rate.OnOk();
    rate.OnOk();
    play.For(0.1f);
    EXPECT_EQ(play.sounds.Count("button_press"), 2);
    EXPECT_EQ(Gates(), 1);
    EXPECT_TRUE(rate.gameObject().activeInHierarchy()) << "the button stays";
    EXPECT_TRUE(Links().empty());
}

// Visits of the rate prompt, one scene per visit, in each edition.
TEST(CenterRate, ShownPastTheCounterInTheAmazonAndHuaWeiEditionsOnly) {
    // counts tells whether the edition uses the visit counter at all, and badge is the index of
    // the platform picture that must be lit.
    struct Case {
        ExportType edition;
        bool counts;
        int badge;  // -1: none
    };
    const Case cases[] = {{ExportType::GoogleFree, false, 0}, {ExportType::GooglePaid, false, 0},
                          {ExportType::AmazonFree, true, 1},  {ExportType::AmazonPaid, true, 1},
                          {ExportType::HuaWeiFree, true, 2},  {ExportType::HuaWeiPaid, true, 2},
                          {ExportType::ApplePay, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(OutboundLinks::EditionName(c.edition));
        PageWorld w;
        App::Instance()->_ExportType = c.edition;
        App::Language()->SetLanguage(LanguageType::English);
        std::vector<int> shownAt;
        // Each round loads a new scene and builds a new prompt, as a return to the screen would.
        // The counter is kept in the settings, so it goes on from round to round.
        for (int visit = 1; visit <= 16; ++visit) {
            engine::SceneManager::LoadScene("Test");
            CenterRate& prompt = screens_layout::RatePrompt(w.scene());
            // The prompt may be destroyed during the round. The Ref turns empty then, where a
            // plain reference could no longer be used.
            engine::Ref<engine::GameObject> obj(&prompt.gameObject());
            w.StepSeconds(1.1f);
            // A hidden prompt ends the round. 1.1 s is enough for it to appear and for its buttons
            // to answer.
            if (!prompt._All->activeSelf()) continue;
            shownAt.push_back(visit);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(prompt._Platforms[i]->activeSelf(), i == c.badge);
            for (auto& t : prompt._English)
                EXPECT_TRUE(t->activeSelf());
            for (auto& t : prompt._Chinese)
                EXPECT_FALSE(t->activeSelf());
            // Unanswered at its first showing; answered "later" at the second.
            if (shownAt.size() == 2) {
                Tap(w, *prompt._Late);
                w.Step();
                EXPECT_FALSE(obj) << "the prompt goes after an answer";
                // The answer sets the counter to -7. At one step per visit, visit 6 reaches -6 and
                // visit 16 reaches 4, the same value that visit 4 reached from 0. That is why the
                // prompt returns at visit 16.
                EXPECT_EQ(CenterRate::GetRateCounter(), -7);
            }
        }
        if (!c.counts) {
            EXPECT_TRUE(shownAt.empty());
            // Asks for the key itself and not its value, because a stored 0 would look the same as
            // no counter.
            EXPECT_FALSE(engine::Settings::HasKey("CenterRateInterval")) << "the counter never moves";
        } else {
            // Shown from the fourth visit, again at the fifth (unanswered), then eleven visits after "later".
            EXPECT_EQ(shownAt, (std::vector<int>{4, 5, 16}));
        }
        EXPECT_TRUE(Links().empty());
    }
}

TEST(CenterRate, RateNowOpensTheLinkSetsTheCounterAndGoes) {
    PageWorld w;
    App::Instance()->_ExportType = ExportType::AmazonPaid;
    App::Instance()->_UseKidLock = false;
    // Stands for three earlier visits, so the prompt appears on this one.
    CenterRate::SetRateCounter(3);
    CenterRate& prompt = screens_layout::RatePrompt(w.scene());
    engine::Ref<engine::GameObject> obj(&prompt.gameObject());
    w.Step();
    // The prompt is only one frame old, so this tap must do nothing; the same tap a second later
    // is accepted.
    Tap(w, *prompt._OK);
    EXPECT_TRUE(Links().empty()) << "the buttons answer only after 1 s";
    w.StepSeconds(1);
    Tap(w, *prompt._OK);
    w.Step();
    EXPECT_EQ(Links(), std::vector<std::string>{LinkFile()["rate"]["AmazonPaid"]});
    // Rating sets the same -7 as "later", so the prompt comes back after the same number of
    // visits.
    EXPECT_EQ(CenterRate::GetRateCounter(), -7);
    EXPECT_FALSE(obj);
}

// The consent of the HuaWeiFree edition, per edition, language and earlier consent.
TEST(PrivacyView, AsksChineseDevicesOnceAndStartsTheCachesAfter) {
    // One combination of edition, language and earlier consent, with the expected question and the
    // expected start of the ad caches.
    struct Case {
        ExportType edition;
        LanguageType language;
        bool accepted;
        bool asks;
        double cachesAt;  // scaled seconds after start; < 0: never
    };
    // The question comes only in HuaWeiFree, for both kinds of Chinese, and only without an
    // earlier consent. With consent the caches start at 3 s, for English at 2 s whether or not
    // consent is stored. While the question is open, and in the other editions, they do not start.
    const Case cases[] = {
        {ExportType::HuaWeiFree, LanguageType::Chinese, false, true, -1},
        {ExportType::HuaWeiFree, LanguageType::ChineseTraditional, false, true, -1},
        {ExportType::HuaWeiFree, LanguageType::Chinese, true, false, 3},
        {ExportType::HuaWeiFree, LanguageType::ChineseTraditional, true, false, 3},
        {ExportType::HuaWeiFree, LanguageType::English, false, false, 2},
        {ExportType::HuaWeiFree, LanguageType::English, true, false, 2},
        {ExportType::HuaWeiPaid, LanguageType::Chinese, false, false, -1},
        {ExportType::GoogleFree, LanguageType::Chinese, false, false, -1},
        {ExportType::AmazonFree, LanguageType::English, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << OutboundLinks::EditionName(c.edition) << " language "
                                        << static_cast<int>(c.language) << " accepted " << c.accepted);
        PageWorld w;
        App::Instance()->_ExportType = c.edition;
        App::Language()->SetLanguage(c.language);
        // Consent is stored and the hooks are placed before the view exists, so the view meets
        // both from its first frame.
        PrivacyView::SetAccepted(c.accepted);
        CacheStarts caches;
        PrivacyView& view = screens_layout::ConsentView(w.scene());
        w.Step();
        // Taken after the first frame, so that the times below are counted from the view's start.
        const double start = engine::Time::time();
        EXPECT_FALSE(view._View->activeSelf());
        // Longer than the latest expected event at 3 s, so a case marked "never" has had its
        // chance to go wrong.
        w.StepSeconds(4);
        EXPECT_EQ(view._View->activeSelf(), c.asks);
        EXPECT_EQ(engine::Time::timeScale(), c.asks ? 0.f : 1.f) << "the game stands still while asking";
        if (c.cachesAt < 0) {
            EXPECT_TRUE(caches.calls.empty());
        } else {
            ASSERT_EQ(caches.calls, (std::vector<std::string>{"StartCacheAd", "StartCacheAiAd"}));
            // Allows two frames either way, since the start time and the call each fall on a
            // frame.
            EXPECT_NEAR(caches.at[0] - start, c.cachesAt, 2 * w.frame());
        }
        engine::Time::SetTimeScale(1);
    }
}

// Agreeing saves the consent at once, but the view stays for another second of real time, as the
// time scale is still 0. The game and the two cache starts follow when it closes.
TEST(PrivacyView, AgreeKeepsTheConsentAndClosesOneRealSecondLater) {
    PageWorld w;
    App::Instance()->_ExportType = ExportType::HuaWeiFree;
    App::Language()->SetLanguage(LanguageType::Chinese);
    CacheStarts caches;
    PrivacyView& view = screens_layout::ConsentView(w.scene());
    engine::Ref<engine::GameObject> obj(&view.gameObject());
    w.StepSeconds(3.1f);
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    Tap(w, *view._Agree);
    EXPECT_TRUE(PrivacyView::HasAccepted());
    EXPECT_EQ(engine::Settings::GetString("PrivacyView"), "true");
    // Refuse would normally quit the game. These two taps show that neither button acts any more
    // once Agree was taken.
    Tap(w, *view._Refuse);
    Tap(w, *view._Agree);
    EXPECT_FALSE(w.engine().quitRequested()) << "after Agree the buttons are dead";
    // Still short of the full second, even with the frames used by the taps, so the view must be
    // there and the caches untouched. The 0.2 s below completes it.
    w.StepSeconds(0.8f);
    EXPECT_TRUE(obj);
    EXPECT_TRUE(caches.calls.empty());
    w.StepSeconds(0.2f);
    EXPECT_FALSE(obj && !obj->destroyPending()) << "closed 1 s of real time after Agree";
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(caches.calls.size(), 2u);
}

// Refusing asks the engine to quit and stores nothing, so the question comes again at the next
// start.
TEST(PrivacyView, RefuseQuitsAndKeepsNoConsent) {
    PageWorld w;
    App::Instance()->_ExportType = ExportType::HuaWeiFree;
    App::Language()->SetLanguage(LanguageType::Chinese);
    PrivacyView& view = screens_layout::ConsentView(w.scene());
    w.StepSeconds(3.1f);
    Tap(w, *view._Refuse);
    EXPECT_TRUE(w.engine().quitRequested());
    EXPECT_FALSE(PrivacyView::HasAccepted());
}

TEST(PrivacyView, AViewDestroyedWhileAskingLetsTheGameRunAgain) {
    PageWorld w;
    App::Instance()->_ExportType = ExportType::HuaWeiFree;
    App::Language()->SetLanguage(LanguageType::Chinese);
    PrivacyView& view = screens_layout::ConsentView(w.scene());
    w.StepSeconds(3.1f);
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    // Neither button is used. The view's own removal must set the time scale back to 1, or the
    // game would stay frozen.
    engine::Destroy(view.gameObject());
    w.Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST(AppleRateInApp, ReadsReachabilityAndKeepsItsCounter) {
    PageWorld w;
    // Offline is forced before the component exists, so its first reading already sees it.
    engine::Network::SetForceOffline(true);
    AppleRateInApp& apple = w.Create("AppleRateInApp").AddComponent<AppleRateInApp>();
    // Starts from the opposite value, so that false after one frame proves the component read the
    // network state itself.
    apple.reachable = true;
    w.Step();
    EXPECT_FALSE(apple.reachable);
    EXPECT_EQ(AppleRateInApp::GetCounter(), 0);
    AppleRateInApp::SetCounter(3);
    EXPECT_EQ(AppleRateInApp::GetCounter(), 3);
    // The forced state is set through a static call and would reach later tests, so it is switched
    // off again.
    engine::Network::SetForceOffline(false);
}
