#pragma once
#include <string>

#include "engine/Core.hpp"

// The game's entry point to the analytics event log.
class FireBaseAnalytic : public engine::Component {
public:
    static void LogEvent(const std::string& eventName);
};
