/*
 * Passes event names on unchanged to the engine's analytics log.
 */
#include "app/FireBaseAnalytic.hpp"

#include "engine/platform/Analytics.hpp"

void FireBaseAnalytic::LogEvent(const std::string& eventName) {
    engine::Analytics::LogEvent(eventName);
}
