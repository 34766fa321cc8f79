/*
 * Runs the promotion picture cache against a local HTTP server and checks both ends: which
 * pictures were asked for and in what order, and what is then on disk. A test usually sets the
 * server's answers, may lay down files as if from an earlier run, starts the cache routine and
 * steps frames until it ends. The answers are read on the server's threads while the test thread
 * may change them, so the table is locked. The list of pictures that failed is kept in the
 * settings and carries over from one run to the next within a world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "../promo/PictureBytes.hpp"
#include "AppTestSupport.hpp"
#include "app/MgrData.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Network.hpp"
#include "support/HttpServer.hpp"
#include "support/TestWorld.hpp"

using engine::HttpServer;
using engine::TestWorld;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// One entry of the promotion document. The names carry no extension: the expected requests show
// .png for icon and button and .jpg for the poster. The poster flag also brings the button
// picture, while the icon flag brings the icon alone.
struct App_ {
    int id, version;
    bool icon, poster;  // RandomAd, RandomAdPoster
    std::string iconName = "icon", buttonEn = "btn_en", buttonCn = "btn_cn", posterName = "poster";
};

// The same apps give the same text, because nlohmann's default object sorts its keys. The tests
// rely on this when they compare a stored document byte for byte with a second call.
std::string AdDoc(const std::vector<App_>& apps) {
    // Starting from an explicit array matters for an empty app list, which would otherwise be
    // written as null. The braced lists below become objects because each element is a pair that
    // begins with a string.
    nlohmann::json items = nlohmann::json::array();
    for (const App_& a : apps)
        items.push_back({{"AppID", a.id},
                         {"Version", a.version},
                         {"RandomAd", a.icon},
                         {"RandomAdPoster", a.poster},
                         {"IconAdTexName", a.iconName},
                         {"TitleButtonTexNameEn", a.buttonEn},
                         {"TitleButtonTexNameCn", a.buttonCn},
                         {"BigAdTexName", a.posterName}});
    return nlohmann::json{{"PosterNum", 1}, {"ADItemMessages", items}}.dump();
}

// The promotion server: documents and pictures by name, answered as set.
struct PromoServer {
    HttpServer http;
    // Guards files: the handler reads it on the server's worker threads, while Set writes it from
    // the test thread.
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> files;  // route -> status, body

    PromoServer() {
        http.server().Get(R"(/(ad2|adtop)/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // These two routes hold the request for up to five seconds, well past the one-second
            // timeout set in CacheWorld. The wait comes before the lock, so a held request does
            // not block Set or other answers.
            if (req.path == "/ad2/stall.json" || req.path == "/ad2/Texture/stall.png") {
                http.WaitForStop(5s);
                return;
            }
            std::lock_guard lock(mutex);
            // The route with its query is tried first, then the bare path. For
            // "/ad2/Texture/icon?t=7.png" the path is "/ad2/Texture/icon" and the query is
            // "t=7.png"; with no entry for the whole, the entry "/ad2/Texture/icon" answers.
            auto it = files.find(req.path + (req.params.empty() ? "" : "?" + QueryOf(req.target)));
            if (it == files.end()) it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "application/octet-stream");
        });
        http.Start();
    }
    // Without a '?' find gives npos, npos + 1 wraps to 0 and the whole target comes back. The
    // handler calls this only when the request has parameters.
    static std::string QueryOf(const std::string& target) { return target.substr(target.find('?') + 1); }
    // Replaces an earlier answer for the same route, so a test can let a picture fail in one run
    // and arrive in the next.
    void Set(const std::string& route, std::string body, int status = 200) {
        std::lock_guard lock(mutex);
        files[route] = {status, std::move(body)};
    }
    // Requests other than the two documents, in order.
    std::vector<std::string> PictureRequests() const {
        // Cuts each request after "/Texture/", which is 9 characters: "/ad2/Texture/icon.png"
        // gives "icon.png". Queries and repeats are kept, so that retries can be counted.
        std::vector<std::string> out;
        for (auto& r : http.Requests())
            if (r.find("/Texture/") != std::string::npos) out.push_back(r.substr(r.find("/Texture/") + 9));
        return out;
    }
};

// The server is declared before the world and so is destroyed after it: the world never outlives
// the server it talks to. The data pointer is borrowed from the application root.
struct CacheWorld {
    PromoServer server;
    TestWorld world{Online()};
    MgrData* data = nullptr;
    fs::path ad, aiad;

    static TestWorld::Options Online() {
        TestWorld::Options o;
        o.online = true;
        return o;
    }
    explicit CacheWorld(bool chinese = false) {
        TestAppOptions opt;
        // AppID 5 is the unit whose lists AiDoc fills, so the icon panel tests depend on this
        // number.
        opt.extra = [](engine::GameObject& root) { root.GetComponent<App>()->_AppID = 5; };
        RegisterTestApp(opt);
        // The first access to a manager creates the root, so the template has to be registered
        // before this line.
        data = App::Data();
        // The language source is set to Player before the language is chosen, so that the button
        // picture does not depend on the machine the test runs on.
        App::Language()->type = LanguageSource::Player;
        App::Language()->SetLanguage(chinese ? LanguageType::Chinese : LanguageType::English);
        data->isCachaAD = true;
        data->AdRequestTimeout_sec = 1;
        MgrData::SetAdHostOverride(server.http.Url());
        ad = world.dataDir() / "AD";
        aiad = world.dataDir() / "AIAD";
        world.Step();
    }
    // The override is set through a static call and does not belong to this world's objects, so it
    // is undone here before the next test.
    ~CacheWorld() { MgrData::SetAdHostOverride(""); }

    // Starts the routine for the kind and steps frames until it ends, with ten seconds of real
    // time as the limit. The name must match the routine's own, or the loop ends at once. A
    // routine that has nothing to do passes straight through. A failed ASSERT leaves only this
    // function, and the calling test goes on.
    void Run(AdCacheKind kind) {
        const char* name = kind == AdCacheKind::AD ? "CacheAdTextures" : "CacheAiAdTextures";
        kind == AdCacheKind::AD ? data->StartCacheAd() : data->StartCacheAiAd();
        auto end = std::chrono::steady_clock::now() + 10s;
        while (data->IsRoutineRunning(name) && std::chrono::steady_clock::now() < end) {
            world.Step();
            // The transfers take real time, not game time, so each frame gives the other threads a
            // moment to work.
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_FALSE(data->IsRoutineRunning(name));
        world.Step();
    }
    // Lays down a file as an earlier run would have left it, making its folder first.
    void Cache(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        engine::Files::WriteAtomic(file, bytes);
    }
    std::vector<std::string> Pictures(const fs::path& root) const {
        std::vector<std::string> out;
        // With an error code, a missing Texture folder gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(root / "Texture", ec))
            out.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted by byte: "icon.png" comes before
        // "icon12.png" because '.' is less than '1'.
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(AdCache, PicturesFetchedFollowTheServerAndTheCachedCopy) {
    struct Case {
        const char* what;
        std::vector<App_> server;
        std::optional<std::vector<App_>> cached;  // none: first run
        Names present;                            // pictures already in AD/Texture
        // In the order asked: for each app the icon, then the button, then the poster.
        Names requested;
        // Sorted as Pictures returns them, hence not in the order of the requests.
        Names left;
    };
    // Versions decide first, files second. In "older on the server" the cached 3 is above the
    // server's 1, so the entry is current and only the two pictures missing from the folder are
    // fetched. In "flags choose the pictures" app 11 has just the poster flag and gets button and
    // poster, while app 12 has just the icon flag and gets i12.png.
    const Case cases[] = {
        {"first run fetches every flagged picture",
         {{11, 1, true, true}},
         std::nullopt,
         {},
         {"icon.png", "btn_en.png", "poster.jpg"},
         {"btn_en.png", "icon.png", "poster.jpg"}},
        {"same version, all present: nothing",
         {{11, 1, true, true}},
         {{{11, 1, true, true}}},
         {"icon.png", "btn_en.png", "poster.jpg"},
         {},
         {"btn_en.png", "icon.png", "poster.jpg"}},
        {"same version, poster missing",
         {{11, 1, true, true}},
         {{{11, 1, true, true}}},
         {"icon.png", "btn_en.png"},
         {"poster.jpg"},
         {"btn_en.png", "icon.png", "poster.jpg"}},
        {"newer on the server: all again",
         {{11, 2, true, true}},
         {{{11, 1, true, true}}},
         {"icon.png", "btn_en.png", "poster.jpg"},
         {"icon.png", "btn_en.png", "poster.jpg"},
         {"btn_en.png", "icon.png", "poster.jpg"}},
        {"older on the server counts as current",
         {{11, 1, true, true}},
         {{{11, 3, true, true}}},
         {"icon.png"},
         {"btn_en.png", "poster.jpg"},
         {"btn_en.png", "icon.png", "poster.jpg"}},
        {"a new app",
         {{11, 1, true, true}, {12, 1, true, false, "icon12"}},
         {{{11, 1, true, true}}},
         {"icon.png", "btn_en.png", "poster.jpg"},
         {"icon12.png"},
         {"btn_en.png", "icon.png", "icon12.png", "poster.jpg"}},
        {"flags choose the pictures",
         {{11, 1, false, true}, {12, 1, true, false, "i12", "b12", "c12", "p12"}},
         std::nullopt,
         {},
         {"btn_en.png", "poster.jpg", "i12.png"},
         {"btn_en.png", "i12.png", "poster.jpg"}},
        {"an empty name has no picture", {{11, 1, true, true, "", "", "", ""}}, std::nullopt, {}, {}, {}},
        {"query names are asked with their query and kept without",
         {{11, 1, true, false, "icon?t=7"}},
         std::nullopt,
         {},
         {"icon?t=7.png"},
         {"icon.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CacheWorld w;
        w.server.Set("/ad2/AdConfig.json", AdDoc(c.server));
        // More pictures are served than the cases expect, such as b12.png and btn_cn.png. A wrong
        // request would therefore succeed and show up both in the requests and in the folder. The
        // plain "icon" answers the name with a query.
        for (const char* n :
             {"icon.png", "icon", "btn_en.png", "icon12.png", "i12.png", "b12.png", "btn_cn.png"})
            w.server.Set(std::string("/ad2/Texture/") + n, PngBytes(64, 64));
        for (const char* n : {"poster.jpg", "p12.jpg"})
            w.server.Set(std::string("/ad2/Texture/") + n, JpegBytes(400, 300));
        if (c.cached) w.Cache(w.ad / "AdConfig.json", AdDoc(*c.cached));
        for (const auto& p : c.present)
            w.Cache(w.ad / "Texture" / p, p.ends_with(".jpg") ? JpegBytes(400, 300) : PngBytes(64, 64));
        w.Run(AdCacheKind::AD);
        EXPECT_EQ(w.server.PictureRequests(), c.requested);
        EXPECT_EQ(w.Pictures(w.ad), c.left);
        // The server's document replaces the cached one even when no picture had to be fetched.
        EXPECT_EQ(engine::Files::ReadAll(w.ad / "AdConfig.json"), AdDoc(c.server));
        EXPECT_TRUE(MgrData::GetMissingTextures(AdCacheKind::AD).empty());
    }
}

TEST(AdCache, TheButtonPictureFollowsTheLanguage) {
    // With the poster flag alone, the document names both buttons and only the Chinese one may be
    // requested.
    CacheWorld w(/*chinese=*/true);
    w.server.Set("/ad2/AdConfig.json", AdDoc({{11, 1, false, true}}));
    w.server.Set("/ad2/Texture/btn_cn.png", PngBytes(64, 64));
    w.server.Set("/ad2/Texture/poster.jpg", JpegBytes(64, 64));
    w.Run(AdCacheKind::AD);
    EXPECT_EQ(w.server.PictureRequests(), (Names{"btn_cn.png", "poster.jpg"}));
}

// "a.png" is a tail of "aa.png", so a list searched by substring would mix the two up. The test
// has both in play: "aa.png" is remembered from before and arrives, "a.png" fails in the same run.
TEST(AdCache, FailedPicturesAreRememberedAsWholeNamesAndFetchedFirstNextTime) {
    CacheWorld w;
    // Each entry ends with '|', the last one too.
    engine::Settings::SetString("ADMissingTexturePathCollection", "aa.png|");
    w.server.Set("/ad2/AdConfig.json", AdDoc({{11, 1, true, true, "a"}}));
    w.server.Set("/ad2/Texture/aa.png", PngBytes(8, 8));
    w.server.Set("/ad2/Texture/btn_en.png", "<html>oops</html>");  // not a picture
    w.server.Set("/ad2/Texture/poster.jpg", JpegBytes(10, 10), 500);
    // "a.png" is missing on the server: a 404, asked once.
    w.Run(AdCacheKind::AD);
    // The remembered "aa.png" comes first although the document does not name it. The 404 and the
    // body that is no picture are asked once each, while the status 500 is asked three times.
    EXPECT_EQ(w.server.PictureRequests(),
              (Names{"aa.png", "a.png", "btn_en.png", "poster.jpg", "poster.jpg", "poster.jpg"}));
    EXPECT_EQ(w.Pictures(w.ad), (Names{"aa.png"}));
    EXPECT_EQ(MgrData::GetMissingTextures(AdCacheKind::AD), (Names{"a.png", "btn_en.png", "poster.jpg"}));
    EXPECT_TRUE(w.world.SawWarning("Not a picture we keep"));

    // Next run: the missing ones first; those that now arrive leave the list.
    w.server.http.ClearRequests();
    w.server.Set("/ad2/Texture/a.png", PngBytes(8, 8));
    w.server.Set("/ad2/Texture/poster.jpg", JpegBytes(10, 10));
    w.Run(AdCacheKind::AD);
    // The three remembered names are tried first, in list order. "btn_en.png" fails again, and
    // since its file is still missing the pass over the document asks for it a second time. It
    // stays in the list only once.
    EXPECT_EQ(w.server.PictureRequests(), (Names{"a.png", "btn_en.png", "poster.jpg", "btn_en.png"}));
    EXPECT_EQ(MgrData::GetMissingTextures(AdCacheKind::AD), (Names{"btn_en.png"}));
    EXPECT_EQ(w.Pictures(w.ad), (Names{"a.png", "aa.png", "poster.jpg"}));
}

// Three attempts with a timeout of one second each take about three seconds, which fits in the ten
// that Run allows.
TEST(AdCache, AStalledPictureIsAskedThreeTimesThenRemembered) {
    CacheWorld w;
    w.server.Set("/ad2/AdConfig.json", AdDoc({{11, 1, true, false, "stall"}}));
    w.Run(AdCacheKind::AD);
    EXPECT_EQ(w.server.PictureRequests(), (Names{"stall.png", "stall.png", "stall.png"}));
    EXPECT_EQ(MgrData::GetMissingTextures(AdCacheKind::AD), (Names{"stall.png"}));
}

// Works on the settings alone, without an application root. The second add of "a.png" changes
// nothing, and removing "a" matches no whole entry, so "aa.png" stays. The other kind has a list
// of its own.
TEST(AdCache, MissingListEditsWholeEntries) {
    TestWorld world;
    MgrData::AddMissingTexture(AdCacheKind::AD, "aa.png");
    MgrData::AddMissingTexture(AdCacheKind::AD, "a.png");
    MgrData::AddMissingTexture(AdCacheKind::AD, "a.png");
    EXPECT_EQ(engine::Settings::GetString("ADMissingTexturePathCollection"), "aa.png|a.png|");
    MgrData::RemoveMissingTexture(AdCacheKind::AD, "a.png");
    EXPECT_EQ(engine::Settings::GetString("ADMissingTexturePathCollection"), "aa.png|");
    MgrData::RemoveMissingTexture(AdCacheKind::AD, "a");
    EXPECT_EQ(MgrData::GetMissingTextures(AdCacheKind::AD), (Names{"aa.png"}));
    EXPECT_TRUE(MgrData::GetMissingTextures(AdCacheKind::AIAD).empty());
}

// The versions agree and the file exists, so only a look at its content can lead to the new
// request.
TEST(AdCache, ADamagedCachedPictureIsFetchedAgain) {
    CacheWorld w;
    w.server.Set("/ad2/AdConfig.json", AdDoc({{11, 1, true, false}}));
    w.server.Set("/ad2/Texture/icon.png", PngBytes(64, 64));
    w.Cache(w.ad / "AdConfig.json", AdDoc({{11, 1, true, false}}));
    w.Cache(w.ad / "Texture" / "icon.png", "GIF89a truncated");
    w.Run(AdCacheKind::AD);
    EXPECT_EQ(w.server.PictureRequests(), (Names{"icon.png"}));
    EXPECT_EQ(engine::Files::ReadAll(w.ad / "Texture" / "icon.png"), PngBytes(64, 64));
}

TEST(AdCache, ADamagedCachedDocumentCountsAsAbsent) {
    CacheWorld w;
    w.server.Set("/ad2/AdConfig.json", AdDoc({{11, 1, true, false}}));
    w.server.Set("/ad2/Texture/icon.png", PngBytes(64, 64));
    // The text ends inside its array and cannot be parsed. The run has to go on as a first run and
    // write the server's document over it.
    w.Cache(w.ad / "AdConfig.json", "{\"ADItemMessages\": [");
    w.Run(AdCacheKind::AD);
    EXPECT_EQ(w.server.PictureRequests(), (Names{"icon.png"}));
    EXPECT_EQ(engine::Files::ReadAll(w.ad / "AdConfig.json"), AdDoc({{11, 1, true, false}}));
}

// Every file under root with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    // A root that does not exist gives an empty map, not an exception.
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file())
            out[fs::relative(e.path(), root).string()] = *engine::Files::ReadAll(e.path());
    return out;
}

// A document that cannot be used must stop the run before anything else happens. The remembered
// "icon.png" and the server's picture of another size are there to show it: a run that went on
// would ask for the picture and change the file.
TEST(AdCache, DocumentFaultsLeaveTheCacheByteIdentical) {
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The refused documents with apps carry version 9 against the cached 1, so accepting one would
    // cause requests. The 20 MB body is valid JSON with a proper list, which leaves its size as
    // the only reason to refuse it. Status 0 is no HTTP status and marks the stalled case.
    const Case cases[] = {
        {"404", "", 404},
        {"500", AdDoc({{11, 9, true, true}}), 500},
        {"html", "<html><body>Maintenance</body></html>", 200},
        {"a list", "[]", 200},
        {"wrong types", R"({"ADItemMessages": "none"})", 200},
        {"truncated", AdDoc({{11, 9, true, true}}).substr(0, 40), 200},
        {"20 MB", "{\"ADItemMessages\": [], \"pad\": \"" + std::string(20u << 20, 'x') + "\"}", 200},
        {"stalled", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CacheWorld w;
        // The '#' turns whatever path is appended to the host into a URL fragment, which is not
        // sent, so the document request reaches the stalling route.
        if (c.status == 0)
            w.data->SetAdHostOverride(w.server.http.Url("/ad2/stall.json#"));
        else
            w.server.Set("/ad2/AdConfig.json", c.body, c.status);
        w.server.Set("/ad2/Texture/icon.png", PngBytes(64, 64));
        w.Cache(w.ad / "AdConfig.json", AdDoc({{11, 1, true, true}}));
        w.Cache(w.ad / "Texture" / "icon.png", PngBytes(32, 32));
        engine::Settings::SetString("ADMissingTexturePathCollection", "icon.png|");
        // Stepping before the snapshot puts files written during this frame into the state
        // compared against.
        w.world.Step();
        auto before = Snapshot(w.world.dataDir());
        w.Run(AdCacheKind::AD);
        EXPECT_EQ(Snapshot(w.world.dataDir()), before);
        EXPECT_TRUE(w.server.PictureRequests().empty());
    }
}

// The names climb with "..", start at the root, or hide the dots and slashes in percent codes.
// They are refused before any request, and the ordinary name after them is still fetched.
TEST(AdCache, HostileNamesChangeNothingOutsideTheCacheFolders) {
    CacheWorld w;
    const std::vector<App_> apps = {
        {11, 1, true, true, "../../LandState.txt?t=1", "../settings", "..\\..\\x", "/etc/passwd"},
        {12, 1, true, false, "AD/../../evil"},
        {13, 1, true, false, "%2e%2e%2fsettings"},
        {14, 1, true, false, "good"},
    };
    w.server.Set("/ad2/AdConfig.json", AdDoc(apps));
    w.server.Set("/ad2/Texture/good.png", PngBytes(16, 16));
    w.world.Step();
    auto outside = [&] {
        auto all = Snapshot(w.world.dataDir());
        // The trailing slash limits the exception to the contents of the two cache folders; a file
        // beside them whose name merely begins with "AD" is still compared.
        std::erase_if(all,
                      [](auto& kv) { return kv.first.starts_with("AD/") || kv.first.starts_with("AIAD/"); });
        return all;
    };
    auto before = outside();
    w.Run(AdCacheKind::AD);
    EXPECT_EQ(outside(), before);
    EXPECT_EQ(w.server.PictureRequests(), (Names{"good.png"}));
    EXPECT_EQ(w.Pictures(w.ad), (Names{"good.png"}));
    // A refused name is not remembered as missing, so the next run does not try it either.
    EXPECT_TRUE(MgrData::GetMissingTextures(AdCacheKind::AD).empty());
    EXPECT_TRUE(w.world.SawWarning("Promotion picture name refused"));
}

// Unit 5 is the game itself and holds the lists; the others are the apps they point to. Type 0
// selects the smart list with 7 and 8, type 1 the fixed list with 9. The second argument raises
// the version of app 7 alone.
std::string AiDoc(int type, int ownVersionOf7 = 1) {
    nlohmann::json units = nlohmann::json::array();
    units.push_back(
        {{"AppID", 5}, {"GoogleSmartAdList", {7, 8}}, {"GoogleFixedAdList", {9}}, {"iconName", "own"}});
    units.push_back({{"AppID", 7}, {"Version", ownVersionOf7}, {"iconName", "seven"}});
    units.push_back({{"AppID", 8}, {"Version", 1}, {"iconName", "eight"}});
    units.push_back({{"AppID", 9}, {"Version", 1}, {"iconName", "nine"}});
    return nlohmann::json{{"Type", type}, {"ADUnitMessages", units}}.dump();
}

TEST(AdCache, IconPanelFetchesTheIconsOfThisGamesListForTheEdition) {
    struct Case {
        const char* what;
        std::string server;
        std::optional<std::string> cached;
        Names present;
        Names requested;
    };
    // In the last case app 7 goes from version 1 to 2 while 8 stays at 1, so "seven.png" is
    // fetched again although present and "eight.png" is left. The game's own icon is served but
    // expected in no case.
    const Case cases[] = {
        {"smart list, first run", AiDoc(0), std::nullopt, {}, {"seven.png", "eight.png"}},
        {"fixed list", AiDoc(1), std::nullopt, {}, {"nine.png"}},
        {"all current", AiDoc(0), AiDoc(0), {"seven.png", "eight.png"}, {}},
        {"one file missing", AiDoc(0), AiDoc(0), {"seven.png"}, {"eight.png"}},
        {"newer version on the server", AiDoc(0, 2), AiDoc(0, 1), {"seven.png", "eight.png"}, {"seven.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CacheWorld w;
        w.server.Set("/adtop/AdTopConfig.json", c.server);
        for (const char* n : {"seven.png", "eight.png", "nine.png", "own.png"})
            w.server.Set(std::string("/adtop/Texture/") + n, PngBytes(32, 32));
        if (c.cached) w.Cache(w.aiad / "AdTopConfig.json", *c.cached);
        for (const auto& p : c.present)
            w.Cache(w.aiad / "Texture" / p, PngBytes(32, 32));
        w.Run(AdCacheKind::AIAD);
        EXPECT_EQ(w.server.PictureRequests(), c.requested);
        EXPECT_EQ(engine::Files::ReadAll(w.aiad / "AdTopConfig.json"), c.server);
    }
}

TEST(AdCache, OfflineOrUnsetNothingIsAsked) {
    CacheWorld w;
    w.server.Set("/ad2/AdConfig.json", AdDoc({{11, 1, true, true}}));
    engine::Network::SetForceOffline(true);
    w.Run(AdCacheKind::AD);
    // Switched back before the second half, so that the unset flag alone has to prevent the
    // requests there.
    engine::Network::SetForceOffline(false);
    w.data->isCachaAD = false;
    w.Run(AdCacheKind::AD);
    // Counts all requests, the document included, unlike PictureRequests.
    EXPECT_TRUE(w.server.http.Requests().empty());
    EXPECT_FALSE(fs::exists(w.ad));
}

}  // namespace
