/*
 * Turns short calls into configured engine objects for the screen builders. The UI helpers go
 * through Node, which places a new object in its parent's scene, on its layer and under its
 * transform; TapArea instead adds to an object that already exists. MainCamera and WorldPicture
 * create world objects without Node. References are returned so that a caller can adjust the
 * result, while the objects live in the scene.
 */
#include "content/screens/ScreenLayout.hpp"

#include "engine/Physics.hpp"
#include "engine/Render.hpp"
#include "engine/UI.hpp"

namespace screens_layout {

engine::GameObject& MainCamera(engine::Scene& scene, engine::Color background, engine::Vec3 pos) {
    engine::GameObject& obj = engine::GameObject::Create("Main Camera", &scene);
    obj.SetTag("MainCamera");
    obj.transform().SetPosition(pos);
    engine::Camera& cam = obj.AddComponent<engine::Camera>();
    cam.orthographic = true;
    // This is half the visible height in world units: 3.6 shows 7.2 units, and 720 pixels over 7.2
    // gives 100 pixels per unit.
    cam.orthographicSize = 3.6f;
    cam.backgroundColor = background;
    return obj;
}

engine::GameObject& Ui(engine::Scene& scene) {
    return engine::UIRoot::Get(&scene).gameObject();
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec3 pos) {
    engine::GameObject& obj = engine::GameObject::Create(name, &parent.scene());
    // The layer is copied once, at creation. A root therefore needs its layer set before children
    // are added, as the dialog builders do.
    obj.SetLayer(parent.layer());
    // False keeps the local values instead of the world position, so the position set next counts
    // from the parent.
    obj.transform().SetParent(&parent.transform(), false);
    obj.transform().SetLocalPosition(pos);
    return obj;
}

engine::UITexture& Picture(engine::GameObject& parent, const std::string& name, const std::string& picture,
                           engine::Vec3 pos, int depth, engine::Vec2 size) {
    engine::GameObject& obj = Node(parent, name, pos);
    engine::UITexture& tex = obj.AddComponent<engine::UITexture>();
    tex.texture = engine::Texture::LoadOrPlaceholder(kPictures + picture);
    tex.depth = depth;
    // Both sides must be positive to stretch the picture; a size such as {300, 0} falls back to
    // the picture's own pixels.
    if (size.x > 0 && size.y > 0) {
        tex.width = size.x;
        tex.height = size.y;
    } else {
        // This takes the size from the texture, so the texture has to be assigned first.
        tex.MakePixelPerfect();
    }
    return tex;
}

engine::UITexture& Fill(engine::GameObject& parent, const std::string& name, engine::Vec3 pos, int depth,
                        engine::Vec2 size, engine::Color color) {
    engine::UITexture& tex = Node(parent, name, pos).AddComponent<engine::UITexture>();
    tex.depth = depth;
    tex.width = size.x;
    tex.height = size.y;
    tex.SetColor(color);
    return tex;
}

engine::UILabel& Text(engine::GameObject& parent, const std::string& name, const std::string& text,
                      engine::Vec3 pos, int fontSize, engine::Color color, int depth) {
    engine::GameObject& obj = Node(parent, name, pos);
    engine::UILabel& label = obj.AddComponent<engine::UILabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.depth = depth;
    label.SetColor(color);
    return label;
}

engine::BoxCollider2D& TapArea(engine::GameObject& obj, engine::Vec2 size, engine::Vec2 offset) {
    engine::BoxCollider2D& box = obj.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    // A trigger reports hits without pushing physics bodies around.
    box.SetTrigger(true);
    return box;
}

engine::GameObject& WorldPicture(engine::GameObject* parent, engine::Scene& scene, const std::string& name,
                                 const std::string& picture, engine::Vec3 pos, int order,
                                 engine::Vec3 scale) {
    engine::GameObject& obj = engine::GameObject::Create(name, &scene);
    // Without a parent the object stays at the top of the scene and pos is a world position.
    // Unlike Node, this does not copy the parent's layer, and the picture path is used as given,
    // without the screens folder in front.
    if (parent) obj.transform().SetParent(&parent->transform(), false);
    obj.transform().SetLocalPosition(pos);
    obj.transform().SetLocalScale(scale);
    engine::SpriteRenderer& sr = obj.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(engine::Sprite::Load(picture));
    sr.sortingOrder = order;
    return obj;
}

engine::Vec2 HalfScreen() {
    // A 1280 by 720 screen gives {640, 360}, so the edges lie at plus and minus these values from
    // the centre.
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

}  // namespace screens_layout
