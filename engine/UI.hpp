#pragma once
// UI: input, touch events, widgets, the gesture recogniser and the immediate-mode pass.
#include "engine/ui/GestureRecognizer.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/InputReplay.hpp"
#include "engine/ui/UICamera.hpp"
#include "engine/ui/UIEventListener.hpp"
#include "engine/ui/UIModule.hpp"
#include "engine/ui/UIPanel.hpp"
#include "engine/ui/UIRoot.hpp"
#include "engine/ui/UISprite.hpp"
#include "engine/ui/UITexture.hpp"
#include "engine/ui/UIWidget.hpp"
