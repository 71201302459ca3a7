// The default-route test behind the connection check, on routing tables as
// the kernel writes them.

#include "webmap/routes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kHeading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU"
                             "\tWindow\tIRTT\n";

TEST(Routes, DefaultRoute) {
    struct Row {
        const char* name;
        std::string ipv4;
        std::string ipv6;
        bool expected;
    };
    const Row rows[] = {
        {"IPv4 default via eth0",
         kHeading + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         "", true},
        {"IPv4 local network only",
         kHeading + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", "", false},
        {"IPv4 default route down",
         kHeading + "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n", "", false},
        {"IPv6 default via eth0", kHeading,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     "
         "eth0\n",
         true},
        {"IPv6 unreachable default on lo", kHeading,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       "
         "lo\n",
         false},
        {"nothing readable", "", "", false},
        {"garbage", "x\n00000000 zz\n\n", "00 00\n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(maillor::hasDefaultRoute(row.ipv4, row.ipv6), row.expected);
    }
}

} // namespace
