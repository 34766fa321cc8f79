/*
 * Lets a character hang on a rope by following one of its links. A collision leads to Hold, which
 * switches off the player's control and colliders, records the rope's links in child order and
 * parents the character to the link. Update then pins it there and turns input into climbing,
 * swinging or release, and LetGo undoes the hold in two stages. The held link, the link list and
 * the hanging instance are static, so all characters share them.
 */
#include "scenery/rope/RopeControl.hpp"

#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/ui/Input.hpp"
#include "scenery/rope/PlayerControl.hpp"

using engine::GameObject;
using engine::HingeJoint2D;
using engine::Input;

engine::Ref<GameObject> RopeControl::HeldLink;
std::vector<engine::Ref<GameObject>> RopeControl::RopeLinks;
engine::Ref<RopeControl> RopeControl::Hanging;

namespace {
HingeJoint2D* JointOf(const engine::Ref<GameObject>& link) {
    return link ? link->GetComponent<HingeJoint2D>() : nullptr;
}
}  // namespace

void RopeControl::Awake() {
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
        Colliders.emplace_back(c);
    Player = GetComponent<PlayerControl>();
    Anim = GetComponent<engine::Animator>();
}

bool RopeControl::collidersOn() const {
    for (auto& c : Colliders)
        if (c && !c->enabled()) return false;
    return true;
}

void RopeControl::OnCollisionEnter2D(engine::Collision2D& c) {
    if (IsHanging || (Player && Player->grounded) || !c.gameObject) return;
    GameObject& other = *c.gameObject;
    if (!other.CompareTag("rope2D")) return;
    auto* joint = other.GetComponent<HingeJoint2D>();
    // RopeCutter disables the hinge of a link it cuts, so a cut link can't be caught.
    if (!joint || !joint->enabled()) return;
    Hold(other);
}

void RopeControl::Hold(GameObject& link) {
    if (Player) Player->SetEnabled(false);
    if (Anim) Anim->SetFloat("Speed", 0);
    for (auto& c : Colliders)
        if (c) c->SetEnabled(false);
    RopeLinks.clear();
    LinkIndex = 0;
    // A link without a parent leaves the list empty and LinkIndex at 0, and the first press
    // downwards then lets go.
    if (engine::Transform* rope = link.transform().parent())
        for (engine::Transform* t : rope->children()) {
            if (&t->gameObject() == &link) LinkIndex = static_cast<int>(RopeLinks.size());
            RopeLinks.emplace_back(&t->gameObject());
        }
    HeldLink = &link;
    Hanging = this;
    transform().SetParent(&link.transform());
    IsHanging = true;
    ClimbTimer = 0;
    // Picks the quarter turn that sets the character upright: a link whose right axis points up
    // gives -1 and a turn of -90 degrees, one pointing down gives 1 and 90 degrees.
    const float d = engine::Vec2::Dot(-link.transform().right(), {0, 1});
    Side = d < 0 ? -1.f : 1.f;
}

void RopeControl::Update() {
    if (!IsHanging) return;
    if (!HeldLink) {
        // The held link went away under the character.
        StartLetGo();
        return;
    }
    transform().SetPosition(HeldLink->transform().position());
    transform().SetLocalRotation(Side * 90.f);
    const float v = Input::GetAxisRaw("Vertical");
    // Climbing by input ends at index 1: from 2 the character still moves to 1, but never on to
    // the rope's first link.
    if (v > 0 && LinkIndex > 1) {
        ClimbTimer += engine::Time::deltaTime();
        if (ClimbTimer > climbUpInterval) {
            ClimbUp();
            ClimbTimer = 0;
        }
    }
    if (v < 0) {
        if (LinkIndex < static_cast<int>(RopeLinks.size()) - 1) {
            ClimbTimer += engine::Time::deltaTime();
            if (ClimbTimer > climbDownInterval) {
                ClimbDown();
                ClimbTimer = 0;
            }
        } else {
            StartLetGo();
        }
    }
    // The hang may have ended above, and letting go empties HeldLink, which is dereferenced below.
    if (!IsHanging) return;
    if (Input::GetButtonDown("Jump")) {
        StartLetGo();
        // PlayerControl tests for ground only where it reads the button, so a request set here
        // gives a jump in mid-air.
        if (Player) Player->jump = true;
    }
    if (!IsHanging) return;
    const float h = Input::GetAxis("Horizontal");
    if (Player) Player->FaceTowards(h);
    if (auto* body = HeldLink->GetComponent<engine::Rigidbody2D>()) body->AddForce({h * swingForce, 0});
}

void RopeControl::ClimbUp() {
    if (LinkIndex - 1 < 0) return;
    const auto& up = RopeLinks[static_cast<std::size_t>(LinkIndex - 1)];
    if (!up) return;
    HingeJoint2D* j = JointOf(up);
    if (j && !j->enabled()) return;
    HeldLink = up;
    transform().SetParent(&up->transform());
    --LinkIndex;
}

void RopeControl::ClimbDown() {
    if (LinkIndex + 1 >= static_cast<int>(RopeLinks.size())) return;
    const auto& down = RopeLinks[static_cast<std::size_t>(LinkIndex + 1)];
    HingeJoint2D* j = JointOf(down);
    // A missing or cut link below ends the hang, while ClimbUp merely stays where it is in that
    // case.
    if (!down || (j && !j->enabled())) {
        StartLetGo();
        return;
    }
    HeldLink = down;
    transform().SetParent(&down->transform());
    ++LinkIndex;
}

void RopeControl::StartLetGo() {
    StartRoutine("LetGo", LetGo());
}

engine::Routine RopeControl::LetGo() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    transform().SetParent(nullptr);
    transform().SetRotation(0);
    IsHanging = false;
    // The static state is cleared only by its present owner, so a late call can't break another
    // character's hold.
    if (Hanging == this) {
        Hanging.Reset();
        HeldLink.Reset();
        RopeLinks.clear();
    }
    if (Player) Player->SetEnabled(true);
    // The colliders stay off for this long so that the character can get clear of the rope instead
    // of catching it again at once.
    co_await engine::Seconds{delayBeforeSecondHang};
    for (auto& c : Colliders)
        if (c) c->SetEnabled(true);
}

void RopeControl::LetGoOfRope(GameObject& ropeHolder) {
    RopeControl* who = Hanging.get();
    if (!who || !who->IsHanging || !HeldLink) return;
    // The test walks up from the held link, so this has to be called while the links are still
    // under their holder. A character on another rope is left hanging.
    if (!HeldLink->transform().IsChildOf(ropeHolder.transform())) return;
    who->StartLetGo();
}
