#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {

// Named sprites sharing one texture, so everything drawn from an atlas batches into one draw call.
//
// Built from a folder of pictures (each picture becomes a sprite named after its file without the
// extension; the pictures are packed into one texture) or from a JSON list:
//   {"texture": "Textures/ui", "pixelsPerUnit": 100,
//    "sprites": [{"name": "btn", "x": 0, "y": 0, "w": 64, "h": 32, "pivot": [0.5, 0.5]}, ...]}
// with x, y from the texture's top-left. Names sort in plain byte order. Packed pictures are copied at
// the pixels they hold (a picture just decoded holds its own size).
class SpriteAtlas : public Asset {
public:
    static std::shared_ptr<SpriteAtlas> FromFolder(const std::string& folder);
    static std::shared_ptr<SpriteAtlas> FromJson(const std::string& jsonText,
                                                 const std::string& what = "atlas");
    // Packs ready textures (name -> picture) into one atlas.
    static std::shared_ptr<SpriteAtlas> Pack(const std::map<std::string, std::shared_ptr<Texture>>& pictures,
                                             float pixelsPerUnit = 100.f);
    // A cached atlas from a resource path: "<path>.json" when it exists, else the folder <path>. It
    // stays in the resource cache until Resources::UnloadUnusedAssets finds nobody holding it.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path);

    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> Find(const std::string& name) const;
    // The sprite, or the placeholder check (a warning once per missing name).
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return sprites_.size(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    void Add(std::shared_ptr<Sprite> s);

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
