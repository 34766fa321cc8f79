#include "engine/core/Random.hpp"

#include <random>
#include <utility>

#include "engine/core/detail/Runtime.hpp"

namespace engine {

namespace {
std::mt19937_64 g_fallback{1};
std::mt19937_64& Rng() {
    return HasRT() ? RT().rng : g_fallback;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Rng().seed(seed);
}

int Random::Range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(Rng());
}

int Random::RangeExclusive(int lo, int hi) {
    // Compared without forming lo + 1, which overflows at INT_MAX.
    if (hi <= lo || hi - 1 == lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Rng());
}

float Random::Range(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) return lo;
    // Closed interval: draw on [lo, hi] by mapping a 24-bit integer. The width is taken in double, so
    // the widest float range does not overflow to infinity.
    auto v = std::uniform_int_distribution<std::uint32_t>(0, (1u << 24))(Rng());
    const double t = static_cast<double>(v) / static_cast<double>(1u << 24);
    return static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t);
}

float Random::Value() {
    return Range(0.f, 1.f);
}

int Random::Chance() {
    return Range(0, 1);
}

}  // namespace engine
