/*
 * Plays one recorded touch script twice, with the same promotion server standing by each time:
 * first online, then offline. PromoServer answers with good, broken and stalled pictures, and
 * PromoRoad points the game at it, steps the frames and notes scenes, gates, views and links. The
 * online run must cache just the good pictures and report the failed ones. Its scene times and
 * outside files are then carried over, and the offline run has to match them. The handlers, host
 * override and message are static state, so one road must be gone before the next is built.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "RoadKit.hpp"
#include "app/MgrData.hpp"
#include "content/Register.hpp"
#include "engine/UI.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "promo/AdButton.hpp"
#include "promo/AdView.hpp"
#include "promo/AiAdPanel.hpp"
#include "screens/NumLockView.hpp"
#include "screens/ScreenProbes.hpp"
#include "support/HttpServer.hpp"

using namespace screens_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The name must be a file that exists under tests/promo/data, as the result is dereferenced at
// once.
std::string Fixture(const char* name) {
    return *engine::Files::ReadAll(std::string(FARM_SOURCE_DIR) + "/tests/promo/data/" + name);
}

// An empty button name also turns RandomAdPoster off, so App_(12, "gone") is an entry with an icon
// only. Names carry no extension here except in the entry that tries to leave the folder.
nlohmann::json App_(int id, const std::string& icon, const std::string& button = "",
                    const std::string& poster = "") {
    return {{"AppID", id},
            {"Version", 1},
            {"RandomAd", true},
            {"RandomAdPoster", !button.empty()},
            {"IconAdTexName", icon},
            {"TitleButtonTexNameEn", button},
            {"TitleButtonTexNameCn", button},
            {"BigAdTexName", poster},
            {"IconEnglishName", "App " + std::to_string(id)},
            {"GoogleAdd", "https://store.example.com/app/" + std::to_string(id)}};
}

// The promotion server of the road: good pictures, a missing one, an HTML page, a stalled answer, a
// cut-off transfer, and names that try to leave the cache folder.
struct PromoServer {
    engine::HttpServer http;
    PromoServer() {
        // Entry 11 is the only one whose pictures all arrive. 12 to 15 each fail in their own way,
        // and 16 and 17 carry path steps in the icon name; 17 stands in neither PosterList nor
        // GoogleList.
        nlohmann::json ad = {{"Type", 0},
                             {"PosterNum", 3},
                             {"PosterList", {11, 12, 13}},
                             {"GoogleList", {11, 12, 13, 14, 15, 16}},
                             {"ADItemMessages",
                              {App_(11, "good_icon", "good_btn", "good_poster"), App_(12, "gone"),
                               App_(13, "html"), App_(14, "slow"), App_(15, "cut"),
                               App_(16, "../../LandState.txt?t=1"), App_(17, "..%2Fsettings")}}};
        // The first entry lists the ids 21, 22 and 23, and the three after it give their icons.
        // RunUntil waits for the same count of three in UnitList.
        nlohmann::json top = {
            {"Type", 1},
            {"MaxNum", 3},
            {"ADUnitMessages",
             {{{"AppID", 1021}, {"GoogleFixedAdList", {21, 22, 23}}},
              {{"AppID", 21}, {"iconName", "duck"}, {"GoogleAdd", "https://store.example.com/d"}},
              {{"AppID", 22}, {"iconName", "cow"}, {"GoogleAdd", "https://store.example.com/c"}},
              {{"AppID", 23}, {"iconName", "sheep"}, {"GoogleAdd", "https://store.example.com/s"}}}}};
        auto& s = http.server();
        // The handler owns its copy of the dumped text, because the json objects end with the
        // constructor while requests come later.
        s.Get("/ad2/AdConfig.json", [d = ad.dump()](const httplib::Request&, httplib::Response& res) {
            res.set_content(d, "application/json");
        });
        s.Get("/adtop/AdTopConfig.json", [d = top.dump()](const httplib::Request&, httplib::Response& res) {
            res.set_content(d, "application/json");
        });
        // One handler serves both folders: the first match is the folder and goes unused, the
        // second is the file name that picks the answer.
        s.Get(R"(/(ad2|adtop)/Texture/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[2];
            if (name.rfind("good_", 0) == 0 || name == "duck.png" || name == "cow.png" || name == "sheep.png")
                return res.set_content(name.ends_with(".jpg") ? Fixture("poster.jpg") : Fixture("icon.png"),
                                       name.ends_with(".jpg") ? "image/jpeg" : "image/png");
            // This goes out as a successful answer, so only the content shows that it is no
            // picture.
            if (name == "html.png") return res.set_content("<html><body>Oops</body></html>", "text/html");
            if (name == "slow.png") {
                // Three seconds outlast the 1 s that PromoRoad puts in AdRequestTimeout_sec, so
                // slow.png is expected among the missing.
                http.WaitForStop(3s);
                return res.set_content(Fixture("icon.png"), "image/png");
            }
            if (name == "cut.png") {
                // The header promises 5000 bytes, but the first call sends at most 40 and the
                // next, at offset 40, returns false, which ends the transfer early.
                res.set_content_provider(5000, "image/png",
                                         [](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             std::string head = Fixture("icon.png").substr(0, 40);
                                             sink.write(head.data(), head.size());
                                             return true;
                                         });
                // Without this return the status below would turn the cut transfer into a plain
                // 404.
                return;
            }
            res.status = 404;
        });
        http.Start();
    }
};

struct Arrival {
    double t;
    std::string scene;
};

// Every file under the data folder outside the promotion cache, with its bytes (the settings file by
// name only: it holds the clock of the run).
std::map<std::string, std::string> Outside(const fs::path& root) {
    // Keyed by relative path, so two runs compare equal whatever order the folder is walked in.
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), root).string();
        if (rel.rfind("AD/", 0) == 0 || rel.rfind("AIAD/", 0) == 0) continue;
        out[rel] = rel.rfind("settings.json", 0) == 0 ? "" : *engine::Files::ReadAll(e.path());
    }
    return out;
}

struct PromoRoad {
    // Declared before the world and so destroyed after it: the server still stands while the game
    // shuts down.
    std::unique_ptr<PromoServer> server;
    std::unique_ptr<engine::TestWorld> world;
    std::optional<engine::InputReplay> replay;
    std::vector<Arrival> arrivals;
    std::vector<std::string> opened;
    int gatesSeen = 0, viewsSeen = 0;
    bool buttonSeen = false, panelShown = false;
    // The same gate or view is met on many frames; a set of instance ids counts it once.
    std::set<std::uint64_t> gates, views;

    explicit PromoRoad(bool online) {
        server = std::make_unique<PromoServer>();
        engine::TestWorld::Options o = GameContent();
        o.online = online;
        world = std::make_unique<engine::TestWorld>(o);
        UseTestModel();
        MgrData::SetAdHostOverride(server->http.Url());
        engine::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        for (const char* s : {"carassembly", "car01", "car02", "car03", "car04"})
            if (!engine::SceneManager::HasScene(s))
                engine::SceneManager::RegisterScene(s, [](engine::Scene&) {});
        std::string error;
        replay =
            engine::InputReplay::Load(fs::path(FARM_SOURCE_DIR) / "tests/road/data/promo_road.input", &error);
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so RunUntil
        // checks replay again before using it.
        EXPECT_TRUE(replay) << error;
        // Added before the first LoadScene, so that the splash is recorded too. The data object is
        // looked up on each load and skipped while it is null.
        engine::SceneManager::sceneLoaded().Add([this](engine::Scene& s, engine::LoadSceneKind) {
            arrivals.push_back({engine::Time::unscaledTime(), s.name()});
            // Short promotion timeouts keep the stalled answers from holding the test.
            if (MgrData* data = App::Data()) data->AdRequestTimeout_sec = 1;
        });
        engine::SceneManager::LoadScene(kFirstScene);
    }
    // The url handler captures this road, so it has to be cleared before the road goes. The body
    // runs before the members are destroyed, with the world still alive.
    ~PromoRoad() {
        engine::UrlOpener::SetHandler(nullptr);
        MgrData::SetAdHostOverride("");
        AdView::Message.reset();
    }
    void RunUntil(double t) {
        while (engine::Time::unscaledTime() < t) {
            // Touches go in before the step, so the frame about to run sees them.
            if (replay) replay->Advance(engine::Time::unscaledTime());
            world->Step();
            // Game time moves by steps; this short real pause gives the server's threads a chance
            // to answer meanwhile.
            std::this_thread::sleep_for(300us);
            for (auto* g : engine::GameObject::FindObjectsOfType<NumLockView>())
                gates.insert(g->InstanceId());
            for (auto* v : engine::GameObject::FindObjectsOfType<AdView>())
                views.insert(v->InstanceId());
            if (auto* b = engine::GameObject::FindObjectOfType<AdButton>(); b && b->_Tween->enabled())
                buttonSeen = true;
            if (auto* p = engine::GameObject::FindObjectOfType<AiAdPanel>(); p && p->UnitList.size() == 3)
                panelShown = true;
        }
    }
    // The cache runs wait on real answers (and stalls): let them end, a few seconds at most.
    void FinishCaches() {
        MgrData* data = App::Data();
        // The limit runs on the real clock, since the answers do too. Reaching it reports nothing
        // here; the picture checks afterwards would show what is unfinished.
        auto end = std::chrono::steady_clock::now() + 15s;
        while (data &&
               (data->IsRoutineRunning("CacheAdTextures") || data->IsRoutineRunning("CacheAiAdTextures")) &&
               std::chrono::steady_clock::now() < end) {
            world->Step();
            std::this_thread::sleep_for(2ms);
        }
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (auto& a : arrivals)
            out.push_back(a.scene);
        return out;
    }
    std::vector<std::string> Pictures(const char* kind) const {
        std::vector<std::string> out;
        std::error_code ec;
        // With the error code a folder that does not exist gives an empty list instead of an
        // exception. The walk has no fixed order, hence the sort.
        for (auto& e : fs::directory_iterator(world->dataDir() / kind / "Texture", ec))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST(PromoRoad, TheTitlesPromotionAsksTheGateAndTheStartButtonStillLeadsOn) {
    std::map<std::string, std::string> outsideOnline;
    std::vector<Arrival> arrivalsOnline;
    {
        PromoRoad road(/*online=*/true);
        road.RunUntil(29);
        EXPECT_TRUE(road.buttonSeen);
        road.FinishCaches();

        EXPECT_EQ(road.Scenes(),
                  (std::vector<std::string>{"splash", "logo", "title", "Loading", "selectscene"}));
        EXPECT_EQ(road.views.size(), 1u) << "the promotion button opened the list once";
        EXPECT_EQ(road.gates.size(), 2u) << "a tile and an icon each asked for the gate";
        EXPECT_TRUE(road.panelShown);
        EXPECT_TRUE(road.opened.empty()) << "no link leaves the game without the right answer";

        EXPECT_EQ(road.Pictures("AD"),
                  (std::vector<std::string>{"good_btn.png", "good_icon.png", "good_poster.jpg"}));
        EXPECT_EQ(road.Pictures("AIAD"), (std::vector<std::string>{"cow.png", "duck.png", "sheep.png"}));
        auto missing = MgrData::GetMissingTextures(AdCacheKind::AD);
        std::sort(missing.begin(), missing.end());
        // The names with path steps belong neither here nor among the cached pictures, and the
        // loop below checks that no request carried "..".
        EXPECT_EQ(missing, (std::vector<std::string>{"cut.png", "gone.png", "html.png", "slow.png"}));
        EXPECT_TRUE(MgrData::GetMissingTextures(AdCacheKind::AIAD).empty());
        for (const auto& r : road.server->http.Requests())
            EXPECT_EQ(r.find(".."), std::string::npos) << r;
        outsideOnline = Outside(road.world->dataDir());
        arrivalsOnline = road.arrivals;
    }

    // The offline twin: the same touches, no request, no promotion on screen, the same scene times and
    // the same files outside the promotion cache.
    PromoRoad road(/*online=*/false);
    // The server is up and the host override is set in this run too, so an empty request list
    // comes from the online option alone.
    road.RunUntil(29);
    EXPECT_EQ(road.Scenes(), (std::vector<std::string>{"splash", "logo", "title", "Loading", "selectscene"}));
    // Must hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(road.arrivals.size(), arrivalsOnline.size());
    for (std::size_t i = 0; i < road.arrivals.size(); ++i)
        EXPECT_DOUBLE_EQ(road.arrivals[i].t, arrivalsOnline[i].t) << road.arrivals[i].scene;
    EXPECT_TRUE(road.server->http.Requests().empty());
    EXPECT_TRUE(road.views.empty());
    EXPECT_TRUE(road.gates.empty());
    EXPECT_FALSE(road.panelShown);
    EXPECT_FALSE(fs::exists(road.world->dataDir() / "AD"));
    EXPECT_EQ(Outside(road.world->dataDir()), outsideOnline);
    roadkit::ExpectNothingMissing(*road.world);
}
