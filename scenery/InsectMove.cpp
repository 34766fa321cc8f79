/*
 * Awake draws a speed and a starting direction and sets the borders around the start, then one
 * endless routine moves the insect on each fixed step.
 */
#include "scenery/InsectMove.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

void InsectMove::Awake() {
    Speed = engine::Random::Range(0.03f, 0.07f);
    BaseScaleX = transform().localScale().x;
    if (engine::Random::Range(0, 1) > 0) {
        transform().SetLocalScale({-BaseScaleX, transform().localScale().y, 0});
        MoveDir = {1, 0, 0};
    }
    const float x = transform().localPosition().x;
    // A start at x = 2 paces between 1.9 and 2.1.
    LeftBorder = x - 0.1f;
    RightBorder = x + 0.1f;
    StartRoutine("Pace", Pace());
}

engine::Routine InsectMove::Pace() {
    for (;;) {
        // This wait hands control back on each pass; without it the endless loop would never
        // return.
        co_await engine::NextFixedStep{};
        auto& t = transform();
        const float x = t.localPosition().x;
        if (x < LeftBorder) {
            MoveDir = {1, 0, 0};
            t.SetLocalScale({-BaseScaleX, t.localScale().y, 0});
        }
        if (x > RightBorder) {
            MoveDir = {-1, 0, 0};
            t.SetLocalScale({BaseScaleX, t.localScale().y, 0});
        }
        t.Translate(MoveDir * (Speed * engine::Time::fixedDeltaTime()), engine::Space::Self);
    }
}
