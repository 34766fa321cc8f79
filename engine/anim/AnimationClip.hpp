#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Component.hpp"
#include "engine/io/Resources.hpp"

namespace engine {

class Sprite;

// What a property track of a clip writes on its object.
enum class AnimatedProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, Rotation, Alpha };

// One key of a sprite-frame track: from `time` on, the object shows this sprite (by pointer when set,
// else by name).
struct SpriteFrame {
    float time = 0;
    std::string spriteName;
    std::shared_ptr<Sprite> sprite;
};

// A curve for one property; local position, scale and rotation (degrees), or the alpha of the first
// colour target.
struct PropertyTrack {
    AnimatedProperty property;
    AnimationCurve curve;
};

// A named hook called on the object's components when the clip passes `time` (see Animator).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    HookArg arg;
};

// A clip: sprite frames, property curves and events over `length` seconds, played once (holding its
// last pose) or looping. Built in code or loaded from JSON (Resources::Load<AnimationClip>).
class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}
    // A sprite-frame clip: each sprite shown for `frameTime` seconds, length = count * frameTime.
    static std::shared_ptr<AnimationClip> FromFrames(std::string clipName,
                                                     const std::vector<std::string>& sprites, float frameTime,
                                                     bool loop);

    std::string name;  // the key override controllers replace it by
    // Seconds; 0 or less: the time of the last key of any track or event (so a sprite clip built frame
    // by frame should set it to the last frame's time plus that frame's own time).
    float length = 0;
    bool loop = false;
    std::vector<SpriteFrame> spriteFrames;  // kept sorted by time
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;  // kept sorted by time

    AnimationClip& AddSpriteFrame(float time, std::string spriteName);
    AnimationClip& AddSpriteFrame(float time, std::shared_ptr<Sprite> sprite);
    // Sets (or replaces) the curve of a property.
    AnimationClip& SetCurve(AnimatedProperty p, AnimationCurve curve);
    AnimationClip& AddEvent(float time, std::string functionName, HookArg arg = {});

    // The playing length: `length`, or the last key's time when that is not set.
    float Duration() const;
    // Index of the sprite frame shown at clip time t (-1 before the first or without frames).
    int FrameAt(float t) const;
};

}  // namespace engine
