#pragma once
#include "app/MgrData.hpp"
#include "engine/Core.hpp"

class SeleceLandState;

// One field card of the land selection screen: draws the card's weather and takes the child's tap.
// The card object bears the name of the field's farm scene.
class RandomWheater : public engine::Component {
public:
    engine::Ref<engine::GameObject> SunGm, WindGm, RainGm;  // the card's weather pictures
    Weather wheater = Weather::Sun;
    engine::Ref<SeleceLandState> SceneLandState;
    // Set by the first card tapped; while set every card ignores taps. Cleared when the screen opens.
    static inline bool IsClicked = false;

    void OnClick();

protected:
    void Start() override;

private:
    engine::Routine SelectLandRoutine();
};
