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

// Pins a seed that has come to rest: its body turns static, so that a field full of sown seeds costs
// the physics step nothing (a resting body still touches the ground at every step).
class SeedRest : public engine::Component {
public:
    // Below this speed (units/s) after the seed's drag has risen, it counts as at rest.
    float restSpeed = 0.05f;

protected:
    void Start() override;

private:
    engine::Routine Settle();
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
