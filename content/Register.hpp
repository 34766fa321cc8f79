#pragma once

// Registers every scene and template of the game with the engine, by the names the game asks for.
void RegisterContent();

// Each area registers its own scenes and templates.
void RegisterAppContent();     // content/app: "App", "Loading", ...
void RegisterFieldContent();   // content/field: vehicles, farm scenes, the factory
void RegisterScreenContent();  // content/screens: splash, logo, title, selection screens, dialogs

// The first scene of the game.
inline constexpr const char* kFirstScene = "splash";
