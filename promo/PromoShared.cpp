/*
 * Loads promotion pictures and opens store pages under common rules. LoadPicture asks
 * PictureAddress for a cached file or a server address, fetches it, checks the bytes and decodes
 * them when the shared frame budget allows. OpenStoreLink picks the link for the running edition
 * and lets it through only if IsStoreLink accepts its host. The load reads the cache and removes
 * bad files from it, but does not add any.
 */
#include "promo/PromoShared.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/App.hpp"
#include "app/MgrPrefab.hpp"
#include "app/OutboundLinks.hpp"
#include "engine/io/Resources.hpp"
#include "engine/io/Url.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/Texture.hpp"
#include "promo/AdFiles.hpp"

namespace promo {
namespace {

namespace fs = std::filesystem;

// Decodes done in the current frame, across every promotion load.
struct DecodeBudget {
    std::uint64_t frame = 0;
    int used = 0;
    // Returning true uses up a slot, so a caller must decode after one success and not ask again.
    // The count restarts when the frame number changes; a third request in the same frame gets
    // false.
    bool Take() {
        if (frame != engine::Time::frameCount()) {
            frame = engine::Time::frameCount();
            used = 0;
        }
        if (used >= kDecodesPerFrame) return false;
        ++used;
        return true;
    }
};
DecodeBudget g_budget;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The host of an https address, lower case; "" for anything else.
std::string LinkHost(std::string_view url) {
    auto parts = engine::SplitUrl(url);
    if (!parts || parts->scheme != "https") return {};
    return Lower(parts->host);
}

// The store host of the running edition, from the address file.
std::string StoreHost() {
    App* app = App::Instance();
    const ExportType edition = app ? app->_ExportType : ExportType::GoogleFree;
    return LinkHost(OutboundLinks::Get(std::string("stores.") + OutboundLinks::StoreFamily(edition)));
}

}  // namespace

std::string PictureAddress(AdCacheKind kind, const std::string& serverRoot, std::string_view serverName) {
    auto file = CacheFileName(serverName);
    if (!file) return {};
    MgrData* data = App::Data();
    if (!data) return serverRoot + "Texture/" + std::string(serverName);
    const std::string folder = MgrData::CacheFolder(kind) + "Texture/";
    // With an error code the file check does not throw, and a failed check counts as not cached.
    std::error_code ec;
    // The check uses a file path and the result a request address, so LocalCachaUrl and
    // LocalDownloadUrl must lead to the same directory.
    if (fs::is_regular_file(fs::path(data->LocalCachaUrl + folder + *file), ec))
        return data->LocalDownloadUrl + folder + *file;
    return serverRoot + "Texture/" + std::string(serverName);
}

// The strings are taken by value because the routine is suspended while it loads. The caller must
// keep *out and *error alive until it ends.
engine::Routine LoadPicture(const engine::Object& owner, AdCacheKind kind, std::string serverRoot,
                            std::string serverName, std::shared_ptr<engine::Texture>* out,
                            std::string* error) {
    *out = nullptr;
    auto file = CacheFileName(serverName);
    const std::string address = PictureAddress(kind, serverRoot, serverName);
    if (!file || address.empty()) {
        *error = "Promotion picture name refused: " + serverName;
        co_return;
    }
    auto request = engine::WebRequest::Get(address);
    request->SetOwner(owner);
    request->SetMaxBodyBytes(kMaxPictureBytes);
    request->SetQuiet();
    const float total_sec = App::Data() ? App::Data()->AdRequestTimeout_sec : 15;
    // The first limit is a third of the second, 5 s and 15 s when there is no MgrData.
    request->SetTimeouts(total_sec / 3, total_sec);
    co_await request->Wait();
    if (!request->succeeded()) {
        *error = request->error() + ": " + address;
        co_return;
    }
    const bool cached = address.rfind("file://", 0) == 0;
    if (IsAcceptablePicture(request->body(), *file)) {
        // The condition itself takes the slot, so when the wait ends this load already holds its
        // turn. The direct try first avoids waiting when a slot is free.
        engine::Until turn{[] { return g_budget.Take(); }};
        if (!g_budget.Take()) co_await turn;
        *out = engine::Texture::Decode(request->body(), *file);
    }
    if (*out) co_return;
    *error = "Not a picture we keep: " + address;
    // Only a local file is removed; an unusable answer from the server leaves the cache untouched.
    if (cached) {
        std::error_code ec;
        fs::remove(fs::path(address.substr(7)), ec);
    }
}

bool IsStoreLink(std::string_view url) {
    const std::string host = LinkHost(url);
    // The test for an empty host is needed because two unusable addresses would otherwise compare
    // equal. The match is exact, so a subdomain of the store host is refused.
    return !host.empty() && host == StoreHost();
}

void OpenStoreLink(const StoreLinks& links) {
    App* app = App::Instance();
    if (!app) return;
    std::string link;
    switch (app->_ExportType) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            link = links.google;
            break;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            link = links.amazon;
            break;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            link = links.huawei;
            break;
        case ExportType::ApplePay:
            break;
    }
    if (!link.empty() && !IsStoreLink(link)) {
        engine::Log::Warning("Promotion link refused: " + link);
        // Cleared instead of returning, so that the number gate still appears for a refused link.
        link.clear();
    }
    // The link is captured by value because the gate may run this after the function has returned.
    auto open = [link] {
        if (!link.empty()) engine::UrlOpener::Open(link);
    };
    if (app->_UseKidLock) {
        if (MgrPrefab* prefab = App::Prefab()) prefab->ShowNumberLock(open);
        return;
    }
    open();
}

}  // namespace promo
