#pragma once
#include "engine/Core.hpp"

// The Apple edition's in-app rating piece. It only reads whether the network is reachable when it
// starts and does nothing with it yet; its counter "AppleRateInApp" has a reader and a writer that
// nothing calls.
class AppleRateInApp : public engine::Component {
public:
    bool reachable = false;  // read at start

    static int GetCounter();
    static void SetCounter(int value);

protected:
    void Start() override;
};
