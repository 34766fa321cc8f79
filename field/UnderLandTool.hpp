#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "field/Ballistic.hpp"

namespace engine {
class SpriteRenderer;
class TweenScale;
}  // namespace engine

// A buried item (tagged "UnderGroundTool"). The passing plough pops it out of the ground in a short
// jump; a tap then sends it flying into the vehicle's tool bag, which cheers the driver.
class UnderLandTool : public engine::Component {
public:
    // Flight time of both flights, seconds.
    float time = 1;
    // Gravity along y, world units per second squared.
    float g = -10;

    // The pop-out flight to a world point; the flight into the bag.
    engine::Routine JumpOut(engine::Vec3 target);
    engine::Routine FlyToBag(engine::Vec3 target);

    // A tap on the item (the UI toolkit's click on its collider).
    void OnClick();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    bool popped() const { return popped_; }
    bool flying() const { return flying_; }
    engine::Vec2 popTarget() const { return popTarget_; }

protected:
    void Awake() override;

private:
    void Pop(engine::Collider2D& other);
    void SetOrder(int order);
    engine::Ref<engine::TweenScale> scaleTween_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::GameObject> bag_;
    Ballistic flight_;
    engine::Vec2 popTarget_{};
    bool popped_ = false;
    bool flying_ = false;
};
