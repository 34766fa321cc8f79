/*
 * Keeps one replaceable point query in a function-local static; until one is set, QueryPoint
 * returns an empty list.
 */
#include "engine/core/PointQuery.hpp"

namespace engine {

namespace {
PointQueryFn& Fn() {
    static PointQueryFn fn;
    return fn;
}
}  // namespace

void SetPointQuery(PointQueryFn fn) {
    Fn() = std::move(fn);
}

std::vector<GameObject*> QueryPoint(Vec2 worldPoint, std::uint32_t layerMask) {
    return Fn() ? Fn()(worldPoint, layerMask) : std::vector<GameObject*>{};
}

}  // namespace engine
