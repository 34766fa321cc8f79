/*
 * Moves a cutting tip with the pointer and severs the rope links it sweeps across. Update sets the
 * position and IsCutting, the trigger callback passes colliders to TryCut, and TryCut applies the
 * waiting time and the limits before Cut does the work. A cut link isn't destroyed: its hinge and
 * renderer go off and its collider becomes a trigger, which also stops TryCut from accepting it
 * twice.
 */
#include "scenery/rope/RopeCutter.hpp"

#include "engine/Audio.hpp"
#include "engine/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/ui/Input.hpp"
#include "scenery/rope/UseLineRenderer.hpp"

using engine::GameObject;
using engine::Input;

void RopeCutter::Awake() {
    Cam = engine::Camera::main();
    CutAudio = GetComponent<engine::AudioSource>();
    Trail = GetComponent<engine::TrailRenderer>();
    if (Trail) TrailTime = Trail->time;
    // Without a limit Cut never raises CutCount, so a cap one above it is never reached.
    if (!limitCutCount) maxCutCount = CutCount + 1;
}

void RopeCutter::Update() {
    const bool pressed = useTouch ? Input::touchCount() > 0 : Input::GetMouseButton(0);
    const double now = engine::Time::time();
    if (!pressed) {
        IsCutting = false;
        if (Trail) Trail->time = 0;
        PressTime = now;
        return;
    }
    const engine::Vec2 screen = useTouch ? Input::GetTouch(0).position : Input::mousePosition();
    if (!Cam) Cam = engine::Camera::main();
    if (Cam) {
        const engine::Vec3 world = Cam->ScreenToWorldPoint(engine::Vec3(screen, 10));
        transform().SetPosition(engine::Vec3{world.x, world.y, -1});
    }
    IsCutting = true;
    // PressTime stands at the last frame without a press. Waiting 0.05 s keeps the tip's leap to a
    // new press position out of the trail.
    if (Trail && now - PressTime > 0.05) Trail->time = TrailTime;
}

void RopeCutter::OnTriggerExit2D(engine::Collider2D& other) {
    TryCut(other);
}

bool RopeCutter::TryCut(engine::Collider2D& link) {
    const double now = engine::Time::time();
    if (now - LastCutTime <= 0.2 || link.isTrigger() || CutCount >= maxCutCount || !IsCutting) return false;
    GameObject& obj = link.gameObject();
    engine::Transform* rope = obj.transform().parent();
    if (!rope || !obj.CompareTag("rope2D") || !obj.GetComponent<engine::HingeJoint2D>()) return false;
    if (limitCutPerObject) {
        const std::uint64_t key = rope->gameObject().InstanceId();
        auto it = CutsPerRope.find(key);
        // The stored number is the cuts made minus one. With maxCutPerObject at 2, the first cut
        // stores 0, the second finds 0 < 1 and stores 1, and the third is refused. The first cut
        // of a rope passes whatever the limit is.
        if (it == CutsPerRope.end()) {
            CutsPerRope[key] = 0;
        } else if (it->second < maxCutPerObject - 1) {
            ++it->second;
        } else {
            CanCutObject = false;
            // A refusal starts the 0.2 s wait too.
            LastCutTime = now;
            return false;
        }
    }
    CanCutObject = true;
    Cut(obj);
    return true;
}

void RopeCutter::Cut(GameObject& link) {
    if (CutAudio && !CutAudio->isPlaying()) {
        CutAudio->clip = cutSound;
        CutAudio->Play();
    }
    if (auto* j = link.GetComponent<engine::HingeJoint2D>()) j->SetEnabled(false);
    if (auto* c = link.GetComponent<engine::Collider2D>()) c->SetTrigger(true);
    if (auto* r = link.GetComponent<engine::Renderer>()) r->SetEnabled(false);
    if (!cutFX.empty())
        if (GameObject* fx = engine::Templates::Instantiate(cutFX, link.transform().position(), 0))
            engine::Destroy(*fx, 1.f);
    // A rope drawn as one line doesn't show a gap when the link's own renderer goes off, so the
    // line on the holder is split as well.
    if (engine::Transform* rope = link.transform().parent())
        if (auto* line = rope->gameObject().GetComponent<UseLineRenderer>())
            line->SplitAt(link.name(), newMatPerChunk);
    if (limitCutCount) ++CutCount;
    LastCutTime = engine::Time::time();
}
