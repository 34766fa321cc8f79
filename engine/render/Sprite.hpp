#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// A region of a texture drawn as one quad. `rect` is in texture pixels with its origin at the
// texture's top-left; `pivot` is the point (0..1 from the bottom-left of the region) that sits on the
// object's position; `pixelsPerUnit` texture pixels make one world unit.
class Sprite {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    std::string name;

    // A sprite over a whole texture (or a region of it).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit = 100.f, std::string name = {});
    // A sprite over the picture at a resource path; the placeholder check when it is missing.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    // Size in world units and the local rectangle around the pivot.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    Rect localBounds() const;
    // Texture coordinates of the four corners (bottom-left, bottom-right, top-right, top-left).
    void Uvs(Vec2 out[4], bool flipX = false, bool flipY = false) const;
};

}  // namespace engine
