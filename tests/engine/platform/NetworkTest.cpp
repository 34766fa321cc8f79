/*
 * Checks that the API switch and the ForceOffline setting can each make Network unreachable, and
 * that clearing them restores the former answer.
 */
#include <gtest/gtest.h>

#include "engine/io/Settings.hpp"
#include "engine/platform/Network.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

TEST(NetworkTest, ForcedOfflineByApiOrSetting) {
    TestWorld::Options opt;
    opt.online = true;
    TestWorld world(opt);
    // Depends on the machine, so later checks compare with this value rather than with true.
    const bool online = Network::HasActiveInterface();
    EXPECT_EQ(Network::IsReachable(), online);

    Network::SetForceOffline(true);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetForceOffline(false);
    EXPECT_EQ(Network::IsReachable(), online);

    Settings::SetInt("ForceOffline", 1);
    EXPECT_FALSE(Network::IsReachable());
    Settings::SetInt("ForceOffline", 0);
    EXPECT_EQ(Network::IsReachable(), online);
}

}  // namespace
}  // namespace engine
