#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/io/Resources.hpp"

namespace engine {

class Engine;
class AssetBundle;

// A background read of a bundle file; done on a later frame than the one that started it.
class AssetBundleRequest {
public:
    bool isDone() const { return done_; }
    // Empty on success; otherwise what went wrong (missing file, not a zip archive, bad manifest).
    const std::string& error() const { return error_; }
    // The opened bundle (null until done, and on error).
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    const std::string& location() const { return location_; }
    bool cached() const { return cached_; }  // read through the download cache

private:
    friend class AssetBundle;
    friend struct AssetBundleQueue;
    std::string location_;
    bool cached_ = false;
    std::uint64_t startFrame_ = 0;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<AssetBundle> bundle_;
};

// A background load of one asset out of a loaded bundle; done on a later frame.
class AssetBundleAssetRequest {
public:
    bool isDone() const { return done_; }
    const std::shared_ptr<Asset>& asset() const { return asset_; }  // null when the bundle lacks it

private:
    friend class AssetBundle;
    friend struct AssetBundleQueue;
    std::weak_ptr<AssetBundle> bundle_;
    std::string name_;
    std::type_index type_ = typeid(Asset);
    std::uint64_t startFrame_ = 0;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

// An asset bundle: a zip archive "<escaped name>.unity3d" mounted with PhysFS while loaded. It holds
// data files (sounds, pictures, text) found by name at its top level, and a manifest "bundle.json"
// naming the templates and scenes it provides, since those are builders compiled into the game:
//   {"templates": {"redcar": "Prefabs/redcar"}, "scenes": ["car01"]}
// A template entry maps an asset name to a registered template; a scene entry makes that scene part of
// the bundle. Unloading unmounts the archive; assets already handed out stay valid.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static constexpr std::string_view kExtension = ".unity3d";

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Opens a bundle at a location: "file://" + path, or a plain path. Completes on a later frame.
    static std::shared_ptr<AssetBundleRequest> LoadFromFileAsync(std::string location);
    // The same through the download cache: the bytes of a location read once stay cached (per version)
    // until ClearCache.
    static std::shared_ptr<AssetBundleRequest> LoadFromCacheOrDownload(std::string location, int version);
    static void ClearCache();
    static std::size_t CachedCount();
    // Opens at once; null and an error text on failure.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& location,
                                                     std::string* error = nullptr);

    const std::string& location() const { return location_; }
    bool isLoaded() const { return mounted_; }
    bool Contains(std::string_view assetName) const;
    bool HasScene(std::string_view sceneName) const;
    const std::vector<std::string>& sceneNames() const { return scenes_; }

    // A template of the manifest, or a top-level file loaded as a T; null when absent or of another type.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadTyped(typeid(T), name));
    }
    // Any asset of that name: a template first, then whatever a file of that name loads as.
    std::shared_ptr<Asset> LoadAsset(std::string_view name) { return LoadTyped(typeid(Asset), name); }
    template <class T>
    std::shared_ptr<AssetBundleAssetRequest> LoadAssetAsync(std::string_view name) {
        return LoadAsyncTyped(typeid(T), name);
    }
    std::shared_ptr<AssetBundleAssetRequest> LoadAssetAsync(std::string_view name) {
        return LoadAsyncTyped(typeid(Asset), name);
    }

    // Unmounts the archive. With unloadAllLoadedObjects the assets loaded from it also leave the
    // resource cache once nobody else holds them; without it they stay cached.
    void Unload(bool unloadAllLoadedObjects);

    // Installs the frame service that completes the background requests.
    static void Install(Engine& e);

private:
    friend struct AssetBundleQueue;
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Open(const std::string& location,
                                             std::shared_ptr<const std::string> bytes, std::string* error);
    std::shared_ptr<Asset> LoadTyped(std::type_index type, std::string_view name);
    std::shared_ptr<AssetBundleAssetRequest> LoadAsyncTyped(std::type_index type, std::string_view name);

    std::string location_;
    std::string archiveName_;  // the mounted copy of the archive
    std::string mountPoint_;   // where its files appear in the resource tree
    bool mounted_ = false;
    std::map<std::string, std::string, std::less<>> templates_;
    std::vector<std::string> scenes_;
    std::vector<std::shared_ptr<Asset>> loaded_;
};

}  // namespace engine
