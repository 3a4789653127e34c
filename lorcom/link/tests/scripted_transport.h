// A transport that plays back the reports a test gives it and keeps what was written.
#pragma once

#include <chrono>
#include <deque>
#include <vector>

#include "lorcom_link/codes.h"
#include "lorcom_link/transport.h"
#include "manual_clock.h"

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

class ScriptedTransport : public lorcom::link::Transport {
public:
    struct Input {
        int result = 0;                  // 0: the report; else what read answers
        lorcom::link::Report report{};
    };

    bool present = true;
    bool opened = false;
    std::uint16_t vendor = 0, product = 0;
    std::vector<lorcom::link::Report> written;
    std::deque<int> writeResults;   // popped per write; empty: success
    std::deque<Input> inputs;       // popped per read; empty: time-out
    std::vector<int> timeouts;      // the time-out of every read
    // With a clock, every written report is stamped with the moment it reached the
    // watch; a hold (popped per write, 0 for none) keeps the write that long first.
    ManualClock* clock = nullptr;
    std::deque<std::chrono::milliseconds> holds;
    std::vector<ManualClock::TimePoint> arrivals;

    bool open(std::uint16_t v, std::uint16_t p) override {
        vendor = v;
        product = p;
        opened = present;
        return opened;
    }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    int write(const lorcom::link::Report& r) override {
        written.push_back(r);
        if (clock) {
            if (!holds.empty()) {
                clock->advance(holds.front());
                holds.pop_front();
            }
            arrivals.push_back(clock->now());
        }
        if (writeResults.empty()) return opened ? 0 : lorcom::link::kDeviceGone;
        const int result = writeResults.front();
        writeResults.pop_front();
        return result;
    }
    int read(lorcom::link::Report& r, int timeoutMs) override {
        timeouts.push_back(timeoutMs);
        if (inputs.empty()) return lorcom::link::kReadTimeout;
        const Input in = inputs.front();
        inputs.pop_front();
        if (in.result == 0) r = in.report;
        return in.result;
    }
    std::string versionText() const override { return opened ? "1.02" : ""; }

    // Queues a whole answer packet as 8-byte reports behind a 0 report id.
    void answer(const Bytes& packet) {
        for (std::size_t at = 0; at < packet.size(); at += 8) {
            Input in;
            for (std::size_t i = 0; i < 8 && at + i < packet.size(); ++i) in.report[1 + i] = packet[at + i];
            inputs.push_back(in);
        }
    }
    void timeout() { inputs.push_back({lorcom::link::kReadTimeout, {}}); }
    void readError(int code) { inputs.push_back({code, {}}); }

    // The packet bytes the written reports carried, in order.
    Bytes sentBytes() const {
        Bytes out;
        for (const auto& r : written) out.insert(out.end(), r.begin() + 1, r.end());
        return out;
    }
};

// An answer with its length and checksum filled in.
inline Bytes packet(Bytes body) {
    body.insert(body.begin(), static_cast<std::uint8_t>(body.size() + 2));
    unsigned sum = 0;
    for (auto b : body) sum += b;
    body.push_back(static_cast<std::uint8_t>(0u - sum));
    return body;
}

}  // namespace linktest
