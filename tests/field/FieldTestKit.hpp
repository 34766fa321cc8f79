#pragma once
#include "support/TestWorld.hpp"

namespace fieldtest {

// A headless world with the game's scenes and templates registered.
inline engine::TestWorld::Options WithContent() {
    engine::TestWorld::Options o;
    o.registerContent = true;
    return o;
}

}  // namespace fieldtest
