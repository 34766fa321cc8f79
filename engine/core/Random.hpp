#pragma once
#include <cstdint>

namespace engine {

// The game's one random source; seedable so runs and tests repeat.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Whole number in [lo, hi], both bounds included (bounds may come in either order).
    static int Range(int lo, int hi);
    // Whole number in [lo, hi): the upper bound excluded; lo when the range is empty.
    static int RangeExclusive(int lo, int hi);
    // Real number drawn uniformly in [lo, hi].
    static float Range(float lo, float hi);
    // Real number in [0, 1].
    static float Value();
    // 0 or 1 with equal chance.
    static int Chance();
};

}  // namespace engine
