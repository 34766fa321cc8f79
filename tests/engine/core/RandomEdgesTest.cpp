/*
 * Repeated draws from a fixed seed check the integer and float range helpers against explicit
 * bounds, so a failing draw can be reproduced.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/Random.hpp"

using namespace engine;

// The range helpers hold at the ends of their types: no overflow, every draw inside its bounds.
TEST(RandomEdges, WholeNumberRangesHoldAtTheEndsOfInt) {
    // Reversed bounds differ by helper: the exclusive one returns lo, while the inclusive one
    // still draws between the two values. For INT_MIN to INT_MAX the width hi - lo does not fit in
    // an int.
    struct Case {
        int lo, hi;
        bool exclusive;
        int min, max;  // where every draw must land
    } cases[] = {
        {INT_MAX, INT_MAX, true, INT_MAX, INT_MAX},
        {INT_MAX - 1, INT_MAX, true, INT_MAX - 1, INT_MAX - 1},
        {INT_MIN, INT_MAX, true, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, true, INT_MAX, INT_MAX},  // empty: lo
        {INT_MIN, INT_MAX, false, INT_MIN, INT_MAX},
        {INT_MAX, INT_MAX, false, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX - 2, false, INT_MAX - 2, INT_MAX},
    };
    Random::Seed(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + (c.exclusive ? " .. " : " ..= ") + std::to_string(c.hi));
        for (int i = 0; i < 200; ++i) {
            const int v = c.exclusive ? Random::RangeExclusive(c.lo, c.hi) : Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
}

TEST(RandomEdges, TheWidestFloatRangeDrawsFiniteValues) {
    Random::Seed(5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 2000; ++i) {
        // The width of this range is twice FLT_MAX, which overflows to infinity if computed as a
        // float.
        const float v = Random::Range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(v)) << v;
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    // Seeing both signs rules out a helper that stays finite by sticking to one end.
    EXPECT_TRUE(sawNegative && sawPositive);
    for (int i = 0; i < 200; ++i) {
        const float v = Random::Range(FLT_MAX, FLT_MAX / 2);
        ASSERT_GE(v, FLT_MAX / 2);
        ASSERT_LE(v, FLT_MAX);
    }
}
