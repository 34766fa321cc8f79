#pragma once
#include <memory>
#include <vector>

#include "engine/Core.hpp"

namespace engine {
class AudioClip;
class Animator;
}  // namespace engine

// The rope scenes' character on foot: runs by "Horizontal", jumps by "Jump" when on the "Ground"
// layer, turns to face where it runs.
class PlayerControl : public engine::Component {
public:
    bool facingRight = true;
    bool jump = false;  // a jump is due
    bool grounded = false;
    float moveForce = 365;
    float maxSpeed = 5;
    std::vector<std::shared_ptr<engine::AudioClip>> jumpClips;
    float jumpForce = 1000;

    void Flip();
    // Turns towards h (> 0 right, < 0 left) when facing the other way.
    void FaceTowards(float h);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Transform* GroundCheck = nullptr;
    engine::Ref<engine::Animator> Anim;
};
