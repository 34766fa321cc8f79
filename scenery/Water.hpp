#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Camera;
class MeshRenderer;
class Rigidbody2D;
}  // namespace engine

// What a water does: Animation is a surface only (no splashes, no lift, no edge triggers).
enum class WaterType { Animation = 0, Interaction = 1 };
// The outline of a water body: its bottom (or, for TopEllipse, its surface) follows an ellipse.
enum class WaterShape {
    Rectangle = 0,
    BottomEllipse = 1,
    RightHalfBottomEllipse = 2,
    LeftHalfBottomEllipse = 3,
    TopEllipse = 4
};

// Makes a body float: a box of `_Size` around `_Center` (local units of its object) gets lift for
// the part of it that is under the still surface.
class FloatingObject : public engine::Component {
public:
    engine::Vec2 _Center{};
    engine::Vec2 _Size{1, 1};
    float _Density = 1;
    // How deep the box may sink before it gets lift (world units).
    float _SinikDepth = 0;
    // Pulls the body back upright.
    bool _FixRotation = false;

    engine::Vec2 GetWorldCenter() const;
};

// A pond or a stream: a row of spring nodes along the top of a body of water, drawn as a strip mesh
// from each node's bottom to its surface point. Bodies crossing the surface make it swing and splash;
// bodies with a FloatingObject float. Only the nodes near the camera are simulated.
//
// The scene builder sets the public fields and calls Rebuild (which makes the node arrays, the mesh,
// the water's own trigger colliders and one "Trigger" child per surface segment); at run time the
// water simulates once per physics step. Units are the water's local units; times are physics steps.
// A water needs at least 2 nodes to do anything and 12 for the edge pinning to touch distinct nodes.
class Water : public engine::Component {
public:
    // Node arrays (made by Rebuild).
    std::vector<float> _NodeXs, _NodeYs;
    std::vector<engine::Vec3> _Vectors;  // mesh vertices: 2i bottom, 2i+1 surface of node i
    std::vector<float> _Velocities, _Accelerations, _Tops, _Bottoms;
    std::vector<engine::Vec2> _ColliderPoints;  // outline of the top-ellipse trigger

    WaterType _Type = WaterType::Interaction;
    WaterShape _Shape = WaterShape::Rectangle;
    engine::Color _Color = engine::Color::Hex(0x4FB8E8C0);
    engine::Vec2 _Size{10, 2};
    int _EdgeCount = 50;
    int _MaxActiveNodes = 200;
    float _Tension = 0.02f;
    float _Damping = 0.04f;
    float _Spread = 0.05f;
    int _IdleWaveNum = 0;
    float _IdleWaveForce = 0;
    float _IdleWavesSpeed = 0;  // nodes per second
    std::string _Splash;        // template of the splash particles ("" for none)
    float _SplashRate = 0.1f;
    std::string _SplashAudio;  // clip names ("" for none)
    std::string _IntoWaterAudio;
    engine::Vec2 _VelocityScale{1, 1};
    engine::Vec2 _MaxVelocity{30, 30};
    bool _UsePhysics = true;
    float _Drag = 0.4f;
    float _AngularDrag = 0.1f;

    // Builds everything from the public settings (the scene builder's step; no caller at run time).
    void Rebuild();
    // A body moving at `velocity` (world units/s) crosses the surface at local x.
    void Splash(float x, engine::Vec2 velocity);

    // The steps of one physics step, in this order (public so tests can drive them one by one).
    void UpdateActiveWindow();
    void UpdateIdleWaves();
    void SimulateSprings();
    void UpdateMesh();  // ends with PinEdges
    void PinEdges();
    void ApplyBuoyancy();
    // The part of a float box (centre y and height, world units) that is under the still surface at
    // `surfaceY`, less the depth it may sink freely: 0 to 1.
    static float LiftFraction(float surfaceY, float boxCenterY, float boxHeight, float sinkDepth);

    int NodeCount() const { return nodeCount_; }
    int ActiveStart() const { return activeStart_; }
    int ActiveEnd() const { return activeEnd_; }
    float WindowMin() const { return windowMin_; }
    float WindowMax() const { return windowMax_; }
    float NodeSpacing() const { return nodeSpacing_; }
    float IdlePos() const { return idlePos_; }
    const std::vector<float>& Forces() const { return forces_; }
    // The floating bodies and their descriptions, index-aligned.
    const std::vector<engine::Ref<engine::Rigidbody2D>>& Bodies() const { return bodies_; }
    const std::vector<engine::Ref<FloatingObject>>& Floaters() const { return floaters_; }
    const std::vector<engine::Ref<engine::GameObject>>& Triggers() const { return triggers_; }
    engine::MeshRenderer* SurfaceRenderer() const;
    // The camera object the active window follows (the main camera's when created; null: none, so
    // every node is simulated).
    void SetCamera(engine::GameObject* cam) { camTs_ = cam; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;  // InitSurface
    void FixedUpdate() override;

private:
    void InitSurface();
    void BuildMaterial();
    void RemoveTriggerChildren();
    void SetWindow();
    float NodeX(int i) const;
    void Warn(const char* what) const;
    void PlaySound(const std::string& clip, float volume);

    float gravityAbs_ = 9.81f;
    int nodeCount_ = 0;
    int activeStart_ = 0, activeEnd_ = 0;
    float windowMin_ = 0, windowMax_ = 0;
    float nodeSpacing_ = 0;
    double lastSplashTime_ = 0;
    float idlePos_ = 0;
    int idleLast_ = -1;
    std::vector<float> forces_;
    std::vector<float> left_, right_;  // spread deltas, scratch of one step
    engine::Ref<engine::GameObject> camTs_;
    std::vector<engine::Ref<engine::Rigidbody2D>> bodies_;
    std::vector<engine::Ref<FloatingObject>> floaters_;
    std::vector<int> overlaps_;  // colliders of each floater inside the water
    std::vector<engine::Ref<engine::GameObject>> triggers_;
};

// The trigger of one surface segment: a body crossing it splashes the water at the segment's x.
class WaterDetector : public engine::Component {
public:
    engine::Ref<Water> WaterRef;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    void Cross(engine::Collider2D& other);
};
