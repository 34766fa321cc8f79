#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class SpriteRenderer;
class TweenPosition;
class TweenScale;
}  // namespace engine
class DragObject;
class ToolsShow;
class Transfer;

// One tool part in the factory: pressed, it lifts; dragged onto a link point of the vehicle, it snaps on
// with a weld and the matching tool shows on the vehicle.
class ToolsDragAndPress : public engine::Component {
public:
    // A join is in progress (shared by all parts): no second part can join meanwhile.
    static inline bool IsPinjie = false;
    // Base tween time of all parts, seconds.
    static inline float TsTime = 0.25f;

    // A second sprite kept one sorting order above the part (optional).
    engine::Ref<engine::SpriteRenderer> ChildRender;
    int RenderOrder = 15;
    engine::Vec3 fromScal{0.5f, 0.5f, 0};
    engine::Vec3 ToScal{0.7f, 0.7f, 0};
    // Local position where the part snaps onto the vehicle.
    engine::Vec3 LinkPos{};
    // The part is parked: presses only enable dragging.
    bool _IsStay = true;

    // The UI toolkit's press (true) and release (false) on the part's collider.
    void OnPress(bool pressed);
    void OnTriggerStay2D(engine::Collider2D& other) override;
    engine::Routine ReturnRoutine();
    engine::Routine JoinRoutine();
    void CompleteJoin();
    void SetGravity(bool on);
    // Sends the part back to its place (started on the part itself).
    void StartReturn();

    bool pressed() const { return pressed_; }
    engine::Vec3 startPosition() const { return startPos_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetOrder(int order);
    engine::Vec3 startPos_{};
    engine::Ref<engine::TweenScale> ToolsTs;
    engine::Ref<engine::TweenPosition> posTween_;
    engine::Ref<DragObject> drag_;
    engine::Ref<ToolsShow> show_;
    engine::Ref<Transfer> controller_;
    bool pressed_ = false;
    bool joining_ = false;  // this part holds IsPinjie
};
