#include "scenery/TapPlaneCollider.hpp"

#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UICamera.hpp"

namespace {
// The tap boxes' own layer, which the vehicle never touches: a box must not count as ground under a
// wheel nor start any of the vehicle's triggers as it drives past.
constexpr int kTapLayer = 13;
}  // namespace

void TapPlaneCollider::Awake() {
    AddHook("OnClick", [this] { OnClick(); });
    if (engine::LayerToName(kTapLayer).empty()) engine::RegisterLayerName(kTapLayer, "Tap");
    engine::Physics2D::IgnoreLayerCollision(kTapLayer, engine::Physics2D::kVehicleLayer);
    gameObject().SetLayer(kTapLayer);
    box_ = &gameObject().GetOrAddComponent<engine::BoxCollider2D>();
    box_->SetTrigger(true);
    if (auto* parent = transform().parent()) gameObject().SetTag(parent->gameObject().tag());
    Follow();
}

void TapPlaneCollider::OnClick() {
    if (auto* parent = transform().parent()) parent->gameObject().SendMessage("OnClick");
}

void TapPlaneCollider::Follow() {
    auto* parent = transform().parent();
    auto* cam = engine::Camera::main();
    auto* box = box_.get();
    if (!parent || !cam || !box) return;
    const engine::Vec3 shown = parent->TransformPoint(engine::Vec3(centre, 0));
    engine::Vec3 onPlane = shown;
    float scale = 1;
    const float camZ = cam->transform().position().z;
    if (!cam->orthographic && shown.z - camZ > 1e-3f) {
        onPlane = engine::UICamera::TouchPointOn(*cam, cam->WorldToScreenPoint(shown).xy());
        scale = (0 - camZ) / (shown.z - camZ);
    }
    transform().SetPosition(engine::Vec3(onPlane.xy(), shown.z));
    if (std::abs(scale - shownScale_) > 0.005f) {
        shownScale_ = scale;
        // The box lives in the child's space, which carries the creature's scale (facing, squash).
        box->SetSize(size * scale);
    }
}
