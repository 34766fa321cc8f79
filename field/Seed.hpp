#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// A sown seed: its body rolls freely for 2 s after it is made, then drag 40 brings it to rest.
class Seed : public engine::Component {
public:
    void DontRotate();

protected:
    void Awake() override;
    void Start() override;
};

// Shows its child `Seeds` only while its own object is seen by a camera.
class SeedShow : public engine::Component {
public:
    engine::Ref<engine::GameObject> Seeds;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

// The sprite colour of a template's root, white when it has none (read from a probe copy).
engine::Color TemplateSpriteColour(const std::string& templateName);
