#pragma once
#include <functional>
#include <string>

#include "app/MgrLevel.hpp"
#include "engine/Core.hpp"

// A scene's test shortcut: in the test model, runs the scene's own action or jumps to NextLevel.
class QuickTest : public engine::Component {
public:
    std::string NextLevel;
    LoadMode loadType = LoadMode::LoadingCacheStreamFadeAsync;
    std::function<void()> Event;  // the scene's own shortcut; may be empty

    // Does nothing outside the test model.
    void Run();

    static const char* ModeName(LoadMode mode);
};
