/*
 * Builds the loading picture from a camera, a layered field background and a tractor of three
 * sprites. Tweens attached while building do the moving, so the scene is not driven by any code
 * here afterwards. Sorting orders layer it, from -30 for the sky to 3 for the wheels.
 */
#include "content/app/LoadingScene.hpp"

#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenRotation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

GameObject& Picture(engine::Scene& scene, const char* name, const std::string& path, Vec3 pos, int order,
                    GameObject* parent = nullptr) {
    GameObject& g = GameObject::Create(name, &scene);
    // Parented before it is placed, so pos counts in the parent's frame when there is one, else in
    // the world.
    if (parent) g.transform().SetParent(&parent->transform(), false);
    g.transform().SetLocalPosition(pos);
    auto& r = g.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Load(path));
    r.sortingOrder = order;
    return g;
}

// Turns forever, one full turn every `seconds` (negative degrees turn clockwise).
void Spin(GameObject& g, float seconds, float degrees) {
    auto& t = g.AddComponent<engine::TweenRotation>();
    t.from = 0;
    t.to = degrees;
    t.duration = seconds;
    // A loop starts again at from, so degrees has to be a multiple of 360 or the picture jumps.
    t.style = engine::UITweener::Style::Loop;
}

void Bob(GameObject& g, Vec3 from, Vec3 to, float seconds) {
    auto& t = g.AddComponent<engine::TweenPosition>();
    t.from = from;
    t.to = to;
    t.duration = seconds;
    // There and back takes twice the duration: 0.35 gives a cycle of 0.7 seconds.
    t.style = engine::UITweener::Style::PingPong;
}

}  // namespace

// A sunny field: the sun turns slowly while the red tractor rocks on the spot, wheels turning.
void BuildLoadingScene(engine::Scene& scene) {
    GameObject& cam = GameObject::Create("Main Camera", &scene);
    cam.transform().SetPosition(Vec3{0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 3.6f;

    Picture(scene, "Sky", "Textures/Field/sky_day", {0, 0, 5}, -30);
    Picture(scene, "Hills", "Textures/Field/hills", {0, -1.8f, 4}, -20);
    for (int i = -4; i <= 4; ++i)
        Picture(scene, "Ground", "Textures/Field/grass_strip", {i * 2.f, -3.3f, 3}, -10);

    GameObject& sun = Picture(scene, "Sun", "Textures/Field/sun", {4.4f, 2.2f, 2}, -5);
    Spin(sun, 8.f, -360.f);

    GameObject& tractor = GameObject::Create("Tractor", &scene);
    // Moves the parent, so body and wheels rise and fall together by 0.06.
    Bob(tractor, {0, -2.38f, 0}, {0, -2.32f, 0}, 0.35f);
    Picture(scene, "Body", "Textures/Vehicles/tractor_red", {0, 0.3f, 0}, 2, &tractor);
    GameObject& rear =
        Picture(scene, "RearWheel", "Textures/Vehicles/wheel_big", {0.5f, -0.05f, 0}, 3, &tractor);
    GameObject& front =
        Picture(scene, "FrontWheel", "Textures/Vehicles/wheel_small", {-0.7f, -0.13f, 0}, 3, &tractor);
    // The front wheel lies at negative x, so the tractor faces left and positive, anticlockwise
    // turns suit it.
    Spin(rear, 1.2f, 360.f);
    Spin(front, 0.66f, 360.f);
}
