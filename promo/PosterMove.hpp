#pragma once
#include <vector>

#include "engine/Core.hpp"
#include "engine/anim/AnimationCurve.hpp"

// The carousel of the promotion view's posters (on their parent): slides them MoveDis sideways by
// itself every AutoInterval seconds or when a poster is dragged, then wraps the outermost poster to
// the other end. A row of fewer than three posters never moves.
class PosterMove : public engine::Component {
public:
    engine::AnimationCurve _AniCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::vector<engine::Ref<engine::GameObject>> _PosterLists;  // in the order they were added
    int MoveDis = 532;                                          // UI units of one slide
    float MoveTime = 1.0f;                                      // seconds of one slide
    std::vector<engine::Vec3> TargetPositions;
    bool isMove = false;
    float AutoInterval = 5.0f;  // seconds between automatic slides
    float AutoTimer = 0;        // seconds since the last slide request

    // Requests one slide now (direction -1 moves the posters right, +1 left).
    void Slide(int direction);
    engine::Routine SlideRoutine(int direction);
    // Moves the outermost poster to the other end of the row.
    void WrapOutermost(int direction);

protected:
    void Update() override;
};
