#pragma once
#include "app/MgrScene.hpp"

// Controller of the plane selection screen "planeselect": starts its music.
class PlaneIsfreeChoose : public MgrScene {
protected:
    void Start() override;
};
