#pragma once
#include <memory>
#include <string>

#include "engine/ui/UIWidget.hpp"

namespace engine {

class Sprite;
class SpriteAtlas;

// A sprite of an atlas, by name, stretched over the widget. An unknown name shows the placeholder
// check (and a warning once).
class UISprite : public UIWidget {
public:
    std::shared_ptr<SpriteAtlas> atlas;
    std::string spriteName;

    // The sprite in use (looked up again when the name or atlas changes).
    std::shared_ptr<Sprite> sprite() const;
    // Sets width and height to the sprite's size in pixels.
    void MakePixelPerfect();
    void Draw(DrawList& out) override;

private:
    mutable std::shared_ptr<Sprite> cached_;
    mutable std::string cachedName_;
    mutable const SpriteAtlas* cachedAtlas_ = nullptr;
};

}  // namespace engine
