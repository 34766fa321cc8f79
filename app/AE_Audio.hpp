#pragma once
#include <string>

#include "engine/Core.hpp"
#include "engine/render/Renderer.hpp"

// Lets an animated sprite play and stop sounds from its animation events. Each operation is also a
// named hook of the same name taking the clip name (or, for PlayRandomOneShotIfVisible, several names
// separated by single spaces).
class AE_Audio : public engine::Component {
public:
    engine::Ref<engine::Renderer> spriteRenderer;  // taken when the object starts

    void PlaySound(const std::string& name);
    void PlayOneShotSound(const std::string& name);
    void PlaySoundIfVisible(const std::string& name);
    void PlayOneShotIfVisible(const std::string& name);
    void PlayLoopSound(const std::string& name);
    void StopSound(const std::string& name);
    void PlayRandomOneShotIfVisible(const std::string& names);

protected:
    void Awake() override;
    void Start() override;

private:
    bool Visible() const;
};
