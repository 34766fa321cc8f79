#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Core.hpp"
#include "engine/io/AssetBundle.hpp"

// Keeps the loaded asset bundles by name, fetches a bundle from the game's streaming assets (optionally
// through the download cache) and loads one asset out of it. The asset operations are routines that
// the caller starts on itself; their callback gets the asset, and is not called when the bundle cannot
// be read or lacks the asset.
class MgrBundle : public engine::Component {
public:
    static inline const std::string BundleExtension = ".unity3d";

    template <class T>
    using Callback = std::function<void(std::shared_ptr<T>)>;

    // Location of the bundle files, ending in "/".
    const std::string& bundleRoot() const { return bundleRoot_; }
    void SetBundleRoot(std::string root) { bundleRoot_ = std::move(root); }
    std::string BundleLocation(std::string_view bundleName) const;

    // The bundle name of an asset path: the path escaped for a web address, every "%" then removed
    // (so "Prefabs/red car" gives "Prefabs2Fred20car"). The shipped bundle files are named with it.
    static std::string BundleNameFromPath(std::string_view path);

    bool IsBundleLoaded(std::string_view name) const;
    std::shared_ptr<engine::AssetBundle> GetBundle(std::string_view name) const;
    void UnloadAllBundles(bool unloadLoadedObjects);
    void UnloadBundle(std::string_view name, bool unloadLoadedObjects);

    engine::Routine LoadBundle(std::string name);
    engine::Routine LoadBundleCached(std::string name);

    template <class T>
    engine::Routine LoadAsset(std::string bundle, std::string asset, Callback<T> callback, bool unload) {
        return LoadAssetImpl<T>(std::move(bundle), std::move(asset), std::move(callback), unload, false,
                                false);
    }
    template <class T>
    engine::Routine LoadAssetAsync(std::string bundle, std::string asset, Callback<T> callback, bool unload) {
        return LoadAssetImpl<T>(std::move(bundle), std::move(asset), std::move(callback), unload, true,
                                false);
    }
    template <class T>
    engine::Routine LoadAssetCached(std::string bundle, std::string asset, Callback<T> callback,
                                    bool unload) {
        return LoadAssetImpl<T>(std::move(bundle), std::move(asset), std::move(callback), unload, false,
                                true);
    }
    template <class T>
    engine::Routine LoadAssetAsyncCached(std::string bundle, std::string asset, Callback<T> callback,
                                         bool unload) {
        return LoadAssetImpl<T>(std::move(bundle), std::move(asset), std::move(callback), unload, true, true);
    }
    // Untyped forms: any asset.
    engine::Routine LoadAsset(std::string bundle, std::string asset, Callback<engine::Asset> callback,
                              bool unload) {
        return LoadAsset<engine::Asset>(std::move(bundle), std::move(asset), std::move(callback), unload);
    }
    engine::Routine LoadAssetAsync(std::string bundle, std::string asset, Callback<engine::Asset> callback,
                                   bool unload) {
        return LoadAssetAsync<engine::Asset>(std::move(bundle), std::move(asset), std::move(callback),
                                             unload);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadBundleImpl(std::string name, bool cached);
    template <class T>
    engine::Routine LoadAssetImpl(std::string bundle, std::string asset, Callback<T> callback, bool unload,
                                  bool async, bool cached);

    std::map<std::string, std::shared_ptr<engine::AssetBundle>, std::less<>> bundles_;
    // Reads in flight by bundle name, so two loads of one name share a single read.
    std::map<std::string, std::shared_ptr<engine::AssetBundleRequest>, std::less<>> reading_;
    std::string bundleRoot_;
};

template <class T>
engine::Routine MgrBundle::LoadAssetImpl(std::string bundle, std::string asset, Callback<T> callback,
                                         bool unload, bool async, bool cached) {
    if (!IsBundleLoaded(bundle)) {
        co_await LoadBundleImpl(bundle, cached);
        if (!IsBundleLoaded(bundle)) co_return;
    }
    std::shared_ptr<engine::AssetBundle> b = GetBundle(bundle);
    std::shared_ptr<T> loaded;
    if (async) {
        auto request = b->LoadAssetAsync<T>(asset);
        // A named awaiter: GCC 12 mishandles a temporary one holding a lambda.
        engine::Until done{[request] { return request->isDone(); }};
        co_await done;
        loaded = std::dynamic_pointer_cast<T>(request->asset());
    } else {
        loaded = b->LoadAsset<T>(asset);
    }
    if (loaded && callback) callback(loaded);
    if (unload) UnloadBundle(bundle, false);
}
