#pragma once
#include <string>

#include "engine/Core.hpp"
#include "screens/AppUIButton.hpp"
#include "screens/QuitApp.hpp"

class Home;
class PrivacyButton;
class ContactUs;
class Rate;
class CenterRate;
class PrivacyView;

// The way back that every screen offers; farm scenes and the factory use these too.
namespace screens_layout {

// A corner button in the top-left or top-right corner of the scene's UI.
AppUIButton& CornerButton(engine::Scene& scene, ButtonSide side, const std::string& nextLevel);
// The home button with its padlock, in the top-left corner.
Home& HomeButton(engine::Scene& scene, const std::string& nextLevel);
// The scene's back-key handler.
QuitApp& BackKey(engine::Scene& scene, BackType type, const std::string& levelName,
                 LoadMode loadType = LoadMode::LoadingCacheStreamFadeAsync);

// The top-right row of the rate, privacy and contact buttons, for a screen whose top-right corner
// holds nothing a child taps.
struct PageButtonRow {
    Rate* rate;
    PrivacyButton* privacy;
    ContactUs* contact;
};
PageButtonRow PageButtons(engine::Scene& scene);
// The rate prompt in the middle of the screen (shown only when due).
CenterRate& RatePrompt(engine::Scene& scene);
// The first-run privacy consent (acts only in the edition that asks for it).
PrivacyView& ConsentView(engine::Scene& scene);
// In the test model only: the scene's quick test (a jump to nextLevel) and the test panel of buttons in
// the bottom-left corner.
void TestPanel(engine::Scene& scene, const std::string& nextLevel);

}  // namespace screens_layout
