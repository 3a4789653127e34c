// Talks to the simulated watch through the hidapi functions, as the transport does.
#pragma once

#include <hidapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "testenv.h"
#include "watchsim/watchsim.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

// A packet with its length and checksum filled in.
inline Bytes packet(Bytes body) {
    body.insert(body.begin(), static_cast<std::uint8_t>(body.size() + 2));
    unsigned sum = 0;
    for (auto b : body) sum += b;
    body.push_back(static_cast<std::uint8_t>(0u - sum));
    return body;
}

class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv(watchsim::kStateFolderVariable, (dir.path() + "watch").c_str(), 1);
        watchsim::Watch::get().reset();
        open();
    }
    void TearDown() override {
        close();
        unsetenv(watchsim::kStateFolderVariable);
    }
    void open() {
        close();
        dev = hid_open(watchsim::kDefaultVendorId, watchsim::kDefaultProductId, nullptr);
        ASSERT_NE(dev, nullptr);
    }
    void close() {
        if (dev) hid_close(dev);
        dev = nullptr;
    }
    // Sends the packet as 9-byte reports (report id 0) and returns the answer
    // reassembled from the 8-byte input reports; empty when none came.
    Bytes exchange(const Bytes& p) {
        for (std::size_t at = 0; at < p.size(); at += 8) {
            unsigned char report[9] = {};
            for (std::size_t i = 0; i < 8 && at + i < p.size(); ++i) report[1 + i] = p[at + i];
            EXPECT_EQ(hid_write(dev, report, 9), 9);
        }
        Bytes answer;
        unsigned char in[16];
        int n = hid_read_timeout(dev, in, sizeof in, 3000);
        if (n <= 0) return answer;
        EXPECT_EQ(n, 8) << "hidraw hands over reports without the id byte";
        answer.assign(in, in + n);
        const std::size_t length = answer[0];
        while (answer.size() < length && (n = hid_read_timeout(dev, in, sizeof in, 3000)) > 0)
            answer.insert(answer.end(), in, in + n);
        if (answer.size() > length) answer.resize(length);
        return answer;
    }

    px::test::TempDir dir;
    hid_device* dev = nullptr;
};

}  // namespace simtest
