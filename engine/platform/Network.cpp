/*
 * Judges reachability from the local interface list without sending anything, so true does not
 * promise that a host answers. IsReachable tries both overrides before HasActiveInterface scans.
 */
#include "engine/platform/Network.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/io/Settings.hpp"

namespace engine {

namespace {
bool g_forceOffline = false;
}

bool Network::HasActiveInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface can be listed without an address, and its family must not be read then.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

bool Network::IsReachable() {
    if (g_forceOffline || Settings::GetInt("ForceOffline", 0) != 0) return false;
    return HasActiveInterface();
}

void Network::SetForceOffline(bool on) {
    g_forceOffline = on;
}

}  // namespace engine
