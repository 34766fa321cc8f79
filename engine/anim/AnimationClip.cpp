/*
 * Builds clips in code and answers the two questions playback asks of them: how long the clip
 * lasts and which sprite is due. The adding methods return the clip, so calls can be chained. They
 * insert by time, and Duration and FrameAt rely on that order.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

namespace engine {

namespace {
// The upper bound places an item after those with the same time, so events at one moment keep the
// order in which they were added.
template <class V, class T>
void InsertByTime(V& v, T item) {
    auto it =
        std::upper_bound(v.begin(), v.end(), item.time, [](float t, const auto& x) { return t < x.time; });
    v.insert(it, std::move(item));
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromFrames(std::string clipName,
                                                         const std::vector<std::string>& sprites,
                                                         float frameTime, bool loop) {
    auto clip = std::make_shared<AnimationClip>(std::move(clipName));
    for (std::size_t i = 0; i < sprites.size(); ++i)
        clip->spriteFrames.push_back(SpriteFrame{static_cast<float>(i) * frameTime, sprites[i], nullptr});
    // Counts the last frame's own showing time: four sprites at 0.1 start at 0, 0.1, 0.2 and 0.3,
    // and the clip lasts 0.4.
    clip->length = static_cast<float>(sprites.size()) * frameTime;
    clip->loop = loop;
    return clip;
}

AnimationClip& AnimationClip::AddSpriteFrame(float time, std::string spriteName) {
    InsertByTime(spriteFrames, SpriteFrame{time, std::move(spriteName), nullptr});
    return *this;
}

AnimationClip& AnimationClip::AddSpriteFrame(float time, std::shared_ptr<Sprite> sprite) {
    InsertByTime(spriteFrames, SpriteFrame{time, {}, std::move(sprite)});
    return *this;
}

AnimationClip& AnimationClip::SetCurve(AnimatedProperty p, AnimationCurve curve) {
    // Keeps one track per property, so two curves never compete for the same value.
    for (auto& t : tracks)
        if (t.property == p) {
            t.curve = std::move(curve);
            return *this;
        }
    tracks.push_back(PropertyTrack{p, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, HookArg arg) {
    InsertByTime(events, AnimationEvent{time, std::move(functionName), std::move(arg)});
    return *this;
}

float AnimationClip::Duration() const {
    if (length > 0) return length;
    float end = 0;
    if (!spriteFrames.empty()) end = std::max(end, spriteFrames.back().time);
    for (auto& t : tracks)
        end = std::max(end, t.curve.endTime());
    if (!events.empty()) end = std::max(end, events.back().time);
    return end;
}

// The last frame starting at or before t wins. With frames at 0, 0.1 and 0.2, t = 0.1 gives index
// 1, and a time before the first frame gives -1.
int AnimationClip::FrameAt(float t) const {
    auto it = std::upper_bound(spriteFrames.begin(), spriteFrames.end(), t,
                               [](float v, const SpriteFrame& f) { return v < f.time; });
    return static_cast<int>(it - spriteFrames.begin()) - 1;
}

}  // namespace engine
