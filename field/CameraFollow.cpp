/*
 * Awake settles once whether bounds apply and how far they reach; LateUpdate then places the
 * object, clamping last so that the offset cannot carry it past a bound.
 */
#include "field/CameraFollow.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"

void CameraFollow::Awake() {
    // Decided before the shift below, which would make unset zero bounds non-zero.
    useBounds_ = _MaxXAndY != engine::Vec2{} || _MinXAndY != engine::Vec2{};
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    // How much wider than 4:3 the view is, in world units on each side.
    const float widen = (cam->aspect() - 1024.f / 768.f) * cam->orthographicSize;
    // At 16:9 and size 5, widen is about 2.22, so limits of -10 and 10 become -7.78 and 7.78.
    _MaxXAndY.x -= widen;
    _MinXAndY.x += widen;
}

void CameraFollow::LateUpdate() {
    if (!_Target) return;
    auto& tr = transform();
    const engine::Vec3 own = tr.position();
    const engine::Vec3 target = _Target->transform().position();
    const float since = static_cast<float>(engine::Time::time());
    float x = engine::Lerp(own.x, target.x, engine::Clamp01(since * _XSmooth)) + _XOffset;
    float y = engine::Lerp(own.y, target.y, engine::Clamp01(since * _YSmooth)) + _YOffset;
    if (useBounds_) {
        y = engine::Clamp(y, _MinXAndY.y, _MaxXAndY.y);
        x = engine::Clamp(x, _MinXAndY.x, _MaxXAndY.x);
    }
    tr.SetPosition({x, y, own.z});
}
