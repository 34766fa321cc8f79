#pragma once
// Programmer errors at engine entry points: an assert in debug builds, then (in an optimised build) an
// error in the log and a safe early return instead of a null dereference.
#include <cassert>
#include <string>

#include "engine/core/Log.hpp"

#define FARM_GUARD(cond, what, ...)                                        \
    do {                                                                   \
        assert((cond) && what);                                            \
        if (!(cond)) {                                                     \
            ::engine::Log::Error(std::string("Engine misuse: ") + (what)); \
            return __VA_ARGS__;                                            \
        }                                                                  \
    } while (0)

#define FARM_GUARD_ENGINE(...) FARM_GUARD(::engine::HasRT(), "no engine running", __VA_ARGS__)
