/*
 * Turns a row of posters into an endless carousel. Update and Slide both start SlideRoutine, with
 * isMove as the lock that lets one slide run at a time. The routine tweens all posters by one
 * step, waits for them to finish and has WrapOutermost refill the side that was left empty.
 */
#include "promo/PosterMove.hpp"

#include "engine/anim/TweenPosition.hpp"

void PosterMove::Update() {
    if (AutoTimer > AutoInterval) {
        AutoTimer = 0;
        if (!isMove) {
            isMove = true;
            StartRoutine("SlideRoutine", SlideRoutine(-1));
        }
    } else {
        AutoTimer += engine::Time::deltaTime();
    }
}

void PosterMove::Slide(int direction) {
    // Restarts the interval even if the request is then ignored, so that an automatic slide does
    // not follow right after a drag.
    AutoTimer = 0;
    if (isMove) return;
    isMove = true;
    StartRoutine("SlideRoutine", SlideRoutine(direction));
}

engine::Routine PosterMove::SlideRoutine(int direction) {
    // A short row stays where it is: isMove stays set, so nothing starts it again.
    std::erase_if(_PosterLists, [](const engine::Ref<engine::GameObject>& p) { return !p; });
    if (_PosterLists.size() < 3) co_return;
    TargetPositions.clear();
    for (auto& poster : _PosterLists) {
        engine::Vec3 p = poster->transform().localPosition();
        // Direction -1 adds MoveDis, so a poster at x = -570 goes to -38.
        TargetPositions.push_back({p.x - static_cast<float>(direction * MoveDis), p.y, 0});
    }
    for (std::size_t i = 0; i < _PosterLists.size(); ++i) {
        auto& tween = engine::TweenPosition::Begin(*_PosterLists[i], MoveTime, TargetPositions[i]);
        tween.animationCurve = _AniCurve;
    }
    // The extra 0.2 s lets the tweens end first, since WrapOutermost reads the final positions.
    co_await engine::Seconds{MoveTime + 0.2f};
    WrapOutermost(direction);
    isMove = false;
}

void PosterMove::WrapOutermost(int direction) {
    // Posters may have been destroyed during the wait, and the loop below dereferences each entry.
    std::erase_if(_PosterLists, [](const engine::Ref<engine::GameObject>& p) { return !p; });
    if (_PosterLists.empty()) return;
    engine::GameObject* moving = _PosterLists.front().get();
    engine::GameObject* reference = moving;
    // The list is in order of creation, not of position, so both ends are searched by x. After a
    // slide to the right leaves posters at -38, 532 and 1102, the one at 1102 moves to -38 - 532 =
    // -570.
    for (auto& poster : _PosterLists) {
        const float x = poster->transform().localPosition().x;
        if (direction == 1) {
            if (x < moving->transform().localPosition().x) moving = poster.get();
            if (x > reference->transform().localPosition().x) reference = poster.get();
        } else {
            if (x > moving->transform().localPosition().x) moving = poster.get();
            if (x < reference->transform().localPosition().x) reference = poster.get();
        }
    }
    engine::Vec3 to = reference->transform().localPosition();
    to.x += static_cast<float>(direction * MoveDis);
    moving->transform().SetLocalPosition(to);
}
