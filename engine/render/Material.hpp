#pragma once
#include <memory>

#include "engine/core/Math.hpp"

namespace engine {

class Texture;

// What a line is drawn with: a main texture and how many times it repeats along the whole line
// (mainTextureScale.x). Shared by every line that holds it; copy it to change one line alone.
struct Material {
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureScale{1, 1};
};

}  // namespace engine
