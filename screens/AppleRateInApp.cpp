/*
 * Stores a counter in the settings under one key, 0 when unset, and samples network reachability
 * at start.
 */
#include "screens/AppleRateInApp.hpp"

#include "engine/Web.hpp"
#include "engine/io/Settings.hpp"

int AppleRateInApp::GetCounter() {
    return engine::Settings::GetInt("AppleRateInApp", 0);
}

void AppleRateInApp::SetCounter(int value) {
    engine::Settings::SetInt("AppleRateInApp", value);
}

void AppleRateInApp::Start() {
    reachable = engine::Network::IsReachable();
}
