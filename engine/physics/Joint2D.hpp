#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class b2Joint;
class b2Body;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D joints. A joint ties the Rigidbody2D on its own object to `connectedBody` (null: a
// fixed point of the world). The fields are a description: they are read before each physics step
// and, when something Box2D cannot change in place differs, the Box2D joint is made again. A joint
// whose bodies are missing waits until both exist. The joint exists while the component is active
// and enabled.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Ref<Rigidbody2D> connectedBody;
    // Own anchor in this object's local space.
    Vec2 anchor;
    // Anchor on the connected body in its object's local space (world space when connected to the
    // world). With autoConfigureConnectedAnchor it is set, when the joint is made, to the point that
    // coincides with `anchor`, and written back here; a value written by hand after that is kept.
    Vec2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // whether the two bodies still collide with each other

    Rigidbody2D* attachedRigidbody() const;
    // True when the Box2D joint exists.
    bool isBuilt() const { return joint_ != nullptr; }
    // Makes the joint again at the next flush (the world makes it before stepping or querying).
    void MarkDirty() { dirty_ = true; }

    // Engine-internal: the world tells the joint its Box2D joint is gone.
    void ForgetJoint() {
        joint_ = nullptr;
        dirty_ = true;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The Box2D joint, for the kinds' own settings (null until made).
    b2Joint* joint() const { return joint_; }

    struct Bodies {
        b2Body* own = nullptr;
        b2Body* other = nullptr;  // the connected body or the world's anchor body
        Vec2 ownAnchorWorld;
        Vec2 otherAnchorWorld;
    };
    // Creates the Box2D joint from the fields.
    virtual b2Joint* Create(const Bodies& b) = 0;
    // Pushes the settings Box2D can change in place; returns false when the joint must be made again.
    virtual bool PushSettings() { return true; }
    // A digest of the settings that need a new joint when they change.
    virtual unsigned StructureKey() const { return 0; }

private:
    friend class PhysicsWorld;
    void Build();
    void Unbuild();
    unsigned BaseKey() const;
    void Refresh();

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool dirty_ = false;
    unsigned builtKey_ = 0;
    std::optional<Vec2> autoAnchor_;  // the connected anchor last worked out here
};

struct JointAngleLimits2D {
    float min = 0;  // degrees
    float max = 0;
    bool operator==(const JointAngleLimits2D&) const = default;
};

struct JointMotor2D {
    float motorSpeed = 0;          // degrees per second (hinge, wheel)
    float maxMotorTorque = 10000;  // N m
    bool operator==(const JointMotor2D&) const = default;
};

}  // namespace engine
