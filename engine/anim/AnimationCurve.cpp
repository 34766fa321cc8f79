/*
 * Evaluates a value over time from sorted keys by cubic Hermite interpolation. The factories
 * differ only in the tangents they give the keys, and Evaluate treats all curves alike. The
 * constructor and AddKey keep the keys sorted, which the binary searches need.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope falls back to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

// Tangents in the given points are overwritten. For (0,0), (1,2), (3,2) the middle key arrives
// with slope 2 and leaves with 0; an end key uses its single neighbouring slope on both sides.
AnimationCurve AnimationCurve::Polyline(const std::vector<Keyframe>& points) {
    AnimationCurve c(points);
    auto& k = c.keys_;
    for (std::size_t i = 0; i < k.size(); ++i) {
        float in = 0, out = 0;
        if (i > 0 && k[i].time > k[i - 1].time)
            in = (k[i].value - k[i - 1].value) / (k[i].time - k[i - 1].time);
        if (i + 1 < k.size() && k[i + 1].time > k[i].time)
            out = (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time);
        k[i].inTangent = i > 0 ? in : out;
        k[i].outTangent = i + 1 < k.size() ? out : in;
    }
    return c;
}

void AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave t strictly between the first and last key, so this key and the one
    // before it both exist.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor span. A line from (0,0)
    // to (2,4) with slope 2 gives 0.5 + 2 - 0.5 = 2 at t = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
