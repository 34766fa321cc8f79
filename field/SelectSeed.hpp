#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

// A seed-choice button. The button's object name is the seed name ("Corn", "Wheat", ...). A tap stores
// the seed for the field `SceneID`, fades the shade away, sends the buttons off and, half a second
// later, releases the tractor, starts the seeder's sowing routine and tints every "SeedTexture" item in
// the chosen seed's colour. While one choice is under way every button ignores taps.
class SelectSeed : public engine::Component {
public:
    // A choice is under way (shared by all buttons).
    static inline bool Selected = false;

    engine::Ref<engine::TweenScale> ownTs;
    engine::Ref<engine::TweenPosition> ownTp;
    engine::Ref<engine::GameObject> shadeObject;
    // A scale tween played in reverse and a position tween stopped at the choice (set in the scene).
    engine::Ref<engine::TweenScale> ts;
    engine::Ref<engine::TweenPosition> tp;
    std::vector<engine::Ref<engine::GameObject>> seedTextures;
    std::string seederName;
    // The field this button serves, "1" to "4".
    std::string SceneID;

    void OnClick();
    void SaveSeedName();
    engine::Routine SelectRoutine();
    void StartSowing();
    void TintSeedTextures();
    // "Seed/" + name when such a template is registered, else "".
    static std::string LoadSeedTemplate(const std::string& name);

protected:
    void Awake() override;
};
