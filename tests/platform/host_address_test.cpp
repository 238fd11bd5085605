/*
 * Checks that hostAddress returns text inet_pton accepts as IPv4, and the same text again.
 */
#include "platform/host_address.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

TEST(HostAddress, IsOneDottedIpv4Address) {
    const std::string address = atrium::hostAddress();
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
    EXPECT_EQ(address, atrium::hostAddress());  // the same answer each time
}
