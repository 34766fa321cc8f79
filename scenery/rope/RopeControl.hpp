#pragma once
#include <vector>

#include "engine/Core.hpp"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine
class PlayerControl;

// The character's hold on a rope: it catches a "rope2D" link it runs or jumps into, hangs on it,
// climbs up and down link by link, swings the rope with "Horizontal" and lets go by "Jump", at the
// last link or at a cut one. One character hangs at a time.
class RopeControl : public engine::Component {
public:
    float climbUpInterval = 0.05f;
    float climbDownInterval = 0.04f;
    float swingForce = 10;
    float delayBeforeSecondHang = 0.4f;

    void ClimbUp();
    void ClimbDown();
    engine::Routine LetGo();

    bool isHanging() const { return IsHanging; }
    int linkIndex() const { return LinkIndex; }
    static engine::GameObject* heldLink() { return HeldLink.get(); }
    // Whether the character's colliders are on (off while hanging and for a while after letting go).
    bool collidersOn() const;

    // The hanging character lets go when its rope (under this holder) is about to be taken down.
    static void LetGoOfRope(engine::GameObject& ropeHolder);

    void OnCollisionEnter2D(engine::Collision2D& c) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Hold(engine::GameObject& link);
    void StartLetGo();

    static engine::Ref<engine::GameObject> HeldLink;
    static std::vector<engine::Ref<engine::GameObject>> RopeLinks;
    static engine::Ref<RopeControl> Hanging;  // the instance that holds HeldLink

    int LinkIndex = 0;
    std::vector<engine::Ref<engine::Collider2D>> Colliders;
    engine::Ref<PlayerControl> Player;
    engine::Ref<engine::Animator> Anim;
    bool IsHanging = false;
    float ClimbTimer = 0;
    float Side = 1;
};
