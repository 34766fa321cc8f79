/*
 * Coming into view holds the camera and starts a delayed fright; leaving view undoes both, and
 * destruction releases the camera too.
 */
#include "scenery/Frog.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "field/CamereaTest.hpp"

void Frog::Awake() {
    AddHook("JumpToWaterAudio", [this] { JumpToWaterAudio(); });
    Anim = GetComponent<engine::Animator>();
    CameraCtrl = engine::GameObject::FindObjectOfType<CamereaTest>();
}

void Frog::OnDestroy() {
    ReleaseCamera();
}

void Frog::OnBecameVisible() {
    HoldCamera();
    StartRoutine("ScareRoutine", ScareRoutine());
}

void Frog::OnBecameInvisible() {
    ReleaseCamera();
    // The wait is stopped before the flag is cleared, so a pending fright cannot set it again out
    // of view.
    StopRoutine("ScareRoutine");
    SetFlag("Scar", false);
}

engine::Routine Frog::ScareRoutine() {
    co_await engine::Seconds(engine::Random::Range(0.4f, 1.5f));
    SetFlag("Scar", true);
}

void Frog::JumpToWaterAudio() {
    App::Audio()->PlayOneShot("jump_water", 1, 1);
}
