/*
 * Builds game objects in small steps that templates and scenes combine: create one, position it,
 * then give it a picture or a trigger. The helpers return references to what they made, so a
 * caller can go on setting it up, as the tiling does with the tint. They keep no state between
 * calls.
 */
#include "content/field/FieldParts.hpp"

#include "engine/Physics.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"

namespace fieldparts {

engine::SpriteRenderer& Picture(engine::GameObject& obj, const std::string& path, engine::Vec2 pivot,
                                int order) {
    auto& sr = obj.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(engine::Sprite::Create(engine::Texture::LoadOrPlaceholder("Textures/" + path), pivot));
    sr.sortingOrder = order;
    return sr;
}

// The child is created in its parent's own scene, and the position is set after parenting, so it
// counts from the parent and not from the world.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vec3 local) {
    auto& g = engine::GameObject::Create(name, &parent.scene());
    g.transform().SetParent(&parent.transform(), false);
    g.transform().SetLocalPosition(local);
    return g;
}

engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::Vec3 at) {
    auto& g = engine::GameObject::Create(name, &scene);
    g.transform().SetPosition(at);
    return g;
}

engine::GameObject& TriggerBox(engine::Scene& scene, const std::string& name, const std::string& tag,
                               engine::Vec2 at, engine::Vec2 size) {
    auto& g = Place(scene, name, engine::Vec3(at, 0));
    g.SetTag(tag);
    auto& box = g.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    return g;
}

void Tiles(engine::GameObject& parent, const std::string& path, float fromX, float toX, float step, float y,
           engine::Vec2 pivot, int order, engine::Color tint) {
    int i = 0;
    // The step must be above zero or the loop never ends. The 0.001 absorbs rounding in the
    // repeated additions, which could otherwise add a tile at the far end: 0 to 3 in steps of 1
    // gives three tiles, centred at 0.5, 1.5 and 2.5. A range that is no multiple of the step
    // overruns the end.
    for (float x = fromX; x < toX - 0.001f; x += step, ++i) {
        auto& tile = Child(parent, "Tile" + std::to_string(i), {x + step * 0.5f, y, 0});
        // A hair wider than the step, so neighbouring tiles leave no seam.
        tile.transform().SetLocalScale({1.02f, 1, 1});
        Picture(tile, path, pivot, order).SetColor(tint);
    }
}

std::vector<std::string> BuriedItemTemplates() {
    std::vector<std::string> out;
    for (const char* n : {"Coin", "Key", "Ring", "Screw", "Screwdriver", "Trowel", "Wood"})
        out.push_back(std::string("Items/") + n);
    return out;
}

}  // namespace fieldparts
