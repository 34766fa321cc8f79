/*
 * Turns bundle names into file locations, reads the files as routines and keeps each finished
 * bundle in bundles_ until it is unloaded. Both public load routines end in LoadBundleImpl, which
 * looks in bundles_, then in reading_ for a read to join, and only then starts its own. The root
 * is set in Awake and may be replaced in Start.
 */
#include "app/MgrBundle.hpp"

#include "engine/io/Url.hpp"
#include "engine/platform/Application.hpp"

void MgrBundle::Awake() {
    bundleRoot_ = engine::FileUrl(engine::Application::streamingAssetsPath()) + "/";
}

// On Android this also replaces a root given through SetBundleRoot before Start runs.
void MgrBundle::Start() {
    // On Android the streaming-assets path already is a location the loader reads.
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        bundleRoot_ = engine::Application::streamingAssetsPath().string() + "/";
}

std::string MgrBundle::BundleLocation(std::string_view bundleName) const {
    return bundleRoot_ + std::string(bundleName) + BundleExtension;
}

std::string MgrBundle::BundleNameFromPath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: c >> 4 then stays within 0 to 15. A two-byte UTF-8 letter such as
    // C3 A9 becomes "C3A9".
    for (unsigned char c : path) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // "%XX" with the "%" dropped.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool MgrBundle::IsBundleLoaded(std::string_view name) const {
    return bundles_.find(name) != bundles_.end();
}

std::shared_ptr<engine::AssetBundle> MgrBundle::GetBundle(std::string_view name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? nullptr : it->second;
}

void MgrBundle::UnloadAllBundles(bool unloadLoadedObjects) {
    // The map is emptied before the first Unload, so code running during it finds no bundle as
    // loaded.
    auto all = std::move(bundles_);
    bundles_.clear();
    for (auto& [name, bundle] : all)
        bundle->Unload(unloadLoadedObjects);
}

void MgrBundle::UnloadBundle(std::string_view name, bool unloadLoadedObjects) {
    auto it = bundles_.find(name);
    if (it == bundles_.end()) return;
    // This copy keeps the bundle alive once its map entry is erased.
    auto bundle = it->second;
    bundles_.erase(it);
    bundle->Unload(unloadLoadedObjects);
}

engine::Routine MgrBundle::LoadBundle(std::string name) {
    return LoadBundleImpl(std::move(name), false);
}

engine::Routine MgrBundle::LoadBundleCached(std::string name) {
    return LoadBundleImpl(std::move(name), true);
}

engine::Routine MgrBundle::LoadBundleImpl(std::string name, bool cached) {
    if (IsBundleLoaded(name)) co_return;
    std::shared_ptr<engine::AssetBundleRequest> request;
    bool ownRead = false;
    // A finished request may still be listed until its waiter resumes; it is not joined, and a new
    // read replaces it.
    if (auto it = reading_.find(name); it != reading_.end() && !it->second->isDone()) {
        request = it->second;
    } else {
        const std::string location = BundleLocation(name);
        request = cached ? engine::AssetBundle::LoadFromCacheOrDownload(location, 0)
                         : engine::AssetBundle::LoadFromFileAsync(location);
        reading_[name] = request;
        ownRead = true;
    }
    // A named awaiter: GCC 12 mishandles a temporary one holding a lambda.
    engine::Until done{[request] { return request->isDone(); }};
    co_await done;
    // Erases the entry only if it still holds this request, since a newer read may have taken the
    // name.
    if (auto it = reading_.find(name); it != reading_.end() && it->second == request) reading_.erase(it);
    if (!request->error().empty()) {
        // Routines that joined the read stay silent, so one failure is logged once.
        if (ownRead) engine::Log::Error(request->error());
        co_return;
    }
    if (!IsBundleLoaded(name) && request->assetBundle()) bundles_[name] = request->assetBundle();
}
