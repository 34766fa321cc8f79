/*
 * Turns files under a PhysFS mount into shared assets, made by loaders registered per type. A load
 * looks in the cache first, then tries the loader's file endings and caches what was made;
 * templates bypass both. One process-wide state holds loaders, cache and mount, and unmounting
 * empties the cache but keeps the loaders. An asset whose use count is 1 is held by the cache
 * alone, which is the test both clean-up methods go by.
 */
#include "engine/io/Resources.hpp"

#include <physfs.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
struct Loader {
    std::type_index type;
    std::vector<std::string> exts;
    Resources::Maker make;
};
struct State {
    std::vector<Loader> loaders;
    struct Entry {
        std::shared_ptr<Asset> asset;
        std::uint64_t lastUse = 0;  // stamp of the last load that found or made it
    };
    std::map<std::string, Entry> cache;  // key: type name + '|' + path
    // Counts cache hits and insertions, giving an order of last use without a clock.
    std::uint64_t stamp = 0;
    std::filesystem::path root;
    bool mounted = false;
};
State& S() {
    static State s;
    return s;
}

void EnsureInit() {
    if (!PHYSFS_isInit()) PHYSFS_init(nullptr);
}

// Makes a fresh object each time. Its path is still empty here; LoadTyped fills it in, and
// Instantiate depends on that, since the template name is the path.
std::shared_ptr<Asset> MakeTemplate(std::string_view path) {
    if (!Templates::Has(path)) return nullptr;
    auto t = std::make_shared<TemplateAsset>();
    return t;
}
}  // namespace

GameObject* TemplateAsset::Instantiate() const {
    return Templates::Instantiate(templateName());
}
GameObject* TemplateAsset::Instantiate(Vec3 worldPos, float rotation) const {
    return Templates::Instantiate(templateName(), worldPos, rotation);
}
GameObject* TemplateAsset::Instantiate(Transform& parent, Vec3 localPos) const {
    return Templates::Instantiate(templateName(), parent, localPos);
}

bool Resources::Mount(const std::filesystem::path& root) {
    EnsureInit();
    auto& s = S();
    // The old tree goes first, with its cached assets, so later loads do not return assets of the
    // former root. If the new mount then fails, nothing is mounted.
    if (s.mounted) Unmount();
    if (!PHYSFS_mount(root.c_str(), "/", 1)) {
        Log::Error("Cannot mount resources at " + root.string() + ": " +
                   PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
        return false;
    }
    s.root = root;
    s.mounted = true;
    return true;
}

void Resources::Unmount() {
    auto& s = S();
    // PhysFS knows a mount by the string it was given, so the root is kept exactly as passed to
    // Mount.
    if (s.mounted) PHYSFS_unmount(s.root.c_str());
    s.mounted = false;
    s.cache.clear();
}

bool Resources::Mounted() {
    return S().mounted;
}

bool Resources::Exists(std::string_view filePath) {
    EnsureInit();
    std::string p(filePath);
    if (!PHYSFS_exists(p.c_str())) return false;
    PHYSFS_Stat st;
    return PHYSFS_stat(p.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<std::string> Resources::ReadBytes(std::string_view filePath) {
    EnsureInit();
    std::string p(filePath);
    PHYSFS_File* f = PHYSFS_openRead(p.c_str());
    if (!f) return std::nullopt;
    PHYSFS_sint64 len = PHYSFS_fileLength(f);
    std::string out;
    if (len > 0) {
        out.resize(static_cast<std::size_t>(len));
        PHYSFS_sint64 got = PHYSFS_readBytes(f, out.data(), static_cast<PHYSFS_uint64>(len));
        // A short read gives nothing, so a maker does not see cut-off bytes; an empty file gives
        // an empty string.
        if (got != len) {
            PHYSFS_close(f);
            return std::nullopt;
        }
    }
    PHYSFS_close(f);
    return out;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    EnsureInit();
    std::vector<std::string> out;
    std::string p(folder);
    char** list = PHYSFS_enumerateFiles(p.c_str());
    if (!list) return out;
    for (char** i = list; *i; ++i)
        out.emplace_back(*i);
    PHYSFS_freeList(list);
    return out;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Maker make) {
    for (auto& l : S().loaders)
        if (l.type == type) {
            // Replaced in place, so the type keeps its turn in Load(path). Assets the old maker
            // made stay cached.
            l.exts = std::move(extensions);
            l.make = std::move(make);
            return;
        }
    S().loaders.push_back(Loader{type, std::move(extensions), std::move(make)});
}

namespace {
std::shared_ptr<Asset> TryLoader(const Loader& l, std::string_view path) {
    auto& s = S();
    // The type is part of the key because one path can name assets of several types, each with its
    // own entry.
    std::string key = std::string(l.type.name()) + "|" + std::string(path);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        it->second.lastUse = ++s.stamp;
        return it->second.asset;
    }
    // For "Audios/moo" with endings ogg and wav, "Audios/moo.ogg" is tried first; if it is absent,
    // unreadable or refused by the maker, "Audios/moo.wav" follows. A failure is not remembered,
    // so the next load looks at the files again.
    for (auto& ext : l.exts) {
        std::string file = std::string(path) + "." + ext;
        if (!Resources::Exists(file)) continue;
        auto bytes = Resources::ReadBytes(file);
        if (!bytes) continue;
        auto asset = l.make(*bytes, file);
        if (!asset) continue;
        s.cache[key] = {asset, ++s.stamp};
        return asset;
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<Asset> Resources::LoadTyped(std::type_index type, std::string_view path) {
    std::shared_ptr<Asset> a;
    if (type == std::type_index(typeid(TemplateAsset))) {
        a = MakeTemplate(path);
    } else {
        for (auto& l : S().loaders)
            if (l.type == type) {
                a = TryLoader(l, path);
                break;
            }
    }
    if (a && a->path_.empty()) a->path_ = std::string(path);
    return a;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    if (auto t = LoadTyped(std::type_index(typeid(TemplateAsset)), path)) return t;
    for (auto& l : S().loaders)
        if (auto a = TryLoader(l, path)) {
            if (a->path_.empty()) a->path_ = std::string(path);
            return a;
        }
    return nullptr;
}

std::shared_ptr<Asset> Resources::LoadOrMake(std::type_index type, std::string_view path,
                                             const std::function<std::shared_ptr<Asset>()>& make) {
    auto& s = S();
    // The same key form as in TryLoader, so each finds what the other cached.
    std::string key = std::string(type.name()) + "|" + std::string(path);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        it->second.lastUse = ++s.stamp;
        return it->second.asset;
    }
    // No iterator is held across this call, so `make` may load other assets into the cache.
    auto asset = make ? make() : nullptr;
    if (!asset) return nullptr;
    if (asset->path_.empty()) asset->path_ = std::string(path);
    s.cache[key] = {asset, ++s.stamp};
    return asset;
}

void Resources::UnloadUnusedAssets() {
    // Unused assets that are dear to make again and cheap to hold (decoded sounds) stay, the most
    // recently used first, up to kKeptUnusedBytes; everything else nobody holds goes.
    auto& cache = S().cache;
    std::vector<std::pair<std::uint64_t, std::string>> keep;
    for (auto& [key, e] : cache)
        if (e.asset.use_count() == 1 && e.asset->unusedKeepBytes() > 0) keep.emplace_back(e.lastUse, key);
    std::sort(keep.begin(), keep.end(), std::greater<>());
    std::set<std::string> kept;
    std::size_t bytes = 0;
    for (auto& [stamp, key] : keep) {
        const std::size_t b = cache[key].asset->unusedKeepBytes();
        // Skips rather than stops, so a smaller, older asset can still fit: with 3, 2 and 1 MiB
        // from newest to oldest, 3 is kept, 2 would make 5 and is passed over, and 1 fills the 4
        // MiB exactly.
        if (bytes + b > kKeptUnusedBytes) continue;
        bytes += b;
        kept.insert(key);
    }
    std::erase_if(cache,
                  [&](const auto& kv) { return kv.second.asset.use_count() == 1 && !kept.count(kv.first); });
}

void Resources::DropUnusedAssets() {
    // One pass in key order: an asset held only by another cached asset may outlast it until the
    // next call, if its own key comes earlier.
    std::erase_if(S().cache, [](const auto& kv) { return kv.second.asset.use_count() == 1; });
}

std::size_t Resources::CachedCount() {
    return S().cache.size();
}

}  // namespace engine
