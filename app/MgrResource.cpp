/*
 * Maps a folder kind to its path prefix and loads the asset the two name together: JsonRoot with
 * "a/b" loads "Jsons/a/b".
 */
#include "app/MgrResource.hpp"

const char* MgrResource::FolderPrefix(ResourceFolder folder) {
    switch (folder) {
        case ResourceFolder::Root:
            return "";
        case ResourceFolder::JsonRoot:
            return "Jsons/";
        case ResourceFolder::PrefabRoot:
            return "Prefabs/";
        case ResourceFolder::AnimationRoot:
            return "Animations/";
        case ResourceFolder::TextureRoot:
            return "Textures/";
        case ResourceFolder::AudioRoot:
            return "Audios/";
    }
    // Reached by values cast from outside the enum; null differs from Root's "", which is a valid
    // prefix.
    return nullptr;
}

std::shared_ptr<engine::Asset> MgrResource::Load(std::string_view path, ResourceFolder folder) {
    const char* prefix = FolderPrefix(folder);
    if (!prefix) return nullptr;
    return engine::Resources::Load(std::string(prefix) + std::string(path));
}
