#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Core.hpp"
#include "engine/io/Resources.hpp"

// Folder kinds of MgrResource::Load and their prefixes.
enum class ResourceFolder {
    Root = 0,           // the path as it is
    JsonRoot = 1,       // "Jsons/"
    PrefabRoot = 2,     // "Prefabs/"
    AnimationRoot = 3,  // "Animations/"
    TextureRoot = 4,    // "Textures/"
    AudioRoot = 5       // "Audios/"
};

// Loads assets from the resource folders by folder kind and path.
class MgrResource : public engine::Component {
public:
    // The folder's prefix; null for a value outside 0 to 5.
    static const char* FolderPrefix(ResourceFolder folder);

    // Whatever asset prefix + path names; null when missing or when the folder value is unknown.
    std::shared_ptr<engine::Asset> Load(std::string_view path, ResourceFolder folder);
    // The same, accepted only when the asset is a T.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path, ResourceFolder folder) {
        const char* prefix = FolderPrefix(folder);
        if (!prefix) return nullptr;
        return engine::Resources::Load<T>(std::string(prefix) + std::string(path));
    }
};
