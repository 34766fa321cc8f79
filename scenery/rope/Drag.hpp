#pragma once
#include <cstdint>

#include "engine/Core.hpp"

namespace engine {
class Rigidbody2D;
class SpringJoint2D;
}  // namespace engine

// Drags "tack" and "candy" bodies with a spring while the right mouse button (or a finger) is held;
// a tack is held still again when let go, a candy falls freely.
class Drag : public engine::Component {
public:
    bool forTouchScreen = false;
    engine::Ref<engine::GameObject> dragger;  // made ("dragger") when missing
    std::uint32_t layerMask = 0xffffffffu;

    bool isDragging() const { return IsDragging; }
    engine::Rigidbody2D* draggedBody() const { return DraggedBody.get(); }
    engine::SpringJoint2D* spring() const { return Spring.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::SpringJoint2D> Spring;
    engine::Ref<engine::Rigidbody2D> DraggedBody;
    bool IsDragging = false;
    engine::Ref<engine::GameObject> PressedTransform;
    bool IsMovingTack = false;
};
