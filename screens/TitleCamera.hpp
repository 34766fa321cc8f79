#pragma once
#include "engine/Core.hpp"

// The title scene's camera: starts the title music, shows the title picture in the player's language,
// follows the tractor and keeps the two ground tiles leapfrogging in front of it.
class TitleCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> Targets;     // the tractor
    engine::Vec3 Offset;                         // camera position minus tractor position, fixed at start
    engine::Ref<engine::GameObject> _one, _two;  // ground tiles, siblings, moved by local x
    engine::Ref<engine::GameObject> _oneTrigger, _twoTrigger;  // the tractor entering one moves a tile
    engine::Ref<engine::GameObject> Chinese, English;          // title pictures, both inactive at start

    void OnOneTriggerEnter(engine::GameObject& self, engine::Collider2D& other);
    void OnTwoTriggerEnter(engine::GameObject& self, engine::Collider2D& other);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Puts a tile at a new local x, arms its plough triggers again and takes the clearing along.
    void MoveTile(engine::GameObject& tile, float localX);
    float clearingOffset_ = 0;  // "SoilParent" x minus the front tile's x, at start
};
