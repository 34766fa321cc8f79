#pragma once
#include <string>

#include "engine/Core.hpp"

namespace engine {
class UITexture;
class UILabel;
class UISprite;
class BoxCollider2D;
}  // namespace engine

// Layout helpers shared by the screen builders. UI positions are pixels from the screen centre, y up.
namespace screens_layout {

inline constexpr const char* kPictures = "Textures/screens/";

// The scene's world camera, tagged "MainCamera": orthographic, 100 pixels per world unit on a
// 720-pixel-high screen.
engine::GameObject& MainCamera(engine::Scene& scene, engine::Color background,
                               engine::Vec3 pos = {0, 0, -10});
// The scene's UI root object.
engine::GameObject& Ui(engine::Scene& scene);

// An empty UI object under a parent.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec3 pos = {});
// A picture (an SVG of the resource folders) at its own pixel size, or stretched to size when given.
engine::UITexture& Picture(engine::GameObject& parent, const std::string& name, const std::string& picture,
                           engine::Vec3 pos, int depth = 0, engine::Vec2 size = {});
// A plain rectangle of colour.
engine::UITexture& Fill(engine::GameObject& parent, const std::string& name, engine::Vec3 pos, int depth,
                        engine::Vec2 size, engine::Color color);
// A line of text.
engine::UILabel& Text(engine::GameObject& parent, const std::string& name, const std::string& text,
                      engine::Vec3 pos, int fontSize, engine::Color color, int depth = 0);
// Makes an object tappable over a rectangle around its origin.
engine::BoxCollider2D& TapArea(engine::GameObject& obj, engine::Vec2 size, engine::Vec2 offset = {});

// A world sprite of the resource folders.
engine::GameObject& WorldPicture(engine::GameObject* parent, engine::Scene& scene, const std::string& name,
                                 const std::string& picture, engine::Vec3 pos, int order = 0,
                                 engine::Vec3 scale = {1, 1, 1});

// The screen's half width and half height in UI pixels.
engine::Vec2 HalfScreen();

}  // namespace screens_layout
