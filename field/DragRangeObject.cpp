/*
 * Keeps a dragged layer inside the world range left over once the camera view is subtracted from
 * its area. OnEnable fits the range and records the start position; MoveTarget clamps each drag
 * offset against that range, and ResetPosition returns to the recorded start.
 */
#include "field/DragRangeObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"

void DragRangeObject::Awake() {
    DragObject::Awake();
    AddHook("ResetPosition", [this] { ResetPosition(); });
}

void DragRangeObject::OnEnable() {
    DragObject::OnEnable();
    if (auto* cam = engine::Camera::main())
        FitRangeToView(cam->orthographicSize, cam->aspect(), cam->orthographic);
}

void DragRangeObject::FitRangeToView(float orthographicSize, float aspect, bool orthographic) {
    if (!orthographic) engine::Log::Warning("Main camera is not orthographic camera!");
    float viewWidth = 2 * orthographicSize * aspect;
    float viewHeight = 2 * orthographicSize;
    auto& tr = transform();
    // An area narrower than the view collapses the range to the centre, so the layer can't pan on
    // that axis. Otherwise half the excess is allowed each way: size 5 and aspect 2 give a view 20
    // wide, so an area of 30 gets centre ±5.
    if (_MoveRange.x < viewWidth) {
        xRange_ = {_CenterPos.x, _CenterPos.x};
    } else {
        float half = (_MoveRange.x - viewWidth) / 2;
        // A wide layer starts with the chosen edge lined up with the view.
        if (_Side == DragSide::Right) tr.SetPosition(tr.position() - engine::Vec3(half, 0, 0));
        if (_Side == DragSide::Left) tr.SetPosition(tr.position() + engine::Vec3(half, 0, 0));
        xRange_ = {_CenterPos.x - half, _CenterPos.x + half};
    }
    if (viewHeight > _MoveRange.y) {
        yRange_ = {_CenterPos.y, _CenterPos.y};
    } else {
        float f = (_MoveRange.y - viewHeight) / 2;
        yRange_ = {_CenterPos.y - f, _CenterPos.y + f};
    }
    // Recorded after the edge shift above, so ResetPosition returns to the aligned edge.
    newPos_ = tr.position();
    startPos_ = tr.localPosition();
}

void DragRangeObject::ResetPosition() {
    transform().SetLocalPosition(startPos_);
}

void DragRangeObject::MoveTarget(engine::Vec3 offset) {
    auto& tr = target_->transform();
    newPos_ = tr.position() + offset;
    newPos_.x = engine::Clamp(newPos_.x, xRange_.x, xRange_.y);
    newPos_.y = engine::Clamp(newPos_.y, yRange_.x, yRange_.y);
    tr.SetPosition(engine::Vec3(newPos_.x, newPos_.y, tr.position().z));
}
