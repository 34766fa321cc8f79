#pragma once
#include <memory>
#include <string_view>

namespace engine {

class Sprite;

// Anything that shows one sprite at a time (sprite renderers, sprite widgets); sprite-frame clips act
// on the first component of their object that implements it.
class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    // Shows the sprite of that name (looked up the target's own way); false when there is none.
    virtual bool SetSpriteByName(std::string_view name) = 0;
    virtual void SetSprite(std::shared_ptr<Sprite> sprite) = 0;
};

}  // namespace engine
