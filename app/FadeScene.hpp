#pragma once
#include <memory>

#include "engine/Core.hpp"
#include "engine/render/Texture.hpp"

// The full-screen white overlay of scene changes, drawn in the immediate-mode pass above the scene.
// Its alpha moves by direction x 3 per second of game time and stays within [0, 1], so a full fade
// takes a third of a second; at alpha 0 it is invisible but stays. Kept across scene loads from the
// first fade on.
class FadeScene : public engine::Component {
public:
    std::shared_ptr<engine::Texture> _Texture;  // one white pixel, stretched over the screen
    engine::Color _Color{1, 1, 1, 0};  // white; alpha is the present opacity (clear until a fade begins)
    float _Direction = 0;              // +1 towards white, -1 away from white

    // The overlay; made on a new object "Fade Scene" when there is none.
    static FadeScene* Instance();
    // Restarts the overlay at alpha, moving in direction.
    void Begin(float alpha, float direction);
    static void FadeToWhite();    // from clear to white
    static void FadeFromWhite();  // from white to clear
    static void HoldWhite();      // white, and stays so

    float alpha() const { return _Color.a; }

protected:
    void Awake() override;
    void OnGUI() override;

private:
    static inline engine::Ref<FadeScene> instance_;
};
