#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Core.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class TrailRenderer;
}  // namespace engine

// The cutting tip: it follows the left mouse button (or the first finger) with a trail and cuts the
// "rope2D" links its trigger leaves while pressed, at most one cut per 0.2 s, within its limits.
class RopeCutter : public engine::Component {
public:
    bool useTouch = false;
    std::shared_ptr<engine::AudioClip> cutSound;
    std::string cutFX;  // template of the cut effect ("" for none)
    bool limitCutCount = false;
    int maxCutCount = 5;
    bool limitCutPerObject = false;
    int maxCutPerObject = 2;
    bool newMatPerChunk = true;

    int cutCount() const { return CutCount; }
    bool isCutting() const { return IsCutting; }
    // Cuts the link if the rules allow it now; true when it was cut.
    bool TryCut(engine::Collider2D& link);

    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Cut(engine::GameObject& link);

    bool IsCutting = false;
    bool CanCutObject = true;
    int CutCount = 0;
    double LastCutTime = 0;
    float TrailTime = 0;
    double PressTime = 0;
    engine::Ref<engine::Camera> Cam;
    engine::Ref<engine::AudioSource> CutAudio;
    engine::Ref<engine::TrailRenderer> Trail;
    std::unordered_map<std::uint64_t, int> CutsPerRope;
};
