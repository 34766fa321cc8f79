/*
 * Builds the enter and exit event names from the scene name looked up at that moment and sends
 * them through FireBaseAnalytic.
 */
#include "app/FireBaseLog.hpp"

#include "app/FireBaseAnalytic.hpp"

std::string FireBaseLog::SceneName() const {
    std::string active = engine::SceneManager::activeSceneName();
    return active.empty() ? gameObject().scene().name() : active;
}

void FireBaseLog::OnEnable() {
    FireBaseAnalytic::LogEvent("Enter_" + SceneName());
}

void FireBaseLog::OnDestroy() {
    FireBaseAnalytic::LogEvent("Exit_" + SceneName());
}
