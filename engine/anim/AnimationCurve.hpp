#pragma once
#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes (value per second) arriving at and leaving
// the key. An infinite out-slope holds the key's value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A value over time through keys, cubic Hermite between neighbours. Before the first key and after
// the last one the curve holds the end value; an empty curve reads 0.
// Tangents shape the ease: from (0,0) to (1,1), slopes 2 then 0 give a quadratic ease-out,
// slopes 0 then 3 a cubic ease-in.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow start and slow finish.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Straight segments through the given (time, value) points.
    static AnimationCurve Polyline(const std::vector<Keyframe>& points);

    float Evaluate(float t) const;
    // Inserts a key, keeping the keys sorted by time (a key at an existing time replaces it).
    void AddKey(Keyframe k);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the last key (0 when empty).
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
