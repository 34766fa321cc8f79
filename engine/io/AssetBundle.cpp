/*
 * Opens zip bundles by reading their bytes, writing them to a private copy and mounting that copy
 * with PhysFS under a path of its own, from which Resources loads the assets. A synchronous load
 * does this at once; an asynchronous one only queues a request, which the module added by Install
 * completes on a later frame. Both end in AssetBundle::Open. The copies share one locked folder
 * per process, created when first needed and given up when the module is destroyed.
 */
#include "engine/io/AssetBundle.hpp"

#include <fcntl.h>
#include <physfs.h>
#include <sys/file.h>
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
#include "engine/platform/Application.hpp"

namespace engine {

namespace {

// Counted up and never reset, so no two bundles of a run share a copy name or mount point.
std::uint64_t g_nextBundle = 0;

std::map<std::string, std::shared_ptr<const std::string>>& DownloadCache() {
    static std::map<std::string, std::shared_ptr<const std::string>> cache;
    return cache;
}

// A bundle location is a plain path or a "file://" address; anything else names no local file.
std::optional<std::string> PathOf(const std::string& location, std::string* error) {
    // The error pointer must not be null here, in ReadFile or in Open: it is written without a
    // check, and only on failure.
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

// Where opened bundles' archives live while mounted: a private copy per bundle, so two bundles of one
// file never share a mount (PhysFS 3.0 leaks archives mounted from memory, so the copy is a file).
// The folder is made by mkdtemp under the data folder's cache ("cache/bundles-XXXXXX"; the system's
// temporary folder when the data folder cannot be used) and holds an flock on its ".lock" file while
// this process runs, so a start can tell a crashed run's folder (lock free) from a live one's.
struct CopyFolderState {
    std::filesystem::path folder;
    int lockFd = -1;
};
CopyFolderState& Copies() {
    static CopyFolderState s;
    return s;
}

constexpr std::string_view kCopyPrefix = "bundles-";

// In order of preference: CopyFolder takes the first parent that works, while RemoveStaleCopies
// searches each one, since an earlier run may have used the fallback.
std::vector<std::filesystem::path> CopyParents() {
    std::vector<std::filesystem::path> out;
    if (!Application::dataPath().empty()) out.push_back(Application::dataPath() / "cache");
    out.push_back(std::filesystem::temp_directory_path() / "farm-cache");
    return out;
}

// Takes the lock of a copy folder; the descriptor, or -1 when another live process holds it.
int LockFolder(const std::filesystem::path& folder) {
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which could
    // hold the lock after the game has ended.
    const int fd = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a lock that is already taken fail at once instead of waiting for its holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

const std::filesystem::path& CopyFolder() {
    auto& s = Copies();
    if (!s.folder.empty()) return s.folder;
    for (const auto& parent : CopyParents()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        std::string pattern = (parent / (std::string(kCopyPrefix) + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) continue;
        const int fd = LockFolder(pattern);
        // An unlocked folder would look stale to another run, so it is dropped and the next parent
        // tried. If none works the path stays empty, which Open reports.
        if (fd < 0) {
            std::filesystem::remove_all(pattern, ec);
            continue;
        }
        s.folder = pattern;
        s.lockFd = fd;
        break;
    }
    return s.folder;
}

// Removes the copy folders that crashed runs left behind (no live process holds their lock).
void RemoveStaleCopies() {
    for (const auto& parent : CopyParents()) {
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(parent, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            const auto name = it->path().filename().string();
            if (name.rfind(kCopyPrefix, 0) != 0 || !it->is_directory(ec) || it->path() == Copies().folder)
                continue;
            const int fd = LockFolder(it->path());
            if (fd < 0) continue;  // a running game's
            std::error_code rm;
            std::filesystem::remove_all(it->path(), rm);
            ::close(fd);
        }
    }
}

// Bundles can outlive the module, so a folder that still contains a copy stays on disk. With its
// lock given up, a later RemoveStaleCopies can delete it.
void ReleaseCopyFolder() {
    auto& s = Copies();
    if (s.folder.empty()) return;
    std::error_code ec;
    bool empty = true;
    for (auto& e : std::filesystem::directory_iterator(s.folder, ec))
        if (e.path().filename() != ".lock") empty = false;
    if (empty) std::filesystem::remove_all(s.folder, ec);
    ::close(s.lockFd);
    s = CopyFolderState{};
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

    // Takes cached bytes if there are any, otherwise reads the file. Bytes enter the cache only
    // after Open has accepted them, so a broken file is read afresh next time. A failure also sets
    // done_, with bundle_ null and the reason in error_.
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
        // A request started in frame 10 fails the comparison during frame 10 and completes in
        // frame 11 at the earliest. The loops use indices because these stay valid if a load adds
        // to the queue.
        const auto frame = Time::frameCount();
        auto& bundles = Bundles();
        for (std::size_t i = 0; i < bundles.size(); ++i)
            if (!bundles[i]->done_ && bundles[i]->startFrame_ < frame) Complete(*bundles[i]);
        std::erase_if(bundles, [](const auto& r) { return r->done_; });
        auto& assets = Assets();
        for (std::size_t i = 0; i < assets.size(); ++i) {
            auto& r = *assets[i];
            if (r.done_ || r.startFrame_ >= frame) continue;
            // The bundle may have been released or unloaded since; the request then finishes with
            // a null asset.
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
        ReleaseCopyFolder();
    }
};
}  // namespace

void AssetBundle::Install(Engine& e) {
    RemoveStaleCopies();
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
    // The request is already queued but can still be changed, because Advance leaves it alone
    // until a later frame.
    r->cached_ = true;
    return r;
}

void AssetBundle::ClearCache() {
    DownloadCache().clear();
}

std::size_t AssetBundle::CachedCount() {
    return DownloadCache().size();
}

// Goes past the download cache. The local string gives the helpers somewhere to write when the
// caller passes null; on success the caller's text is replaced by an empty one.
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
    // The first bundle gets bundle-1.zip and __bundles/1. Separate names let one file be opened
    // twice, and unloading one leaves the other mounted.
    const auto id = ++g_nextBundle;
    b->location_ = location;
    b->archiveName_ = "bundle-" + std::to_string(id) + ".zip";
    b->mountPoint_ = "__bundles/" + std::to_string(id);
    std::error_code ec;
    if (CopyFolder().empty()) {
        *error = "Cannot open bundle " + location + ": no folder for its copy";
        return nullptr;
    }
    // Unload passes this same full path to PHYSFS_unmount, which finds an archive by the name it
    // was mounted under.
    b->archiveName_ = (CopyFolder() / b->archiveName_).string();
    {
        // The inner scope closes the stream, so buffered data reaches the file before PhysFS opens
        // it.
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
    // From here on Unload, and through it the destructor, disposes of the copy; the earlier
    // failures remove it themselves.
    b->mounted_ = true;

    const std::string manifestPath = b->mountPoint_ + "/bundle.json";
    // The manifest is optional: without one the bundle opens with no templates or scenes. Text
    // that is not a JSON object fails the whole bundle, whereas an entry of the wrong type is
    // merely skipped.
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
    // The dot ends the name, so redcar matches redcar.png but not redcars.png.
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

// A template is looked up first when the type allows one, then a file if that gave nothing.
// TemplateAsset comes from the manifest alone. The mount point in the path keeps equal file names
// in two bundles apart.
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
    // This reference keeps the asset alive until Unload, even if the caller drops it.
    if (a) loaded_.push_back(a);
    return a;
}

// Holds the bundle weakly, so a waiting request does not keep it mounted, and copies the name
// because the caller's view may be gone by the time Advance reads it.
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

// A second call does nothing. The archive is unmounted before its copy is deleted, and loaded_ is
// emptied before UnloadUnusedAssets, or the bundle's own references would still count as uses.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!mounted_) return;
    PHYSFS_unmount(archiveName_.c_str());
    std::error_code ec;
    std::filesystem::remove(archiveName_, ec);
    mounted_ = false;
    loaded_.clear();
    if (unloadAllLoadedObjects) Resources::UnloadUnusedAssets();
}

}  // namespace engine
