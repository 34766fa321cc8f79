/*
 * Watches a link against the one its hinge connects to and breaks the hinge when the angle or the
 * distance between them grows too large. OnEnable clears the state; FixedUpdate waits a second,
 * remembers the connected link and tests both measures; Break does the letting go. With
 * limitBreakCount on, a break raises breakCount on every Breakable under the same parent, and each
 * link stops testing once its own count reaches maxBreakCount.
 */
#include "scenery/rope/Breakable.hpp"

#include <cmath>

#include "engine/Audio.hpp"
#include "engine/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "scenery/rope/UseLineRenderer.hpp"

using engine::GameObject;
using engine::HingeJoint2D;

engine::Ref<engine::AudioSource> Breakable::audioSrc;

void Breakable::Awake() {
    if (audioSrc) return;
    GameObject& player = GameObject::Create("Break Sound Player", &gameObject().scene());
    if (auto* cam = engine::Camera::main()) player.transform().SetPosition(cam->transform().position());
    auto& src = player.AddComponent<engine::AudioSource>();
    src.playOnAwake = false;
    audioSrc = &src;
}

void Breakable::OnEnable() {
    breakCount = 0;
    IsBroken = HasLinked = false;
    LinkedLink.Reset();
    LinkedJoint.Reset();
    if (!OwnJoint) OwnJoint = GetComponent<HingeJoint2D>();
    // Without a limit breakCount stays 0, so a maximum of 1 keeps the count test in FixedUpdate
    // from stopping this link.
    if (!limitBreakCount) maxBreakCount = breakCount + 1;
    EnableTime = engine::Time::time();
}

void Breakable::FixedUpdate() {
    if (engine::Time::time() - EnableTime <= 1.0 || breakCount >= maxBreakCount || IsBroken) return;
    HingeJoint2D* own = OwnJoint.get();
    if (own && own->connectedBody) {
        if (!HasLinked) {
            LinkedLink = &own->connectedBody->gameObject();
            LinkedJoint = LinkedLink->GetComponent<HingeJoint2D>();
            HasLinked = true;
        }
        // The bend is tested only if the connected object has a hinge too; otherwise only the
        // distance counts.
        if (LinkedJoint && LinkedLink) {
            const engine::Vec2 a = transform().up(), b = LinkedLink->transform().up();
            // Rounding can push the dot product just past 1, where acos gives NaN and the angle
            // test would fail silently.
            const float cos = engine::Clamp(engine::Vec2::Dot(a, b), -1.f, 1.f);
            if (std::acos(cos) * engine::kRad2Deg > breakAngle) Break();
        }
        // A link that has just broken is done for this step: it never breaks (or counts) twice.
        if (!IsBroken && LinkedLink &&
            engine::Vec2::Distance(transform().position().xy(), LinkedLink->transform().position().xy()) >
                breakDistance)
            Break();
    }
    // A hinge that was removed, or switched off from elsewhere, counts as broken without any
    // effects.
    if (!own || (HasLinked && !own->enabled())) IsBroken = true;
}

void Breakable::Break() {
    if (limitBreakCount) {
        if (engine::Transform* chain = transform().parent())
            for (engine::Transform* c : chain->children())
                if (auto* b = c->gameObject().GetComponent<Breakable>()) ++b->breakCount;
    }
    HingeJoint2D* own = OwnJoint.get();
    if (own) {
        own->SetEnabled(false);
        if (auto* c = GetComponent<engine::Collider2D>()) c->SetTrigger(true);
        if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
    }
    if (!breakFX.empty())
        if (GameObject* fx = engine::Templates::Instantiate(breakFX, transform().position(), 0))
            engine::Destroy(*fx, 1.f);
    // The source is shared, so links breaking while it plays don't cut the sound off.
    if (audioSrc && !audioSrc->isPlaying()) {
        audioSrc->SetEnabled(true);
        audioSrc->clip = chainBreakSound;
        audioSrc->Play();
    }
    IsBroken = true;
    if (own)
        if (engine::Transform* parent = own->transform().parent())
            if (auto* line = parent->gameObject().GetComponent<UseLineRenderer>())
                line->SplitAt(own->gameObject().name(), newMatPerChunk);
}
