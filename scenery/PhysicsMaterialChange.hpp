#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class EdgeCollider2D;
}

// Gives the farm terrain (its object's ground edge) its physics material by the field's land state:
// waste and harvest land drive on the default material, sown and sprayed land on the terrain's own;
// either way the terrain is switched on. Any other state leaves it as the scene built it.
class PhysicsMaterialChange : public engine::Component {
public:
    engine::Ref<engine::EdgeCollider2D> Terrain;

    void ClearTerrainMaterial();

protected:
    void Awake() override;
};
