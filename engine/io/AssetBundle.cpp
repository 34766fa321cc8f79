#include "engine/io/AssetBundle.hpp"

#include <physfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Url.hpp"

namespace engine {

namespace {

std::uint64_t g_nextBundle = 0;

std::map<std::string, std::shared_ptr<const std::string>>& DownloadCache() {
    static std::map<std::string, std::shared_ptr<const std::string>> cache;
    return cache;
}

// A bundle location is a plain path or a "file://" address; anything else names no local file.
std::optional<std::string> PathOf(const std::string& location, std::string* error) {
    if (location.find("://") == std::string::npos) return location;
    std::string why;
    auto parts = SplitUrl(location, &why);
    if (!parts) {
        *error = "Cannot read bundle " + location + ": " + why;
        return std::nullopt;
    }
    if (parts->scheme != "file") {
        *error = "Cannot read bundle " + location + ": only local files are supported";
        return std::nullopt;
    }
    return parts->path;
}

std::shared_ptr<const std::string> ReadFile(const std::string& location, std::string* error) {
    auto path = PathOf(location, error);
    if (!path) return nullptr;
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) {
        *error = "Cannot read bundle " + location + ": no such file";
        return nullptr;
    }
    auto bytes = Files::ReadAll(*path);
    if (!bytes) {
        *error = "Cannot read bundle " + location + ": not a readable file";
        return nullptr;
    }
    return std::make_shared<const std::string>(std::move(*bytes));
}

// Where an opened bundle's archive lives while it is mounted: a private copy per bundle, so two
// bundles of one file never share a mount. (PhysFS 3.0 leaks archives mounted from memory, so the
// copy is a file.)
std::filesystem::path CopyFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("farm-bundles-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

// The pending background requests, completed by a frame service.
struct AssetBundleQueue {
    static std::vector<std::shared_ptr<AssetBundleRequest>>& Bundles() {
        static std::vector<std::shared_ptr<AssetBundleRequest>> q;
        return q;
    }
    static std::vector<std::shared_ptr<AssetBundleAssetRequest>>& Assets() {
        static std::vector<std::shared_ptr<AssetBundleAssetRequest>> q;
        return q;
    }

    static void Complete(AssetBundleRequest& r) {
        std::shared_ptr<const std::string> bytes;
        std::string key = r.location_;
        if (r.cached_)
            if (auto it = DownloadCache().find(key); it != DownloadCache().end()) bytes = it->second;
        if (!bytes) bytes = ReadFile(r.location_, &r.error_);
        if (bytes) {
            r.bundle_ = AssetBundle::Open(r.location_, bytes, &r.error_);
            if (r.bundle_ && r.cached_) DownloadCache()[key] = bytes;
        }
        r.done_ = true;
    }

    // Completes every request started in an earlier frame.
    static void Advance() {
        const auto frame = Time::frameCount();
        auto& bundles = Bundles();
        for (std::size_t i = 0; i < bundles.size(); ++i)
            if (!bundles[i]->done_ && bundles[i]->startFrame_ < frame) Complete(*bundles[i]);
        std::erase_if(bundles, [](const auto& r) { return r->done_; });
        auto& assets = Assets();
        for (std::size_t i = 0; i < assets.size(); ++i) {
            auto& r = *assets[i];
            if (r.done_ || r.startFrame_ >= frame) continue;
            if (auto b = r.bundle_.lock(); b && b->isLoaded()) r.asset_ = b->LoadTyped(r.type_, r.name_);
            r.done_ = true;
        }
        std::erase_if(assets, [](const auto& r) { return r->done_; });
    }
};

namespace {
struct AssetBundleModule : Module {
    void OnUpdate() override { AssetBundleQueue::Advance(); }
    ~AssetBundleModule() override {
        AssetBundleQueue::Bundles().clear();
        AssetBundleQueue::Assets().clear();
    }
};
}  // namespace

void AssetBundle::Install(Engine& e) {
    e.AddModule(std::make_unique<AssetBundleModule>());
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadFromFileAsync(std::string location) {
    auto r = std::make_shared<AssetBundleRequest>();
    r->location_ = std::move(location);
    r->startFrame_ = Time::frameCount();
    AssetBundleQueue::Bundles().push_back(r);
    return r;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadFromCacheOrDownload(std::string location, int version) {
    auto r = LoadFromFileAsync(std::move(location) + "#" + std::to_string(version));
    // The version rides in the cache key only; the file itself is read from the plain location.
    r->location_.resize(r->location_.rfind('#'));
    r->cached_ = true;
    return r;
}

void AssetBundle::ClearCache() {
    DownloadCache().clear();
}

std::size_t AssetBundle::CachedCount() {
    return DownloadCache().size();
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& location, std::string* error) {
    std::string err;
    std::shared_ptr<AssetBundle> b;
    if (auto bytes = ReadFile(location, &err)) b = Open(location, bytes, &err);
    if (error) *error = err;
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& location,
                                               std::shared_ptr<const std::string> bytes, std::string* error) {
    if (!PHYSFS_isInit()) PHYSFS_init(nullptr);
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    const auto id = ++g_nextBundle;
    b->location_ = location;
    b->archiveName_ = "bundle-" + std::to_string(id) + ".zip";
    b->mountPoint_ = "__bundles/" + std::to_string(id);
    std::error_code ec;
    std::filesystem::create_directories(CopyFolder(), ec);
    b->archiveName_ = (CopyFolder() / b->archiveName_).string();
    {
        std::ofstream out(b->archiveName_, std::ios::binary);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            *error = "Cannot open bundle " + location + ": cannot write " + b->archiveName_;
            std::filesystem::remove(b->archiveName_, ec);
            return nullptr;
        }
    }
    if (!PHYSFS_mount(b->archiveName_.c_str(), b->mountPoint_.c_str(), 1)) {
        std::filesystem::remove(b->archiveName_, ec);
        *error = "Cannot open bundle " + location + ": " + PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
        return nullptr;
    }
    b->mounted_ = true;

    const std::string manifestPath = b->mountPoint_ + "/bundle.json";
    if (auto text = Resources::ReadBytes(manifestPath)) {
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            *error = "Bad bundle.json in " + location;
            b->Unload(false);
            return nullptr;
        }
        if (auto t = j.find("templates"); t != j.end() && t->is_object())
            for (auto& [asset, tmpl] : t->items())
                if (tmpl.is_string()) b->templates_[asset] = tmpl.get<std::string>();
        if (auto s = j.find("scenes"); s != j.end() && s->is_array())
            for (auto& scene : *s)
                if (scene.is_string()) b->scenes_.push_back(scene.get<std::string>());
    }
    return b;
}

AssetBundle::~AssetBundle() {
    if (mounted_) Unload(false);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    if (!mounted_) return false;
    if (templates_.count(assetName)) return true;
    const std::string prefix = std::string(assetName) + ".";
    for (auto& f : Resources::List(mountPoint_))
        if (f.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

bool AssetBundle::HasScene(std::string_view sceneName) const {
    for (auto& s : scenes_)
        if (s == sceneName) return true;
    return false;
}

std::shared_ptr<Asset> AssetBundle::LoadTyped(std::type_index type, std::string_view name) {
    if (!mounted_) return nullptr;
    std::shared_ptr<Asset> a;
    const bool anyType = type == std::type_index(typeid(Asset));
    if (anyType || type == std::type_index(typeid(TemplateAsset)))
        if (auto it = templates_.find(name); it != templates_.end())
            a = Resources::Load<TemplateAsset>(it->second);
    if (!a && type != std::type_index(typeid(TemplateAsset))) {
        const std::string path = mountPoint_ + "/" + std::string(name);
        a = anyType ? Resources::Load(path) : Resources::LoadAs(type, path);
    }
    if (a) loaded_.push_back(a);
    return a;
}

std::shared_ptr<AssetBundleAssetRequest> AssetBundle::LoadAsyncTyped(std::type_index type,
                                                                     std::string_view name) {
    auto r = std::make_shared<AssetBundleAssetRequest>();
    r->bundle_ = weak_from_this();
    r->name_ = std::string(name);
    r->type_ = type;
    r->startFrame_ = Time::frameCount();
    AssetBundleQueue::Assets().push_back(r);
    return r;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!mounted_) return;
    PHYSFS_unmount(archiveName_.c_str());
    std::error_code ec;
    std::filesystem::remove(archiveName_, ec);
    std::filesystem::remove(CopyFolder(), ec);  // only once it is empty
    mounted_ = false;
    loaded_.clear();
    if (unloadAllLoadedObjects) Resources::UnloadUnusedAssets();
}

}  // namespace engine
