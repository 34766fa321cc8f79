#pragma once
#include <string>

#include "engine/Core.hpp"

namespace engine {
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

// The plough of the title tractor: between a "SpwanSoil" and a "StopSpwanSoil" trigger it lays a
// strip of soil pieces, one each time it has moved SoilSpace right of the last one.
class TitleSoilSpwan : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> AnRender;  // the working picture, shown only while ploughing
    engine::Ref<engine::ParticleSystem> LandPs;    // soil dust, plays while ploughing
    std::string Soil2;                             // template of one soil piece
    float MaxSpeed = 6;                            // the tractor's limit after a ploughed stretch
    engine::Ref<engine::GameObject> LastSoil;
    engine::Ref<engine::GameObject> SoilRoot;  // the object "SoilParent"
    float SoilSpace = 1;                       // world units between soil pieces

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;

private:
    engine::Routine SpwanSoil();
    engine::GameObject* PlaceSoil();
    void SetCarSpeed(float speed);
};
