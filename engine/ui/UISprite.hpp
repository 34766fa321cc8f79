#pragma once
#include <string_view>

#include <memory>
#include <string>
#include "engine/render/SpriteTarget.hpp"

#include "engine/ui/UIWidget.hpp"

namespace engine {

class Sprite;
class SpriteAtlas;

// A sprite of an atlas, by name, stretched over the widget. An unknown name shows the placeholder
// check (and a warning once).
class UISprite : public UIWidget, public SpriteTarget {
public:
    std::shared_ptr<SpriteAtlas> atlas;
    std::string spriteName;

    // The sprite in use (looked up again when the name or atlas changes).
    std::shared_ptr<Sprite> sprite() const;
    // Sets width and height to the sprite's size in pixels.
    void MakePixelPerfect();
    // Sprite-frame clips: a name from the atlas, or a sprite of it (matched by name).
    bool SetSpriteByName(std::string_view name) override;
    void SetSprite(std::shared_ptr<Sprite> sprite) override;
    void Draw(DrawList& out) override;

private:
    mutable std::shared_ptr<Sprite> cached_;
    mutable std::string cachedName_;
    mutable const SpriteAtlas* cachedAtlas_ = nullptr;
};

}  // namespace engine
