#pragma once
#include "engine/Core.hpp"

// The first scene's brand sequence: shows the maker's logo over its jingle, drops it out of sight and
// loads "logo".
class SplashScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Bram;  // the brand logo; inactive until the jingle starts

protected:
    void Start() override;

private:
    engine::Routine SplashRoutine();
};
