/*
 * Collapses a plank bridge on the vehicle's first contact and then softens its fall.
 * OnTriggerEnter2D drops the planks, fixes the fall limit and loads a step counter, which
 * FixedUpdate runs down while Steady corrects the car's body. The corrections are static functions
 * of plain numbers, kept apart from the physics calls.
 */
#include "scenery/SkyBridge.hpp"

#include <cmath>

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/Core.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarController.hpp"
#include "field/DriverAnimation.hpp"

namespace {
constexpr int kVehicleLayer = 9;
// 2 s of 0.02 s physics steps.
constexpr int kSteadySteps = 100;
constexpr float kTiltLimit = 12;
constexpr float kTiltPush = -8;
constexpr float kFastRun = 6;
constexpr float kSlowDown = 5;
// The blue seeder's object, when a field carries one.
constexpr const char* kBlueSeeder = "BlueCarGrowSeed";
}  // namespace

void SkyBridge::Start() {
    MgrData* data = App::Data();
    if (data && data->landState == LandState::Pesticide && BridgeRender) BridgeRender->sortingOrder = 5;
}

void SkyBridge::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() != kVehicleLayer || collapsed_) return;
    collapsed_ = true;
    if (auto* driver = DriverAnimation::_instance.get()) driver->BeScared();
    for (auto& plank : Rgs) {
        if (!plank) continue;
        plank->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // As triggers, the falling planks no longer hold the vehicle up or push it about.
        if (auto* box = plank->GetComponent<engine::BoxCollider2D>()) box->SetTrigger(true);
    }
    fallLimit_ = FallLimit(engine::GameObject::Find(kBlueSeeder) != nullptr);
    steadySteps_ = kSteadySteps;
}

void SkyBridge::FixedUpdate() {
    if (steadySteps_ <= 0) return;
    // The count runs down even on steps where no car body is found.
    --steadySteps_;
    Steady();
}

float SkyBridge::TiltTorque(float tiltDeg) {
    // The torque opposes the tilt and grows with it: 20 degrees gives -160, while exactly 12 gives
    // 0.
    return std::abs(tiltDeg) > kTiltLimit ? tiltDeg * kTiltPush : 0.f;
}

engine::Vec2 SkyBridge::SteadiedVelocity(engine::Vec2 v, float fallLimit, float dt_sec) {
    // With a limit of 8 and a 0.02 s step, (7, -10) becomes (6.9, -8). Leftward runs are not
    // slowed.
    if (v.y < -fallLimit) v.y = -fallLimit;
    if (v.x >= kFastRun) v.x -= kSlowDown * dt_sec;
    return v;
}

void SkyBridge::Steady() {
    CarController* car = CarController::_instance.get();
    engine::Rigidbody2D* body = car ? car->CarBody.get() : nullptr;
    if (!body) return;
    // Wrapping comes first, so a rotation of 350 degrees counts as -10 and gets no torque.
    if (const float torque = TiltTorque(engine::WrapAngle180(body->transform().localRotation())); torque != 0)
        body->AddTorque(torque);
    const engine::Vec2 v = body->velocity();
    const engine::Vec2 steadied = SteadiedVelocity(v, fallLimit_, engine::Time::deltaTime());
    if (steadied.y != v.y) body->SetVelocityY(steadied.y);
    if (steadied.x != v.x) body->SetVelocityX(steadied.x);
}
