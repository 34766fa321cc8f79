#pragma once
#include "engine/Core.hpp"

// Builders of the screens' scenes and templates, registered by RegisterScreenContent.
void BuildSplashScene(engine::Scene& scene);
void BuildLogoScene(engine::Scene& scene);
void BuildTitleScene(engine::Scene& scene);
void BuildSelectScene(engine::Scene& scene);
void BuildPlaneSelectScene(engine::Scene& scene);
engine::GameObject& BuildConfirmView(engine::Scene& scene);
engine::GameObject& BuildNumLockView(engine::Scene& scene);
// The privacy and contact pages "privacy_english", "privacy_chinese", "contactus_en", "contactus_cn".
void RegisterPageTemplates();
// The test build's console "TestConsole" and the panel's button "TestButton".
void RegisterTestTools();
engine::GameObject& BuildTitleSoil(engine::Scene& scene);
