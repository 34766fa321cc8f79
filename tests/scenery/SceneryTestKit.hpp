#pragma once
#include "engine/core/Log.hpp"
#include "engine/io/Settings.hpp"

namespace scenerytest {

// Right after the world is made: the game boots as the test build, which keeps the engine log on, so
// a missing picture or clip shows up among the world's warnings.
inline void KeepLogOn() {
    engine::Settings::SetString("ExportModel", "debug");
}

}  // namespace scenerytest
