#pragma once
#include "app/MgrScene.hpp"

// Controller of the land selection screen "selectscene": starts its music.
class MgSelect : public MgrScene {
protected:
    void Start() override;
};
