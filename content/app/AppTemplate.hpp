#pragma once
#include "engine/Core.hpp"

// The template "App": the root with its edition values and the children "MgrData" and "MgrLanguage".
engine::GameObject& BuildAppTemplate(engine::Scene& scene);

// The template "FingerGestures": the gesture recogniser that hands finger touches to the vehicle and plane.
engine::GameObject& BuildFingerGestures(engine::Scene& scene);

// Whether this run is the test build: "--model debug" or the setting "ExportModel" = "debug".
bool TestModelChosen();
