#pragma once
#include <functional>

// Registers every scene and template of the game with the engine, by the names the game asks for.
void RegisterContent();

// Each area registers its own scenes and templates.
void RegisterAppContent();     // content/app: "App", "Loading", ...
void RegisterFieldContent();   // content/field: vehicles, farm scenes, the factory
void RegisterScreenContent();  // content/screens: splash, logo, title, selection screens, dialogs
void RegisterSceneContent();   // all but the app's: fields, screens, and a first scene

// The same for a run of the game, with the root "App" made before the first scene: a root that
// cannot start leaves no scene registered, so the run ends at once with an error status.
void RegisterContentAndStartApp(const std::function<void()>& registerApp = RegisterAppContent,
                                const std::function<void()>& registerScenes = RegisterSceneContent);

// The first scene of the game.
inline constexpr const char* kFirstScene = "splash";
