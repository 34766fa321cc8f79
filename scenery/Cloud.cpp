/*
 * Drifts background clouds to the right and brings them back once they have passed an edge. Two
 * components move a list of objects in local space at each physics step, one moves its own object
 * per frame, and one works in world space around the camera. That last one may hide itself after a
 * wrap and leave its return to a delayed call; isHidden_ stops its movement until the call runs.
 */
#include "scenery/Cloud.hpp"

#include "app/App.hpp"
#include "app/MgrTool.hpp"
#include "engine/Core.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ColorTarget.hpp"
#include "engine/render/SpriteRenderer.hpp"

using engine::Vec3;

namespace {

// The speed is drawn anew at each call. With limits 0.3 and 0.9 and a step of 0.02 s a cloud moves
// between 0.006 and 0.018 units.
void DriftRight(engine::Transform& t, float lo, float hi, float dt) {
    const float speed = engine::Random::Range(lo, hi);
    t.SetLocalPosition(t.localPosition() + Vec3(speed * dt, 0, 0));
}

void ToLocalX(engine::Transform& t, float x) {
    Vec3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

}  // namespace

void Cloud::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    for (auto& c : Clouds) {
        if (!c) continue;
        auto& t = c->transform();
        if (t.localPosition().x > RightBorder) ToLocalX(t, LeftBorder);
        DriftRight(t, SpeedLeftlim, SpeedRightLim, dt);
    }
}

void SelectCloud::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // Flags are matched to clouds by index, so the order of Clouds must not change while a fade
    // runs. New entries start at 0, not fading.
    fading_.resize(Clouds.size(), 0);
    for (std::size_t i = 0; i < Clouds.size(); ++i) {
        engine::GameObject* c = Clouds[i].get();
        if (!c) continue;
        auto& t = c->transform();
        if (t.localPosition().x > RightBorder) {
            auto* fade = c->GetComponent<engine::TweenAlpha>();
            // The fade-out is started once; starting it again every step would hold it at its start.
            if (fade && !fading_[i]) {
                fade->PlayForward();
                fading_[i] = 1;
            }
            auto* look = c->GetComponent<engine::ColorTarget>();
            // The cloud waits here, still drifting, until it is nearly transparent. Without a
            // tween or a colour target there is no fade to wait for, so it goes back at once.
            if (!fade || !look || look->alpha() <= 0.05f) {
                ToLocalX(t, LeftBorder);
                if (fade) fade->PlayReverse();
                fading_[i] = 0;
            }
        }
        DriftRight(t, SpeedLeftlim, SpeedRightLim, dt);
    }
}

void CloudMove::Awake() {
    driftSpeed_ = engine::Random::Range(_MinSpeed, _MaxSpeed);
}

void CloudMove::Update() {
    auto& t = transform();
    t.SetLocalPosition(t.localPosition() + Vec3(engine::Time::deltaTime() * driftSpeed_, 0, 0));
    // The layer is centred on 0: a width of 4096 gives edges at -2048 and 2048.
    const float half = static_cast<float>(_MoveWidth) * 0.5f;
    if (t.localPosition().x > half) {
        t.SetLocalPosition({-half, t.localPosition().y, 0});
        driftSpeed_ = engine::Random::Range(_MinSpeed, _MaxSpeed);
    }
}

void CloudSmartMove::Awake() {
    cloudSprite_ = GetComponent<engine::SpriteRenderer>();
    driftSpeed_ = engine::Random::Range(_MinSpeed, _MaxSpeed);
    // The camera is looked up once; without one camTs_ stays empty and FixedUpdate leaves the
    // cloud where it is.
    auto* cam = engine::Camera::main();
    camTs_ = cam ? &cam->gameObject() : nullptr;
    yOffset_ = engine::Random::Range(-6.f, 11.f);
    const float aspect = cam ? cam->aspect() : 4.f / 3.f;
    // Scales the 4:3 width to the real aspect: 80 stays 80 on 4:3 and becomes about 106.7 on 16:9.
    _MoveWidth = _MoveWidth / 1.3333334f * aspect;
}

void CloudSmartMove::NewLook() {
    driftSpeed_ = engine::Random::Range(_MinSpeed, _MaxSpeed);
    const float s = engine::Random::Range(0.8f, 1.2f);
    transform().SetLocalScale({s, s, s});
}

void CloudSmartMove::Hide(void (CloudSmartMove::*reshow)()) {
    // A draw of 0.7 or less keeps the cloud visible; 0.75 would hide it.
    if (engine::Random::Value() <= 0.7f) return;
    isHidden_ = true;
    if (cloudSprite_) cloudSprite_->SetEnabled(false);
    // The delayed call holds a handle, not `this`, because the cloud may be destroyed during the
    // wait; the handle then reads empty and nothing runs.
    engine::Ref<CloudSmartMove> self = this;
    if (auto* tool = App::Tool())
        tool->DelayCall(3, [self, reshow] {
            if (auto* c = self.get()) (c->*reshow)();
        });
}

void CloudSmartMove::FixedUpdate() {
    engine::GameObject* cam = camTs_.get();
    if (isHidden_ || !cam) return;
    auto& t = transform();
    t.SetPosition(t.position() + Vec3(engine::Time::deltaTime() * driftSpeed_, 0, 0));
    const float w = _MoveWidth;
    const Vec3 c = cam->transform().position();
    const Vec3 p = t.position();
    if (p.x - c.x > w / 2) {
        // With the camera at x 10 and a width of 80, a cloud beyond 50 goes to -30. Its height is
        // set from the camera again, so it follows vertical camera movement only at a wrap.
        t.SetPosition({c.x - w / 2, c.y + yOffset_, p.z});
        NewLook();
        Hide(&CloudSmartMove::ReshowAfterRightExit);
    } else if (c.x - p.x > w / 2) {
        t.SetPosition({c.x + w / 2, c.y + yOffset_, p.z});
        NewLook();
        Hide(&CloudSmartMove::ReshowAfterLeftExit);
    }
}

// The position is taken from the camera as it stands now, since it may have moved while the cloud
// was hidden.
void CloudSmartMove::Reshow() {
    isHidden_ = false;
    if (cloudSprite_) cloudSprite_->SetEnabled(true);
    if (engine::GameObject* cam = camTs_.get()) {
        const Vec3 c = cam->transform().position();
        transform().SetPosition({c.x - _MoveWidth / 2, c.y + yOffset_, transform().position().z});
    }
    NewLook();
}

void CloudSmartMove::ReshowAfterRightExit() {
    Reshow();
}

void CloudSmartMove::ReshowAfterLeftExit() {
    Reshow();
}
