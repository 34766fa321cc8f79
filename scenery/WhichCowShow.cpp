/*
 * A routine started in Awake re-sorts the sprite list and then hands out the orders by position,
 * for as long as it runs.
 */
#include "scenery/WhichCowShow.hpp"

#include <utility>

#include "engine/render/SpriteRenderer.hpp"

namespace {
// A sprite that is gone sorts as if it stood at y 0.
float WorldY(const engine::Ref<engine::SpriteRenderer>& r) {
    auto* sr = r.get();
    return sr ? sr->transform().position().y : 0.f;
}
}  // namespace

void WhichCowShow::Awake() {
    StartRoutine("SortCowsByDepth", SortCowsByDepth());
}

engine::Routine WhichCowShow::SortCowsByDepth() {
    for (;;) {
        const std::size_t n = Cow1Sp.size();
        // The strict comparison leaves equal heights in place, so cows level with each other don't
        // swap orders on every run.
        for (std::size_t i = 0; i + 1 < n; ++i)
            for (std::size_t j = 0; j + 1 < n - i; ++j)
                if (WorldY(Cow1Sp[j]) > WorldY(Cow1Sp[j + 1])) std::swap(Cow1Sp[j], Cow1Sp[j + 1]);
        ApplySortingOrders();
        co_await engine::Seconds(0.1f);
    }
}

void WhichCowShow::ApplySortingOrders() {
    // A short order list leaves the sprites beyond it as they are.
    for (std::size_t i = 0; i < Cow1Sp.size() && i < CowRenderNumber.size(); ++i)
        if (auto* sr = Cow1Sp[i].get()) sr->sortingOrder = CowRenderNumber[i];
}
