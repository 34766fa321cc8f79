#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct Vec3;

// A loaded asset, shared by everyone who loaded it; the cache lets it go once nobody holds it.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }
    // Bytes this asset is worth keeping in the cache while nobody holds it, because making it again
    // costs more than holding it (a decoded sound); 0: dropped as soon as it is unused.
    virtual std::size_t unusedKeepBytes() const { return 0; }

private:
    friend class Resources;
    std::string path_;
};

// Text or raw bytes (.txt, .json, .bytes, .csv).
class TextAsset : public Asset {
public:
    std::string text;
};

// A registered template, loadable like any asset (its path is the template's registered name).
class TemplateAsset : public Asset {
public:
    const std::string& templateName() const { return path(); }
    GameObject* Instantiate() const;
    GameObject* Instantiate(Vec3 worldPos, float rotation = 0) const;
    GameObject* Instantiate(Transform& parent, Vec3 localPos) const;
};

// The resource root (the game's assets/ folder) mounted with PhysFS. Paths are relative to the root
// and given without an extension ("Audios/moo" finds moo.ogg or moo.wav); a load gives null when the
// file is missing or is not of the asked type.
class Resources {
public:
    static bool Mount(const std::filesystem::path& root);
    static void Unmount();
    static bool Mounted();

    // Raw file access inside the mounted tree (path with extension).
    static bool Exists(std::string_view filePath);
    static std::optional<std::string> ReadBytes(std::string_view filePath);
    static std::vector<std::string> List(std::string_view folder);

    using Maker =
        std::function<std::shared_ptr<Asset>(const std::string& bytes, const std::string& filePath)>;
    // Teaches the loader a type: the file endings it comes from (without dot) and how to make it.
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Maker make);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadTyped(std::type_index(typeid(T)), path));
    }
    // A load of the type given at run time (what Load<T> does).
    static std::shared_ptr<Asset> LoadAs(std::type_index type, std::string_view path) {
        return LoadTyped(type, path);
    }
    // Whatever asset the path names: a template first, then each known type in registration order.
    static std::shared_ptr<Asset> Load(std::string_view path);
    // The cached asset of `type` kept under `path`, made by `make` when there is none (a null result
    // is not kept). For assets built from more than one file, such as a folder of pictures.
    static std::shared_ptr<Asset> LoadOrMake(std::type_index type, std::string_view path,
                                             const std::function<std::shared_ptr<Asset>()>& make);

    // Forgets cached assets nobody else holds, but for those worth keeping (Asset::unusedKeepBytes),
    // the most recently used first, up to kKeptUnusedBytes in all.
    static void UnloadUnusedAssets();
    // Forgets every cached asset nobody else holds.
    static void DropUnusedAssets();
    static constexpr std::size_t kKeptUnusedBytes = 4u << 20;
    static std::size_t CachedCount();

private:
    static std::shared_ptr<Asset> LoadTyped(std::type_index type, std::string_view path);
};

}  // namespace engine
