/*
 * Moves a character by forces on its rigidbody. Update samples the ground and the jump button and
 * leaves a request in jump; FixedUpdate spends that request in the physics step, along with the
 * running force, the speed cap and the facing.
 */
#include "scenery/rope/PlayerControl.hpp"

#include <cmath>

#include "engine/Anim.hpp"
#include "engine/Audio.hpp"
#include "engine/Physics.hpp"
#include "engine/ui/Input.hpp"

using engine::Input;

void PlayerControl::Awake() {
    GroundCheck = transform().Find("groundCheck");
    Anim = GetComponent<engine::Animator>();
}

void PlayerControl::Update() {
    // Without a "groundCheck" child, grounded keeps its last value.
    if (GroundCheck) {
        const int ground = engine::LayerFromName("Ground");
        grounded = static_cast<bool>(engine::Physics2D::Linecast(transform().position().xy(),
                                                                 GroundCheck->position().xy(), 1u << ground));
    }
    if (Input::GetButtonDown("Jump") && grounded) jump = true;
}

void PlayerControl::FixedUpdate() {
    const float h = Input::GetAxis("Horizontal");
    if (Anim) Anim->SetFloat("Speed", std::fabs(h));
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (body) {
        // The product is negative when steering against the motion, so braking is still allowed at
        // full speed: at velocity 5, h = 1 gives 5 and no push, h = -1 gives -5 and a push.
        if (h * body->velocity().x < maxSpeed) body->AddForce({h * moveForce, 0});
        if (std::fabs(body->velocity().x) > maxSpeed)
            body->SetVelocityX(std::copysign(maxSpeed, body->velocity().x));
    }
    FaceTowards(h);
    if (jump) {
        if (Anim) Anim->SetTrigger("Jump");
        if (!jumpClips.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(jumpClips.size()) - 1);
            engine::AudioSource::PlayClipAtPoint(jumpClips[static_cast<std::size_t>(pick)],
                                                 transform().position());
        }
        if (body) body->AddForce({0, jumpForce});
        jump = false;
    }
}

void PlayerControl::FaceTowards(float h) {
    if ((h > 0 && !facingRight) || (h < 0 && facingRight)) Flip();
}

void PlayerControl::Flip() {
    facingRight = !facingRight;
    engine::Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}
