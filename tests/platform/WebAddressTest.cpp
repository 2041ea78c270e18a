/*
 * Checks which strings count as web addresses, and that OpenWebAddress hands only accepted ones,
 * unchanged, to the installed opener.
 */
#include "platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qor2::Platform::IsWebAddress;

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesAreWebAddresses)
{
    EXPECT_TRUE(IsWebAddress("http://example.org"));
    EXPECT_TRUE(IsWebAddress("HTTPS://example.org/path?a=1&b=2#top"));
    // Covers a missing host, a single slash, other schemes, a bare path, and a space or control
    // character inside an otherwise good address.
    for (const char* refused : { "", "http://", "https:/example.org", "ftp://example.org", "file:///etc/passwd",
             "/usr/bin/xterm", "https://example.org/a b", "https://example.org/\nrm", "https://example.org/\x7f" })
        EXPECT_FALSE(IsWebAddress(refused)) << refused;
}

TEST(WebAddress, RefusedAddressesNeverReachTheOpener)
{
    std::vector<std::string> opened;
    auto previous = Qor2::Platform::SetWebAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    EXPECT_FALSE(Qor2::Platform::OpenWebAddress("file:///tmp"));
    EXPECT_TRUE(Qor2::Platform::OpenWebAddress("https://example.org/?q=a;b"));
    // The lambda refers to the local vector, so it must be replaced before the test returns.
    Qor2::Platform::SetWebAddressOpener(previous);
    EXPECT_EQ(opened, (std::vector<std::string> { "https://example.org/?q=a;b" }));
}

} // namespace
