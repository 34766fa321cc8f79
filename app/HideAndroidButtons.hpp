#pragma once
#include "engine/Core.hpp"

// Carried by some scenes; the game's screens need nothing from it, so it does nothing.
class HideAndroidButtons : public engine::Component {};
