#pragma once
#include <string>

#include "engine/Core.hpp"
#include "screens/AppUIButton.hpp"
#include "screens/QuitApp.hpp"

class Home;

// The way back that every screen offers; farm scenes and the factory use these too.
namespace screens_layout {

// A corner button in the top-left or top-right corner of the scene's UI.
AppUIButton& CornerButton(engine::Scene& scene, ButtonSide side, const std::string& nextLevel);
// The home button with its padlock, in the top-left corner.
Home& HomeButton(engine::Scene& scene, const std::string& nextLevel);
// The scene's back-key handler.
QuitApp& BackKey(engine::Scene& scene, BackType type, const std::string& levelName,
                 LoadMode loadType = LoadMode::LoadingCacheStreamFadeAsync);

}  // namespace screens_layout
