#pragma once
#include <memory>
#include <string>

#include "engine/Core.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class HingeJoint2D;
}  // namespace engine

// A chain link that breaks once it bends or stretches too far from the link it hangs on: it lets go,
// hides, plays the shared break sound and a break effect, and splits the drawn line.
class Breakable : public engine::Component {
public:
    // The shared "Break Sound Player" (made by the first link of a scene).
    static engine::Ref<engine::AudioSource> audioSrc;

    float breakAngle = 30;  // degrees between this link's up and the connected link's
    float breakDistance = 1.3f;
    bool newMatPerChunk = true;
    bool limitBreakCount = false;  // count breaks over the whole chain
    int maxBreakCount = 3;
    std::shared_ptr<engine::AudioClip> chainBreakSound;
    std::string breakFX;  // template of the break effect ("" for none)
    int breakCount = 0;

    bool isBroken() const { return IsBroken; }
    void Break();

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::HingeJoint2D> OwnJoint, LinkedJoint;
    engine::Ref<engine::GameObject> LinkedLink;
    bool IsBroken = false;
    bool HasLinked = false;
    double EnableTime = 0;
};
