/*
 * Keeps a local copy of two promotion documents and their pictures, one routine per document. A
 * run fetches the server document, retries the pictures that failed earlier, compares app versions
 * with the cached document, downloads what is new or damaged, and stores the server document last.
 * Names that fail are kept in the settings, one list per kind, which DownloadTexture updates after
 * each picture. The two runs share the request, download and list helpers but use separate folders
 * and keys, so they can run side by side.
 */
#include "app/MgrData.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/MgrLanguage.hpp"
#include "app/OutboundLinks.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Resources.hpp"
#include "engine/io/Settings.hpp"
#include "engine/platform/Locale.hpp"
#include "engine/platform/Network.hpp"
#include "promo/AdFiles.hpp"
#include "promo/AdMessage.hpp"

namespace {

namespace fs = std::filesystem;

const char* MissingKey(AdCacheKind kind) {
    return kind == AdCacheKind::AD ? "ADMissingTexturePathCollection" : "AIADMissingTexturePathCollection";
}

// Empty pieces are dropped. "a.png|b.png|" gives two names: the bars at 5 and 11 end them, and the
// last pass starts at 12, the text's end, and finds nothing to add.
std::vector<std::string> SplitEntries(std::string_view text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t bar = text.find('|', from);
        if (bar == std::string_view::npos) bar = text.size();
        if (bar > from) out.emplace_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    return out;
}

// Each entry ends with a bar, the last one too. A name must not contain "|", because SplitEntries
// would read it back as two.
std::string JoinEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& e : entries)
        text += e + "|";
    return text;
}

// The promotion server of this edition from the address file; the Apple edition has one for China.
std::string PromotionHost(ExportType edition) {
    std::string key = OutboundLinks::StoreFamily(edition);
    // For this case the address looked up is "promotion.appleCN", whatever StoreFamily returned.
    if (edition == ExportType::ApplePay && engine::Locale::DeviceCountry() == "CN") key = "appleCN";
    return OutboundLinks::Get("promotion." + key);
}

// Only LanguageType::Chinese counts. ChineseTraditional, or having no language manager yet, gives
// false, and the caller then takes the English button picture.
bool IsChinese() {
    MgrLanguage* language = App::Language();
    return language && language->GetLanguage() == LanguageType::Chinese;
}

// Without an App the edition is GoogleFree, so the address lookup and the switch over editions
// still have a value to work with.
ExportType Edition() {
    App* app = App::Instance();
    return app ? app->_ExportType : ExportType::GoogleFree;
}

int OwnAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

// A file under the cache that is there and holds an acceptable picture; a damaged one is removed so it
// counts as missing and is fetched again.
bool HasGoodPicture(const fs::path& file) {
    if (promo::IsAcceptablePictureFile(file)) return true;
    std::error_code ec;
    // A file that is merely absent is the normal case before a first download, so it gives no
    // warning. The calls taking ec report a file system error there instead of throwing.
    if (fs::exists(file, ec)) {
        engine::Log::Warning("Removing a damaged promotion picture " + file.string());
        fs::remove(file, ec);
    }
    return false;
}

// True only when the file can be read and parse accepts its bytes; parse must return something
// with has_value, such as an optional.
template <class Parse>
bool CachedDocumentReads(const fs::path& file, Parse parse) {
    auto bytes = engine::Files::ReadAll(file);
    return bytes && parse(*bytes).has_value();
}

// Retries are for a server that is busy or slow, never for one that says the file is not there.
bool WorthRetrying(const engine::WebRequest& r) {
    const std::string& e = r.error();
    // "imeout" matches both "Timeout" and "timeout". A 503 is tried again, while a 404 without
    // such a text is not.
    return r.status() >= 500 || e.find("imeout") != std::string::npos ||
           e.find("timed out") != std::string::npos;
}

}  // namespace

void MgrData::Awake() {
    // The first-run consent starts the downloads by name.
    AddHook("StartCacheAd", [this] { StartCacheAd(); });
    AddHook("StartCacheAiAd", [this] { StartCacheAiAd(); });
    std::string dir = engine::Settings::FilePath().parent_path().string();
    LocalCachaUrl = dir + "/";
    LocalDownloadUrl = "file://" + dir + "/";
}

// Other editions start nothing here, but the hooks and the public start methods still work for
// them. The isCachaAD test is made inside the start methods.
void MgrData::Start() {
    ExportType edition = Edition();
    if (edition == ExportType::GoogleFree || edition == ExportType::AmazonFree) {
        StartCacheAd();
        StartCacheAiAd();
    }
}

std::string MgrData::ServerBase(std::string_view path) const {
    std::string host = adHostOverride_.empty() ? PromotionHost(Edition()) : adHostOverride_;
    // An empty host gives an empty base, not a bare "/ad2/", because the cache runs test for an
    // empty base to end before any request.
    if (host.empty()) return {};
    return host + std::string(path);
}

std::string MgrData::GetAdServerUrl() const {
    return ServerBase("/ad2/");
}

std::string MgrData::GetAdTopServerUrl() const {
    return ServerBase("/adtop/");
}

std::string MgrData::CacheFolder(AdCacheKind kind) {
    return kind == AdCacheKind::AD ? "AD/" : "AIAD/";
}

void MgrData::StartCacheAd() {
    if (!isCachaAD) return;
    // The old run is stopped first, so two runs never work on the same document and picture folder
    // at once. The routine name must be the same in both calls.
    StopRoutine("CacheAdTextures");
    StartRoutine("CacheAdTextures", CacheAdTextures());
}

void MgrData::StartCacheAiAd() {
    if (!isCachaAD) return;
    StopRoutine("CacheAiAdTextures");
    StartRoutine("CacheAiAdTextures", CacheAiAdTextures());
}

std::shared_ptr<engine::WebRequest> MgrData::AdRequest(const std::string& url, std::size_t maxBytes) const {
    auto r = engine::WebRequest::Get(url);
    r->SetOwner(*this);
    // With the default of 15 seconds the connection gets 5 and the whole request 15; the low speed
    // limit below uses the same 5.
    r->SetTimeouts(AdRequestTimeout_sec / 3, AdRequestTimeout_sec);
    r->SetLowSpeedLimit(256, AdRequestTimeout_sec / 3);
    r->SetMaxBodyBytes(maxBytes);
    // Offline or with the server failing the promotion stays away without a word; the run logs its own.
    r->SetQuiet();
    return r;
}

// On failure *out is left as it was, so callers pass an empty string and let the parser decide.
// The string must outlive this routine: both cache runs hold it in their own frame and await the
// fetch.
engine::Routine MgrData::FetchDocument(std::string url, std::size_t maxBytes, std::string* out) const {
    auto r = AdRequest(url, maxBytes);
    co_await r->Wait();
    if (r->succeeded())
        *out = r->body();
    else
        engine::Log::Info("Promotion document not read: " + r->error() + ": " + url);
}

void MgrData::AddMissingTexture(AdCacheKind kind, std::string_view name) {
    auto entries = GetMissingTextures(kind);
    // A name already listed is not added again, and the settings are not written, so repeated
    // failures do not lengthen the list.
    if (std::find(entries.begin(), entries.end(), name) != entries.end()) return;
    entries.emplace_back(name);
    std::string text = JoinEntries(entries);
    engine::Settings::SetString(MissingKey(kind), text);
    engine::Log::Info(text);
}

void MgrData::RemoveMissingTexture(AdCacheKind kind, std::string_view name) {
    auto entries = GetMissingTextures(kind);
    // Compares whole names, so removing "car.png" leaves "redcar.png" in place. When nothing
    // matches, the settings are not written.
    auto end = std::remove(entries.begin(), entries.end(), name);
    if (end == entries.end()) return;
    entries.erase(end, entries.end());
    engine::Settings::SetString(MissingKey(kind), JoinEntries(entries));
}

std::vector<std::string> MgrData::GetMissingTextures(AdCacheKind kind) {
    return SplitEntries(engine::Settings::GetString(MissingKey(kind)));
}

// Ends in one of three ways: the name is skipped without a change to the missing list, the picture
// is written and its name leaves that list, or the failure puts the name on it. The caller gets no
// result and goes on with its next picture.
engine::Routine MgrData::DownloadTexture(AdCacheKind kind, std::string serverFolder, std::string localFolder,
                                         std::string name) {
    if (promo::IsNoPicture(name)) co_return;
    auto file = promo::CacheFileName(name);
    if (!file) {
        // A refused name is not put on the missing list, as trying it again would end the same
        // way.
        engine::Log::Warning("Promotion picture name refused: " + name);
        co_return;
    }
    const std::string url = serverFolder + name;
    std::shared_ptr<engine::WebRequest> r;
    float backoff_sec = 0.5f;
    // At most three requests, with waits of 0.5 and 1 second between them. Each attempt needs a
    // new request, and r keeps the last one for the checks below.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            co_await engine::RealSeconds{backoff_sec};
            backoff_sec *= 2;
        }
        r = AdRequest(url, promo::kMaxPictureBytes);
        co_await r->Wait();
        if (r->succeeded() || !WorthRetrying(*r)) break;
    }
    std::string error = r->error();
    // A request can succeed and still bring something else, such as an error page, so the body is
    // checked before it can replace a cached picture.
    if (error.empty() && !promo::IsAcceptablePicture(r->body(), *file)) error = "Not a picture we keep";
    if (error.empty()) {
        fs::path folder(localFolder);
        if (engine::Files::MakeFolders(folder) && engine::Files::WriteAtomic(folder / *file, r->body())) {
            // The name leaves the missing list only after the file is written; a failed write
            // falls through and records it as missing.
            RemoveMissingTexture(kind, name);
            engine::Log::Info((folder / *file).string());
            co_return;
        }
        error = "Cannot write the cache";
    }
    AddMissingTexture(kind, name);
    engine::Log::Warning(error + ":" + url);
}

engine::Routine MgrData::CacheAdTextures() {
    if (!engine::Network::IsReachable()) co_return;
    const std::string base = GetAdServerUrl();
    if (base.empty()) co_return;
    engine::Log::Info(base);
    co_await engine::Seconds{0.1f};

    std::string serverBytes;
    co_await FetchDocument(base + "AdConfig.json", promo::kMaxDocumentBytes, &serverBytes);
    auto server = promo::ParseAdMessage(serverBytes);
    // This comes before any folder or file is touched, so an unreadable server document leaves the
    // cache as it was.
    if (!server) co_return;

    const fs::path root = fs::path(LocalCachaUrl) / CacheFolder(AdCacheKind::AD);
    const fs::path textures = root / "Texture";
    const fs::path document = root / "AdConfig.json";
    engine::Files::MakeFolders(textures);
    // First run, or a cached copy that no longer reads: the server copy stands in for it, so every
    // picture counts as missing.
    if (!CachedDocumentReads(document, promo::ParseAdMessage))
        engine::Files::WriteAtomic(document, serverBytes);

    std::string cachedBytes;
    // Reads back what is on disk now. If the server copy was just written there, the versions are
    // equal and the picture files alone decide what is fetched.
    co_await FetchDocument(LocalDownloadUrl + CacheFolder(AdCacheKind::AD) + "AdConfig.json",
                           promo::kMaxDocumentBytes, &cachedBytes);
    auto cached = promo::ParseAdMessage(cachedBytes);

    const std::string serverTextures = base + "Texture/";
    // Runs before the list is built, so a picture recovered here can already count as present. The
    // loop goes over its own copy of the names, because DownloadTexture changes the stored list.
    for (const std::string& name : GetMissingTextures(AdCacheKind::AD))
        co_await DownloadTexture(AdCacheKind::AD, serverTextures, textures.string(), name);

    std::vector<std::string> list;
    if (cached) {
        const bool chinese = IsChinese();
        for (const AdItemMessage& app : server->ADItemMessages) {
            const std::string button =
                (chinese ? app.TitleButtonTexNameCn : app.TitleButtonTexNameEn) + ".png";
            const std::string icon = app.IconAdTexName + ".png";
            const std::string poster = app.BigAdTexName + ".jpg";
            // Current means the cached document has this app at the same or a higher version. With
            // server version 3 and cached version 2 the pictures are fetched again even if their
            // files are there.
            const bool current = std::any_of(
                cached->ADItemMessages.begin(), cached->ADItemMessages.end(),
                [&](const AdItemMessage& c) { return c.AppID == app.AppID && c.Version >= app.Version; });
            auto add = [&](const std::string& name, bool flag) {
                if (!flag || promo::IsNoPicture(name)) return;
                // Only a current app's file is examined, and a damaged one is removed by that
                // check. An outdated picture stays in place until its download replaces it.
                if (current) {
                    auto file = promo::CacheFileName(name);
                    if (file && HasGoodPicture(textures / *file)) return;
                }
                list.push_back(name);
            };
            // The icon depends on RandomAd, while the button and the poster both depend on
            // RandomAdPoster.
            add(icon, app.RandomAd);
            add(button, app.RandomAdPoster);
            add(poster, app.RandomAdPoster);
        }
    }
    for (const std::string& name : list)
        co_await DownloadTexture(AdCacheKind::AD, serverTextures, textures.string(), name);
    // Stored last on purpose: if the run is stopped earlier, the old versions remain and the
    // changed pictures are listed again next time. Pictures that failed do not hold this back, as
    // the missing list remembers them.
    engine::Files::WriteAtomic(document, serverBytes);
}

// Follows the same steps as CacheAdTextures, but fetches only icons, and only those of the apps
// that this app's own entry names for the running edition.
engine::Routine MgrData::CacheAiAdTextures() {
    if (!engine::Network::IsReachable()) co_return;
    const std::string base = GetAdTopServerUrl();
    if (base.empty()) co_return;
    engine::Log::Info(base);
    co_await engine::Seconds{0.1f};

    std::string serverBytes;
    co_await FetchDocument(base + "AdTopConfig.json", promo::kMaxDocumentBytes, &serverBytes);
    auto server = promo::ParseAiAdMessage(serverBytes);
    if (!server) co_return;

    const fs::path root = fs::path(LocalCachaUrl) / CacheFolder(AdCacheKind::AIAD);
    const fs::path textures = root / "Texture";
    const fs::path document = root / "AdTopConfig.json";
    engine::Files::MakeFolders(textures);
    // First run, or a cached copy that no longer reads: the server copy stands in for it, so every
    // picture counts as missing.
    if (!CachedDocumentReads(document, promo::ParseAiAdMessage))
        engine::Files::WriteAtomic(document, serverBytes);

    std::string cachedBytes;
    co_await FetchDocument(LocalDownloadUrl + CacheFolder(AdCacheKind::AIAD) + "AdTopConfig.json",
                           promo::kMaxDocumentBytes, &cachedBytes);
    auto cached = promo::ParseAiAdMessage(cachedBytes);

    const std::string serverTextures = base + "Texture/";
    for (const std::string& name : GetMissingTextures(AdCacheKind::AIAD))
        co_await DownloadTexture(AdCacheKind::AIAD, serverTextures, textures.string(), name);

    std::vector<std::string> list;
    const int own = OwnAppId();
    // If the document has no entry for this app, no icons are listed, but the document is still
    // stored at the end.
    auto unit = std::find_if(server->ADUnitMessages.begin(), server->ADUnitMessages.end(),
                             [own](const AdUnitMessage& u) { return u.AppID == own; });
    if (unit != server->ADUnitMessages.end()) {
        const bool smart = server->Type == 0;
        const std::vector<int>* ids = nullptr;
        // Picks one id list by store and by Type, where 0 selects the smart list and any other
        // value the fixed one. Free and paid editions of a store share their lists. A new edition
        // needs a case here, because ids is dereferenced right after the switch.
        switch (Edition()) {
            case ExportType::GoogleFree:
            case ExportType::GooglePaid:
                ids = smart ? &unit->GoogleSmartAdList : &unit->GoogleFixedAdList;
                break;
            case ExportType::AmazonFree:
            case ExportType::AmazonPaid:
                ids = smart ? &unit->AmazonSmartAdList : &unit->AmazonFixedAdList;
                break;
            case ExportType::HuaWeiFree:
            case ExportType::HuaWeiPaid:
                ids = smart ? &unit->HuaWeiSmartAdList : &unit->HuaWeiFixedAdList;
                break;
            case ExportType::ApplePay:
                ids = smart ? &unit->AppleSmartAdList : &unit->AppleFixedAdList;
                break;
        }
        // Icons are queued in the order of the ids. With ids 7 and 3, the icon of app 7 comes
        // first; an id without an entry in the document adds nothing.
        for (int id : *ids) {
            for (const AdUnitMessage& app : server->ADUnitMessages) {
                if (app.AppID != id) continue;
                const std::string icon = app.iconName + ".png";
                if (promo::IsNoPicture(icon)) continue;
                bool current = false;
                if (cached) {
                    auto file = promo::CacheFileName(icon);
                    // The order of the conditions matters: HasGoodPicture comes last because it
                    // opens the file and may delete it, which should happen only when the version
                    // is current. Without a cached document current stays false and the icon is
                    // fetched.
                    current = std::any_of(cached->ADUnitMessages.begin(), cached->ADUnitMessages.end(),
                                          [&](const AdUnitMessage& c) {
                                              return c.AppID == app.AppID && c.Version >= app.Version;
                                          }) &&
                              file && HasGoodPicture(textures / *file);
                }
                if (!current) list.push_back(icon);
            }
        }
    }
    for (const std::string& name : list)
        co_await DownloadTexture(AdCacheKind::AIAD, serverTextures, textures.string(), name);
    // As in the other run, this must follow the downloads, or a stopped run would leave new
    // versions on record beside old icons.
    engine::Files::WriteAtomic(document, serverBytes);
}
