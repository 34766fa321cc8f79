#pragma once

namespace engine {

// Whether the device can reach a network at all.
class Network {
public:
    // False when forced offline (SetForceOffline, or the setting "ForceOffline" set to a non-zero int);
    // otherwise whether any non-loopback interface is up and running with an IPv4 or IPv6 address.
    static bool IsReachable();
    // The interface check alone, without the overrides.
    static bool HasActiveInterface();
    static void SetForceOffline(bool on);
};

}  // namespace engine
