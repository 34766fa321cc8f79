#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;
void ExecuteLoad(const std::string& name);
void AdvanceAsyncLoads();
void RunPendingLoads();
void DontDestroyOnLoad(GameObject& obj);

class GameObject;

enum class Space { Self, World };

// Placement of a game object: position (z is depth), rotation about the view axis in degrees and scale,
// relative to its parent. The maths is 2D-affine; z positions add up along the parent chain.
// Rotation reads back in [0, 360). A zero scale is allowed and never inverted.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p);
    Vec3 position() const;
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3(p, position().z)); }

    float localRotation() const { return WrapAngle360(localRot_); }
    void SetLocalRotation(float deg);
    float rotation() const;  // world, [0, 360)
    void SetRotation(float deg);
    void Rotate(float deg) { SetLocalRotation(localRot_ + deg); }

    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 lossyScale() const;

    // Unit vectors of the world rotation (scale ignored).
    Vec2 right() const;
    Vec2 up() const;

    void Translate(Vec3 d, Space space = Space::Self);

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec2 TransformDirection(Vec2 d) const;         // rotation only
    Vec2 InverseTransformDirection(Vec2 d) const;  // rotation only
    Vec2 TransformVector(Vec2 v) const;            // rotation and scale
    Affine2 localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().Inverse(); }

    Transform* parent() const { return parent_; }
    // Re-parents (null: to the scene root). worldPositionStays keeps the world placement.
    // Moving under a parent in another scene moves the object into that scene.
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a slash path of names below this transform; inactive ones included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;  // true for itself too
    Transform& root();

    // Bumped whenever this transform's local placement changes (physics uses it to spot teleports).
    unsigned changeCount() const { return changes_; }
    // When this transform's local placement last changed, on one clock shared by all transforms
    // (physics compares it with the clock reading it last synchronised at).
    std::uint64_t stamp() const { return stamp_; }
    static std::uint64_t clock() { return clock_; }

private:
    friend class GameObject;
    friend class Scene;
    friend struct ComponentAccess;
    void Touch() {
        ++changes_;
        stamp_ = ++clock_;
    }
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{};
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    unsigned changes_ = 0;
    std::uint64_t stamp_ = 0;
    inline static std::uint64_t clock_ = 0;
};

}  // namespace engine
